#pragma once

#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <vector>

namespace kz::wheels {

// The points of a block of the designs below, and of those derived from them.
constexpr int kBlockSize = 6;
constexpr int kDerivedBlockSize = kBlockSize - 1;

// Designs whose blocks are six points, computed from their algebra each time
// they are asked for (a few milliseconds), never stored as lists of blocks.
// Each is a Steiner system S(t, 6, n): every t points of the n lie in exactly
// one block, so none of the same t can do with fewer blocks.

// S(2, 6, 31): the lines of the projective plane over GF(5), 31 blocks.
std::vector<PointSet> projectivePlaneOfOrderFive();
// S(3, 6, 22): the octads of the extended binary Golay code through two fixed
// coordinates, those two taken away; 77 blocks.
std::vector<PointSet> golayDerivedDesign();
// S(3, 6, 26): the inversive plane of order 5, the images of the projective
// line over GF(5) under PGL(2, 25) on the 26 points of the projective line over
// GF(25); 130 blocks.
std::vector<PointSet> inversivePlaneOfOrderFive();
// S(5, 6, 12): the orbit of a six-point set under PSL(2, 11) on the 12 points of
// the projective line over GF(11); 132 blocks.
std::vector<PointSet> smallWittDesign();

// A covering of the pairs of 43 points by 67 blocks, not a Steiner system: the
// transversal design TD(6, 7) (six groups of seven points, the 49 lines
// {(g, a g + b)} over GF(7) meeting every group once, each pair of points of
// different groups on exactly one) and, for each group with one point more,
// the three blocks that leave out one of three disjoint pairs of its eight.
std::vector<PointSet> transversalPairCovering();

// A covering of the triples of 20 points by 70 blocks, not a Steiner system:
// the fewest whole orbits of six-point blocks under A5, as a subgroup of
// PSL(2, 19) on the 20 points of the projective line over GF(19), that cover
// every triple, found by an exact search over the orbits.
std::vector<PointSet> icosahedralTripleCovering();

// S(2, 4, 25): the translates, over the additive group of GF(5)² (point 5 a +
// b for (a, b)), of the two base blocks {(0,0), (0,1), (1,0), (2,2)} and
// {(0,0), (0,2), (1,3), (3,2)}, whose 24 differences are every nonzero element
// once (a difference family found by a search over the base blocks through
// (0,0)); 50 blocks of four points.
std::vector<PointSet> quadruplePairDesign();

// A covering of the pairs of n points by blocks of four: S(2, 4, 25)
// restricted to n points, or for 26 points with a point whose pairs take nine
// blocks more, or a covering kept as its blocks (see storedwheels.h), the
// smallest; empty where none applies.
std::vector<PointSet> pairCoveringByFour(int n);

// A covering of the triples of v points by six-point blocks, v - 2 points
// covered as they are and the two last points added to every block of a
// covering of the pairs of the v - 2 by four-point blocks (a triple through
// one or both of the two is a pair, or a point, of the others and them):
// C(v, 6, 3) <= C(v - 2, 6, 3) + C(v - 2, 4, 2). Empty where no covering of
// the pairs of v - 2 points by four is at hand (see pairCoveringByFour).
std::vector<PointSet> twoPointExtension(int v, const std::vector<PointSet> &triples);

// The derived design at a point: the blocks through it, without it, the
// points above it moved down by one. A Steiner system S(t, k, n) gives
// S(t - 1, k - 1, n - 1).
std::vector<PointSet> derivedDesign(const std::vector<PointSet> &blocks, int point);

// Designs of five-point blocks derived from those above at their point 0:
// S(2, 5, 21) from S(3, 6, 22), the projective plane of order 4 (21 blocks);
// S(2, 5, 25) from S(3, 6, 26), the affine plane of order 5 (30 blocks);
// S(4, 5, 11) from S(5, 6, 12) (66 blocks).
std::vector<PointSet> planeOfOrderFour();
std::vector<PointSet> affinePlaneOfOrderFive();
std::vector<PointSet> derivedWittDesign();

struct KnownDesign
{
    int t = 0;
    int points = 0;
    std::vector<PointSet> (*blocks)() = nullptr;
    int blockSize = kBlockSize;
};
// Every design above, with the t it covers and the points of its blocks (the
// designs of six-point blocks first).
std::vector<KnownDesign> knownDesigns();

// A block of fewer than k points mended with the lowest of the first v points
// it lacks, up to k.
PointSet filledUp(PointSet block, int v, int k);

// A covering of the t-subsets of the first v points by blocks of k points made
// from a design on more points: each block keeps its points below v; a block
// left with fewer than t has nothing to cover and goes; a short block is
// mended with the lowest points it lacks; a block twice is kept once.
std::vector<PointSet> restrictedDesign(const std::vector<PointSet> &blocks, int v, int k, int t);

// Whether the blocks, each of the first v points, keep guarantee g: the
// exhaustive check of every m-subset.
bool holdsGuarantee(int v, const std::vector<PointSet> &blocks, Guarantee g);

// The smallest wheel of tickets of k numbers the known designs give for v
// points and guarantee g (a t-covering keeps "t if m" for every m), checked
// exhaustively before it is returned; empty when no design applies.
std::vector<PointSet> designStart(int v, int k, Guarantee g);

} // namespace kz::wheels
