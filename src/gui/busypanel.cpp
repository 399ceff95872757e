#include "gui/busypanel.h"

#include "gui/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz {

BusyPanel::BusyPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("busyPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The standard light colours, like the grids, so it stands out from the
    // dark surface.
    setPalette(standardPalette());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("busyText"));
    m_label->setFont(gothicFont(10.5));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("busyBar"));
    m_bar->setRange(0, 0); // no end known: the bar moves to and fro
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("busyCancel"));
    m_cancel->setCursor(Qt::ArrowCursor);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &BusyPanel::cancelRequested);
    setFixedWidth(420);
    hide();
}

void BusyPanel::setText(const QString &text)
{
    m_label->setText(text);
    m_cancel->setEnabled(true);
}

void BusyPanel::showCancelling()
{
    m_label->setText(QStringLiteral("中止しています…"));
    m_cancel->setEnabled(false);
}

QString BusyPanel::text() const
{
    return m_label->text();
}

void BusyPanel::showCentred()
{
    adjustSize();
    if (QWidget *p = parentWidget()) {
        QRect r = rect();
        r.moveCenter(p->rect().center());
        move(r.topLeft());
    }
    show();
    raise();
}

} // namespace kz
