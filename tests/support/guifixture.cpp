#include "guifixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace kz {

namespace {

// The title and the texts of a window's labels, for a failure message.
QString describe(const QWidget *window)
{
    QStringList texts{window->metaObject()->className(), window->windowTitle()};
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QStringLiteral(" | "));
}

// The watchdogs alive, newest last: only the newest one answers, so a test may
// make a fixture of its own beside the one of its class.
QList<const ModalWatchdog *> &liveWatchdogs()
{
    static QList<const ModalWatchdog *> live;
    return live;
}

void closeModal(QWidget *window)
{
    if (!window->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    if (window->isVisible())
        window->close();
}

} // namespace

ModalWatchdog::ModalWatchdog()
{
    qApp->installEventFilter(this);
    liveWatchdogs() << this;
}

ModalWatchdog::~ModalWatchdog()
{
    qApp->removeEventFilter(this);
    liveWatchdogs().removeOne(this);
}

void ModalWatchdog::expect(std::function<void(QWidget *)> answer)
{
    m_answers << std::move(answer);
}

bool ModalWatchdog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        liveWatchdogs().last() == this) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->isModal()) {
            // The window's own event loop starts after it is shown: answer from
            // inside that loop.
            QPointer<QWidget> window(widget);
            QTimer::singleShot(0, widget, [this, window] {
                if (window)
                    handle(window);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalWatchdog::handle(QWidget *window)
{
    if (!window->isVisible())
        return;
    if (m_answers.isEmpty()) {
        const QString what = describe(window);
        m_unexpected << what;
        closeModal(window);
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal window: ") + what), __FILE__,
                     __LINE__);
        return;
    }
    const std::function<void(QWidget *)> answer = m_answers.takeFirst();
    QPointer<QWidget> guarded(window);
    answer(window);
    if (guarded)
        closeModal(guarded);
}

GuiFixture::GuiFixture(Answers answers)
{
    window = answers == Answers::Fake ? std::make_unique<MainWindow>(&fake)
                                      : std::make_unique<MainWindow>();
}

GuiFixture::~GuiFixture()
{
    window.reset();
    if (watchdog.expectedLeft() > 0)
        QTest::qFail(qPrintable(QStringLiteral("%1 announced modal window(s) never opened")
                                        .arg(watchdog.expectedLeft())),
                     __FILE__, __LINE__);
}

bool GuiFixture::writeHistory(const QByteArray &bytes) const
{
    return writeBytes(historyPath(), bytes);
}

bool GuiFixture::writeHistory(const QStringList &drawTexts) const
{
    return writeHistory(historyBytes(drawTexts));
}

bool GuiFixture::start()
{
    const bool started = window->start();
    window->show();
    return started && QTest::qWaitForWindowExposed(window.get());
}

void settle(MainWindow &window)
{
    // The worker's end arrives as an event: wait for events, not for a time.
    while (window.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace kz
