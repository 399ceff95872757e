#include "gui/busyrunner.h"

#include "base/errortext.h"
#include "base/parallel.h"

#include <new>
#include <system_error>

namespace kz {

BusyRunner::BusyRunner(QObject *parent)
    : QObject(parent)
{
    // A cancelled work may still run beside a new one.
    m_pool.setMaxThreadCount(4);
}

BusyRunner::~BusyRunner()
{
    // A work that writes finishes or undoes what it began before the program goes.
    for (const auto &weak : std::as_const(m_flags))
        if (const auto flag = weak.lock())
            flag->store(true);
    m_pool.waitForDone();
}

bool BusyRunner::start(const QString &text, std::function<void()> work, std::function<void()> then)
{
    return launch(
            text, [work = std::move(work)](const std::atomic<bool> &) { work(); }, std::move(then),
            false);
}

bool BusyRunner::startCancellable(const QString &text, CancellableWork work,
                                  std::function<void()> then)
{
    return launch(text, std::move(work), std::move(then), true);
}

bool BusyRunner::launch(const QString &text, CancellableWork work, std::function<void()> then,
                        bool cancellable)
{
    if (m_busy)
        return false;
    const quint64 id = ++m_lastId;
    m_current = id;
    m_text = text;
    m_then = std::move(then);
    m_cancelling = false;
    auto flag = std::make_shared<std::atomic<bool>>(false);
    m_cancelFlag = cancellable ? flag : nullptr;
    if (cancellable) {
        m_flags.removeIf([](const std::weak_ptr<std::atomic<bool>> &f) { return f.expired(); });
        m_flags << flag;
    }
    ++m_running;
    setBusy(true);
    m_pool.start([this, id, flag, work = std::move(work)] {
        QString failure;
        try {
            work(*flag);
        } catch (const std::bad_alloc &) {
            failure = errorText(OsError::OutOfMemory);
        } catch (const std::system_error &) {
            failure = threadsMissingText();
        }
        QMetaObject::invokeMethod(
                this, [this, id, failure] { ended(id, failure); }, Qt::QueuedConnection);
    });
    return true;
}

void BusyRunner::cancel()
{
    if (!m_busy)
        return;
    if (m_cancelFlag) {
        // The work says how it ended; until then the window stays busy.
        if (!m_cancelling) {
            m_cancelling = true;
            m_cancelFlag->store(true);
            emit cancelling();
        }
        return;
    }
    m_current = 0;
    m_then = nullptr;
    setBusy(false);
    emit finished(true);
}

void BusyRunner::ended(quint64 id, const QString &failure)
{
    --m_running;
    if (id != m_current)
        return; // cancelled: nobody waits for it any more
    m_current = 0;
    std::function<void()> then = std::move(m_then);
    m_then = nullptr;
    const bool cancelled = m_cancelling;
    m_cancelling = false;
    m_cancelFlag.reset();
    setBusy(false);
    if (!failure.isEmpty())
        emit failed(failure);
    else if (then)
        then();
    emit finished(cancelled);
}

void BusyRunner::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

} // namespace kz
