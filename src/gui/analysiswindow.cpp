#include "gui/analysiswindow.h"

#include "gui/fonts.h"
#include "gui/windowplace.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace kz {

namespace {

// Room the window system takes around a window (its title bar and edges) and
// beside it (a panel), kept free when a window is sized to the screen.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 64;

// The body's scroll area asks for the room its content asks for, where a
// plain one asks for no more than a few dozen lines.
class BodyScroll : public QScrollArea
{
public:
    explicit BodyScroll(QWidget *parent)
        : QScrollArea(parent)
    {}
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

QSize usableScreenSize(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
}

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
    // The content scrolls where the screen is smaller than it, and the
    // buttons below it stay in view.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_scroll = new BodyScroll(this);
    m_scroll->setObjectName(QStringLiteral("body"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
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
    m_scroll->widget()->show();
    if (isVisible()) {
        refresh();
    } else {
        // Drawn first, so that it is placed at the size its content gives it.
        refresh();
        m_drawn = true;
        // The size its content asks for (or the one it was given), within the screen.
        QSize size = testAttribute(Qt::WA_Resized) ? this->size() : sizeHint();
        size = size.expandedTo(minimumSizeHint()).boundedTo(usableScreenSize(this));
        resize(size);
        placeCentred(this, parentWidget());
        show();
    }
    raise();
    activateWindow();
}

void AnalysisWindow::hideResults()
{
    m_scroll->widget()->hide();
}

void AnalysisWindow::showResults()
{
    refresh();
    m_scroll->widget()->show();
}

bool AnalysisWindow::resultsShown() const
{
    return m_scroll->widget()->isVisibleTo(this);
}

bool AnalysisWindow::bodyScrolls() const
{
    return m_scroll->horizontalScrollBar()->isVisible() ||
           m_scroll->verticalScrollBar()->isVisible();
}

void AnalysisWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !std::exchange(m_drawn, false))
        refresh();
}

} // namespace kz
