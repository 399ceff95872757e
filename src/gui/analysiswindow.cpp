#include "gui/analysiswindow.h"

#include "gui/fonts.h"
#include "gui/windowplace.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace kz {

AnalysisWindow::AnalysisWindow(const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(pGothicFont(9));

    m_body = new QVBoxLayout;
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_body, 1);
    layout->addLayout(m_buttons);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void AnalysisWindow::addButton(QPushButton *button)
{
    button->setAutoDefault(false);
    m_buttons->insertWidget(m_buttons->count() - 1, button);
}

void AnalysisWindow::open()
{
    if (isVisible()) {
        refresh();
    } else {
        // Drawn first, so that it is placed at the size its content gives it.
        refresh();
        m_drawn = true;
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        placeCentred(this, parentWidget());
        show();
    }
    raise();
    activateWindow();
}

void AnalysisWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !std::exchange(m_drawn, false))
        refresh();
}

} // namespace kz
