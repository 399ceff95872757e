/*
 * Decodes wheels kept as text into bit masks. storedWheel scans the included table for an entry of
 * the same pool size, guarantee and block size and passes it to storedBlocks, which turns each
 * letter into a point. A malformed entry gives an empty result, the same answer as for no entry.
 */
#include "wheels/storedwheels.h"

#include <cstring>

namespace kz::wheels {

namespace {

#include "wheels/storedwheels.inc"

} // namespace

std::vector<StoredWheel> storedWheels()
{
    return {std::begin(kStoredWheels), std::end(kStoredWheels)};
}

std::vector<PointSet> storedBlocks(const StoredWheel &wheel)
{
    std::vector<PointSet> blocks;
    const std::size_t length = std::strlen(wheel.blocks);
    const std::size_t size = std::size_t(wheel.blockSize);
    if (size == 0 || length % size != 0)
        return {};
    for (std::size_t at = 0; at < length; at += size) {
        PointSet block = 0;
        for (std::size_t i = at; i < at + size; ++i) {
            const char *letter = std::strchr(kStoredPointLetters, wheel.blocks[i]);
            if (!letter || *letter == '\0' || letter - kStoredPointLetters >= wheel.v)
                return {};
            block |= PointSet(1) << (letter - kStoredPointLetters);
        }
        // A letter repeated within a block sets one bit twice, so the count falls short and the
        // whole wheel is refused.
        if (pointCount(block) != wheel.blockSize)
            return {};
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<PointSet> storedWheel(int v, int k, Guarantee g)
{
    for (const StoredWheel &wheel : kStoredWheels) {
        if (wheel.v != v || wheel.guarantee != g || wheel.blockSize != k)
            continue;
        return storedBlocks(wheel);
    }
    return {};
}

} // namespace kz::wheels
