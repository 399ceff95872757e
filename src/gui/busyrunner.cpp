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
    m_pool.waitForDone();
}

bool BusyRunner::start(const QString &text, std::function<void()> work, std::function<void()> then)
{
    if (m_busy)
        return false;
    const quint64 id = ++m_lastId;
    m_current = id;
    m_text = text;
    m_then = std::move(then);
    ++m_running;
    setBusy(true);
    m_pool.start([this, id, work = std::move(work)] {
        QString failure;
        try {
            work();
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
    setBusy(false);
    if (!failure.isEmpty())
        emit failed(failure);
    else if (then)
        then();
    emit finished(false);
}

void BusyRunner::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

} // namespace kz
