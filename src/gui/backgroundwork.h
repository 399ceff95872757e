#pragma once

// Work that can take more than a moment, on a worker thread: the row of a
// tool window that starts it (a button), shows how far it has come (a
// progress bar, polled ten times a second) and stops it (キャンセル).

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class QWidget;

namespace kz {

class BackgroundWork : public QObject
{
    Q_OBJECT
public:
    // The row's start button says `startCaption` and has the object name `startName`.
    BackgroundWork(const QString &startCaption, const QString &startName, QWidget *parent);
    // Asks running work to stop and waits for it.
    ~BackgroundWork() override;

    // What the work is given to tell its progress: permille done (0 to 1000);
    // it returns false once the user asked to stop.
    using Progress = std::function<bool(int permille)>;
    // Runs job on a worker thread (nothing when work is running already);
    // finished() follows on this object's thread once it has returned.
    void start(std::function<void(const Progress &)> job);
    bool isWorking() const { return m_worker != nullptr; }
    // The progress bar full (done) or empty.
    void showDone(bool done);
    // Why the last job stopped short (out of memory or threads: it threw
    // std::bad_alloc or std::system_error), or an empty text; set before
    // finished().
    QString failure() const { return m_failure; }

    QHBoxLayout *row() const { return m_row; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *progressBar() const { return m_progress; }

signals:
    void finished();

private:
    void workFinished();

    QHBoxLayout *m_row = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QTimer *m_poll = nullptr;
    QThread *m_worker = nullptr;
    std::atomic<int> m_permille{0};
    std::atomic<bool> m_cancel{false};
    QString m_failure; // written by the worker, read after it has finished
};

} // namespace kz
