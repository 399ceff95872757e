#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <type_traits>

namespace kz {

// Runs the heavy, pure part of a command on a worker thread while the window
// goes on: it repaints, and Esc or キャンセル cancels. When the work ends the
// rest of the command runs on the window's thread, unless it was cancelled;
// a cancelled work runs to its end unseen (what it kept, such as the
// exhaustive tables, is there for the next command). One work at a time. A
// work that runs out of memory or threads ends with failed() instead of
// `then`: the command does not run, and what the window holds stays.
class BusyRunner : public QObject
{
    Q_OBJECT
public:
    explicit BusyRunner(QObject *parent = nullptr);
    ~BusyRunner() override;

    bool isBusy() const { return m_busy; }
    // What the window says it is doing meanwhile.
    QString text() const { return m_text; }
    // Starts `work` on a worker thread and, once it has ended, `then` here.
    // Refused (false) while another work is under way.
    bool start(const QString &text, std::function<void()> work, std::function<void()> then);
    // Gives up the work under way: `then` never runs.
    void cancel();
    // Works started that have not ended yet, cancelled ones included.
    int running() const { return m_running; }
    // Lets go of value on a worker thread, so that freeing a large table
    // leaves the window's thread free.
    template<typename T>
    void releaseLater(T &&value)
    {
        auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
        m_pool.start([held = std::move(held)]() mutable { held.reset(); });
    }

signals:
    void busyChanged(bool busy);
    // A work ended by std::bad_alloc or std::system_error (its `then` does
    // not run), with the reason for the user; before finished().
    void failed(const QString &message);
    // After `then` (or a cancel), with the busy state already off.
    void finished(bool cancelled);

private:
    void ended(quint64 id, const QString &failure);
    void setBusy(bool busy);

    bool m_busy = false;
    QString m_text;
    quint64 m_current = 0; // the id of the work whose `then` is still wanted
    quint64 m_lastId = 0;
    int m_running = 0;
    std::function<void()> m_then;
    // Last, so that it goes first: its destructor waits for every work, while
    // this object can still take their last messages.
    QThreadPool m_pool;
};

} // namespace kz
