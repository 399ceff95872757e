#pragma once

// Work shared out over threads: the passes over every combination and the
// simulated histories run on every core.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kz {

// The threads to use: the number wanted, or one per core for 0 (or less).
inline int threadCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs work(i) for i = 0 to count - 1 on that many threads, taking the next i
// as each finishes. What work(i) computes must depend on i alone for the
// result not to depend on the threads.
template<typename Work>
void shared(int threads, int count, const Work &work)
{
    std::atomic<int> next{0};
    const auto run = [&]() {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min(threads, count); ++t)
        pool.emplace_back(run);
    run();
    for (std::thread &t : pool)
        t.join();
}

} // namespace kz
