#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kz {

// The threads a pass over every combination runs on: wanted, or one per core
// when wanted is 0.
inline int threadCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs work(i) for i = 0 to count - 1 on up to that many threads, each taking
// the next i as it finishes one; the calling thread is one of them.
template<typename Work>
void runShared(int threads, int count, const Work &work)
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
