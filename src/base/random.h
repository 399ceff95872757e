#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

namespace kz {

// The 64-bit Mersenne Twister (the values of std::mt19937_64), made as its
// values are asked for: after a seeding, only the words of the state the
// values asked for need are worked out, so a source seeded for a few values
// costs a few words, not the whole state twice. Once the first block of
// values is used up, it runs block by block as the library engine does.
class LazyTwister
{
public:
    explicit LazyTwister(quint64 seed = 5489u) { seed_(seed); }
    void seed(quint64 seed) { seed_(seed); }
    quint64 operator()()
    {
        if (m_next == m_made) {
            if (m_made == kN) {
                twistAll();
                m_next = 0;
            } else {
                makeWord();
            }
        }
        quint64 z = m_x[m_next++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        z ^= z >> 43;
        return z;
    }

private:
    static constexpr int kN = 312, kM = 156;
    static constexpr quint64 kUpper = ~quint64(0) << 31, kLower = ~kUpper;
    static constexpr quint64 kMatrix = 0xB5026F5AA96619E9ULL;

    void seed_(quint64 seed)
    {
        m_x[0] = seed;
        m_seeded = 1;
        m_made = 0;
        m_next = 0;
    }
    // Words 0 to k - 1 of the seeded state.
    void seededUpTo(int k)
    {
        for (; m_seeded < k; ++m_seeded) {
            const quint64 p = m_x[m_seeded - 1];
            m_x[m_seeded] = 6364136223846793005ULL * (p ^ (p >> 62)) + quint64(m_seeded);
        }
    }
    static quint64 twisted(quint64 a, quint64 b, quint64 far)
    {
        const quint64 y = (a & kUpper) | (b & kLower);
        return far ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    }
    // The next word of the first block after a seeding.
    void makeWord()
    {
        const int i = m_made;
        seededUpTo(std::min(kN, i + kM + 1));
        m_x[i] = twisted(m_x[i], m_x[(i + 1) % kN], m_x[(i + kM) % kN]);
        ++m_made;
    }
    void twistAll()
    {
        for (int i = 0; i < kN - kM; ++i)
            m_x[i] = twisted(m_x[i], m_x[i + 1], m_x[i + kM]);
        for (int i = kN - kM; i < kN - 1; ++i)
            m_x[i] = twisted(m_x[i], m_x[i + 1], m_x[i + kM - kN]);
        m_x[kN - 1] = twisted(m_x[kN - 1], m_x[0], m_x[kM - 1]);
    }

    quint64 m_x[kN];
    int m_seeded = 0; // words of the seeded state worked out
    int m_made = 0;   // words of the first block made (kN once it is whole)
    int m_next = 0;   // the next word to give
};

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
    LazyTwister m_engine{0x4B617A756D697275ULL};
};

// A value from a high-resolution clock, to seed the random source when no seed is given.
inline quint64 clockSeed()
{
    return quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace kz
