#pragma once

#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <vector>

namespace kz::wheels {

// Wheels kept as their tickets, for the pools where a request's searches come
// short of the best known size: each was found once by the searches of this
// program given far more work than a request has (the work and seed beside
// it), and is checked exhaustively like any other wheel before it is used.
struct StoredWheel
{
    int v = 0; // the points 0 to v - 1
    Guarantee guarantee;
    // The blocks, every point a character of kStoredPointLetters; blockSize
    // characters a block.
    const char *blocks = nullptr;
    int blockSize = 6;
};

// The letters of points 0 to 31.
inline constexpr char kStoredPointLetters[] = "0123456789abcdefghijklmnopqrstuv";

// Every stored wheel: tickets of six numbers, and the coverings of blocks of
// four points the constructions take.
std::vector<StoredWheel> storedWheels();

// The blocks of a stored wheel; empty when one of its letters is no point
// below its v or a block has not blockSize points.
std::vector<PointSet> storedBlocks(const StoredWheel &wheel);

// The stored wheel of v points, blocks of k points and guarantee g; empty
// when none is stored. The wheel is checked like any other before it is shown.
std::vector<PointSet> storedWheel(int v, int k, Guarantee g);

} // namespace kz::wheels
