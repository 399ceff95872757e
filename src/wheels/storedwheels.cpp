#include "wheels/storedwheels.h"

#include "wheels/designs.h"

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
    if (length % kBlockSize != 0)
        return {};
    for (std::size_t at = 0; at < length; at += kBlockSize) {
        PointSet block = 0;
        for (std::size_t i = at; i < at + kBlockSize; ++i) {
            const char *letter = std::strchr(kStoredPointLetters, wheel.blocks[i]);
            if (!letter || *letter == '\0' || letter - kStoredPointLetters >= wheel.v)
                return {};
            block |= PointSet(1) << (letter - kStoredPointLetters);
        }
        if (pointCount(block) != kBlockSize)
            return {};
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<PointSet> storedWheel(int v, int k, Guarantee g)
{
    if (k != kBlockSize)
        return {};
    for (const StoredWheel &wheel : kStoredWheels) {
        if (wheel.v != v || wheel.guarantee != g)
            continue;
        return storedBlocks(wheel);
    }
    return {};
}

} // namespace kz::wheels
