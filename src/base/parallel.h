#pragma once

// Work shared out over threads: the passes over every combination and the
// simulated fair histories run on every core, on workers kept for them.

#include <QString>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kz {

// Why work stopped where the system gave no thread at all (std::system_error).
inline QString threadsMissingText()
{
    return QStringLiteral("作業用のスレッドを作れません（プロセスやスレッドの数の上限です）。");
}

// How many more threads may start before starting one fails as it does when
// the system has none left to give (a limit on processes, or no memory for
// its stack); -1 for no such limit. Only the tests set it, through
// ScopedThreadStarts.
inline std::atomic<int> &threadStartsLeft()
{
    static std::atomic<int> left{-1};
    return left;
}

class ScopedThreadStarts
{
public:
    explicit ScopedThreadStarts(int starts) { threadStartsLeft() = starts; }
    ~ScopedThreadStarts() { threadStartsLeft() = -1; }
    ScopedThreadStarts(const ScopedThreadStarts &) = delete;
    ScopedThreadStarts &operator=(const ScopedThreadStarts &) = delete;
};

// Starts a thread running f and adds it to threads (which must have room
// reserved for it); false where the system cannot start one. The work is
// then the caller's to share out among the threads it has, itself included.
template<typename F>
bool startThread(std::vector<std::thread> &threads, F &&f)
{
    try {
        int left = threadStartsLeft().load();
        while (left > 0 && !threadStartsLeft().compare_exchange_weak(left, left - 1)) {}
        if (left == 0)
            throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
        threads.emplace_back(std::forward<F>(f));
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

// The threads a pass over every combination runs on: wanted, or one per core
// when wanted is 0.
inline int threadCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Threads kept for the passes, one fewer than the cores (the caller is one),
// so that the many short passes of a walk forward start none of their own.
// One job runs at a time; a second caller waits for the first. Where the
// system starts fewer threads, the jobs run on those it started.
class PassWorkers
{
public:
    static PassWorkers &instance()
    {
        // Never destroyed: the workers wait until the process ends.
        static PassWorkers *const workers = new PassWorkers(threadCount(0) - 1);
        return *workers;
    }

    // Starts up to count workers.
    explicit PassWorkers(int count)
    {
        m_threads.reserve(size_t(std::max(0, count)));
        for (int id = 0; id < count; ++id) {
            if (!startThread(m_threads, [this, id] { serve(id); }))
                break;
        }
    }
    ~PassWorkers()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_start.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }
    PassWorkers(const PassWorkers &) = delete;
    PassWorkers &operator=(const PassWorkers &) = delete;

    // The workers started.
    int workers() const { return int(m_threads.size()); }

    // Runs piece(i) for i = 0 to count - 1 on the caller and up to helpers of
    // the workers, each taking the next i as it finishes one. What a piece
    // throws ends the job (no piece starts after it) and is thrown here.
    void run(int helpers, int count, const std::function<void(int)> &piece)
    {
        const std::lock_guard<std::mutex> one(m_job);
        std::atomic<int> next{0};
        std::exception_ptr thrown;
        std::mutex thrownLock;
        const auto take = [&]() {
            try {
                for (int i = next++; i < count; i = next++)
                    piece(i);
            } catch (...) {
                next = count;
                const std::lock_guard<std::mutex> guard(thrownLock);
                if (!thrown)
                    thrown = std::current_exception();
            }
        };
        helpers = std::clamp(std::min(helpers, count - 1), 0, int(m_threads.size()));
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_take = take;
            m_helpers = helpers;
            m_busy = helpers;
            ++m_round;
        }
        m_start.notify_all();
        take();
        std::unique_lock<std::mutex> guard(m_lock);
        m_done.wait(guard, [&] { return m_busy == 0; });
        m_take = nullptr;
        guard.unlock();
        if (thrown)
            std::rethrow_exception(thrown);
    }

private:
    void serve(int id)
    {
        unsigned seen = 0;
        for (;;) {
            std::function<void()> take;
            {
                std::unique_lock<std::mutex> guard(m_lock);
                m_start.wait(guard, [&] { return m_stop || m_round != seen; });
                if (m_stop)
                    return;
                seen = m_round;
                if (id >= m_helpers)
                    continue;
                take = m_take;
            }
            take();
            const std::lock_guard<std::mutex> guard(m_lock);
            if (--m_busy == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_job;
    std::mutex m_lock;
    std::condition_variable m_start, m_done;
    std::function<void()> m_take;
    int m_helpers = 0;
    int m_busy = 0;
    unsigned m_round = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

// Runs piece(i) for i = 0 to count - 1 on up to that many threads, each taking
// the next i as it finishes one; the calling thread is one of them.
template<typename Piece>
void runShared(int threads, int count, const Piece &piece)
{
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i)
            piece(i);
        return;
    }
    PassWorkers::instance().run(threads - 1, count, [&](int i) { piece(i); });
}

} // namespace kz
