#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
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
    // A work that is told of a cancel, for work that writes: the flag it is
    // given turns true, and the work ends soon after, having finished or
    // undone what it began. The window stays busy until then, and `then`
    // runs as usual, to say which it was. When the runner goes (the window
    // quits), the flag turns true and the runner waits for the work's end.
    using CancellableWork = std::function<void(const std::atomic<bool> &cancelled)>;
    bool startCancellable(const QString &text, CancellableWork work, std::function<void()> then);
    // Gives up the work under way: `then` never runs, or for a cancellable
    // work the work is told, and the runner stays busy until it has ended.
    void cancel();
    // A cancellable work has been told of a cancel and has not ended yet.
    bool isCancelling() const { return m_cancelling; }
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
    // A cancellable work has been told of the cancel.
    void cancelling();
    // A work ended by std::bad_alloc or std::system_error (its `then` does
    // not run), with the reason for the user; before finished().
    void failed(const QString &message);
    // After `then` (or a cancel), with the busy state already off.
    void finished(bool cancelled);

private:
    bool launch(const QString &text, CancellableWork work, std::function<void()> then,
                bool cancellable);
    void ended(quint64 id, const QString &failure);
    void setBusy(bool busy);

    bool m_busy = false;
    QString m_text;
    quint64 m_current = 0; // the id of the work whose `then` is still wanted
    quint64 m_lastId = 0;
    int m_running = 0;
    bool m_cancelling = false;
    // The flag of the cancellable work under way; null for another work.
    std::shared_ptr<std::atomic<bool>> m_cancelFlag;
    // The flags of every cancellable work not ended yet, told when the runner goes.
    QList<std::weak_ptr<std::atomic<bool>>> m_flags;
    std::function<void()> m_then;
    // Last, so that it goes first: its destructor waits for every work, while
    // this object can still take their last messages.
    QThreadPool m_pool;
};

} // namespace kz
