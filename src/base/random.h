#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>
#include <random>

namespace kz {

// The program's one source of random numbers: uniform values in [0, 1).
class RandomSource
{
public:
    void seed(quint64 seed) { m_engine.seed(seed); }
    // 53 random bits scaled into [0, 1): never 1.0, unlike some library distributions.
    double next() { return double(m_engine() >> 11) * 0x1.0p-53; }
    // A whole number from 1 to k: the whole part of k * r + 1.
    int upTo(int k) { return int(k * next()) + 1; }

private:
    std::mt19937_64 m_engine{0x4B617A756D697275ULL};
};

// A value from a high-resolution clock, to seed the random source when no seed is given.
inline quint64 clockSeed()
{
    return quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace kz
