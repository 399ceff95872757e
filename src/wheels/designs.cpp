#include "wheels/designs.h"

#include "wheels/bounds.h"
#include "wheels/orbitcover.h"
#include "wheels/storedwheels.h"
#include "wheels/verify.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>

namespace kz::wheels {

namespace {

constexpr int kOrderOfPsl219 = 3420;
constexpr int kOrderOfA5 = 60;
// Choices the exact search over orbits may visit (the icosahedral covering
// needs far fewer).
constexpr qint64 kOrbitSearchNodes = 2'000'000;

// Every image of the base block under the group the generators generate.
std::vector<PointSet> orbit(PointSet base, const std::vector<PointMap> &generators)
{
    std::set<PointSet> seen{base};
    std::vector<PointSet> todo{base};
    while (!todo.empty()) {
        const PointSet block = todo.back();
        todo.pop_back();
        for (const PointMap &g : generators) {
            const PointSet next = mapped(block, g);
            if (seen.insert(next).second)
                todo.push_back(next);
        }
    }
    return {seen.begin(), seen.end()};
}

// A finite field of q = p^2 or p elements as tables; element 0 is zero, 1 is one.
struct Field
{
    int q = 0;
    std::vector<int> add, mul, inverse, negative;
    int at(const std::vector<int> &table, int a, int b) const
    {
        return table[std::size_t(a * q + b)];
    }
};

void completeField(Field &f)
{
    const int q = f.q;
    f.inverse.assign(std::size_t(q), 0);
    f.negative.assign(std::size_t(q), 0);
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b) {
            if (f.at(f.mul, a, b) == 1)
                f.inverse[std::size_t(a)] = b;
            if (f.at(f.add, a, b) == 0)
                f.negative[std::size_t(a)] = b;
        }
}

Field primeField(int p)
{
    Field f;
    f.q = p;
    for (int a = 0; a < p; ++a)
        for (int b = 0; b < p; ++b) {
            f.add.push_back((a + b) % p);
            f.mul.push_back(a * b % p);
        }
    completeField(f);
    return f;
}

// GF(25) as a + b s with s^2 = 2 (2 is not a square mod 5); element a + 5 b.
Field fieldOf25()
{
    Field f;
    f.q = 25;
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 25; ++y) {
            const int a = x % 5, b = x / 5, c = y % 5, d = y / 5;
            f.add.push_back((a + c) % 5 + 5 * ((b + d) % 5));
            f.mul.push_back((a * c + 2 * b * d) % 5 + 5 * ((a * d + b * c) % 5));
        }
    completeField(f);
    return f;
}

// The multiplicative order of a nonzero element.
int orderOf(const Field &f, int a)
{
    int n = 1;
    for (int x = a; x != 1; x = f.at(f.mul, x, a))
        ++n;
    return n;
}

// The maps of the projective line over f (points 0 to q - 1 the field's
// elements, q the point at infinity): x -> x + 1, x -> a x, x -> c / x.
PointMap translation(const Field &f)
{
    PointMap m(std::size_t(f.q + 1));
    for (int x = 0; x < f.q; ++x)
        m[std::size_t(x)] = f.at(f.add, x, 1);
    m[std::size_t(f.q)] = f.q;
    return m;
}

PointMap scaling(const Field &f, int a)
{
    PointMap m(std::size_t(f.q + 1));
    for (int x = 0; x < f.q; ++x)
        m[std::size_t(x)] = f.at(f.mul, x, a);
    m[std::size_t(f.q)] = f.q;
    return m;
}

PointMap inversion(const Field &f, int c)
{
    PointMap m(std::size_t(f.q + 1));
    m[0] = f.q;
    m[std::size_t(f.q)] = 0;
    for (int x = 1; x < f.q; ++x)
        m[std::size_t(x)] = f.at(f.mul, c, f.inverse[std::size_t(x)]);
    return m;
}

// Carry-less product of two polynomials over GF(2) held as bits.
quint32 polynomialProduct(quint32 a, quint32 b)
{
    quint32 r = 0;
    for (; b; b &= b - 1)
        r ^= a << std::countr_zero(b);
    return r;
}

// The order of a permutation: the least common multiple of its cycles' lengths.
int orderOf(const PointMap &g)
{
    int order = 1;
    std::vector<bool> seen(g.size());
    for (std::size_t p = 0; p < g.size(); ++p) {
        int length = 0;
        for (std::size_t q = p; !seen[q]; q = std::size_t(g[q])) {
            seen[q] = true;
            ++length;
        }
        if (length > 0)
            order = std::lcm(order, length);
    }
    return order;
}

} // namespace

std::vector<PointSet> projectivePlaneOfOrderFive()
{
    // Points and lines alike: the vectors (1, a, b), (0, 1, a) and (0, 0, 1)
    // over GF(5); a point lies on a line when their dot product is 0.
    std::vector<std::array<int, 3>> vectors;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            vectors.push_back({1, a, b});
    for (int a = 0; a < 5; ++a)
        vectors.push_back({0, 1, a});
    vectors.push_back({0, 0, 1});
    std::vector<PointSet> lines;
    for (const auto &line : vectors) {
        PointSet block = 0;
        for (std::size_t p = 0; p < vectors.size(); ++p) {
            const auto &point = vectors[p];
            if ((line[0] * point[0] + line[1] * point[1] + line[2] * point[2]) % 5 == 0)
                block |= PointSet(1) << p;
        }
        lines.push_back(block);
    }
    return lines;
}

std::vector<PointSet> golayDerivedDesign()
{
    // The binary Golay code of length 23 is generated by
    // 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11; a parity bit extends it to 24.
    constexpr quint32 generator = 0b110001110101;
    std::vector<PointSet> blocks;
    for (quint32 message = 0; message < (1u << 12); ++message) {
        quint32 word = polynomialProduct(message, generator);
        if (pointCount(word) % 2 != 0)
            word |= 1u << 23;
        const quint32 fixed = (1u << 22) | (1u << 23);
        if (pointCount(word) == 8 && (word & fixed) == fixed)
            blocks.push_back(PointSet(word & ~fixed));
    }
    return blocks;
}

std::vector<PointSet> inversivePlaneOfOrderFive()
{
    const Field f = fieldOf25();
    int primitive = 2;
    while (orderOf(f, primitive) != 24)
        ++primitive;
    // GF(5) is the elements a + 0 s, 0 to 4; with infinity, the line over it.
    const PointSet subline = lowPoints(5) | (PointSet(1) << 25);
    return orbit(subline, {translation(f), scaling(f, primitive), inversion(f, 1)});
}

std::vector<PointSet> smallWittDesign()
{
    // PSL(2, 11): x -> x + 1, x -> 4 x (4 generates the squares), x -> -1 / x.
    // The base block: infinity and the squares 1, 3, 4, 5, 9.
    const Field f = primeField(11);
    PointSet base = PointSet(1) << 11;
    for (int x : {1, 3, 4, 5, 9})
        base |= PointSet(1) << x;
    return orbit(base, {translation(f), scaling(f, 4), inversion(f, f.negative[1])});
}

std::vector<PointSet> icosahedralTripleCovering()
{
    // PSL(2, 19) on the projective line over GF(19): x -> x + 1, x -> 4 x (4
    // generates the squares), x -> -1 / x; 3,420 maps.
    const Field f = primeField(19);
    const std::vector<PointMap> psl = groupElements(
            {translation(f), scaling(f, 4), inversion(f, f.negative[1])}, kOrderOfPsl219);
    // An element a of order 2 and b of order 3 whose product has order 5
    // generate a group that the relations a^2 = b^3 = (a b)^5 = 1 make a
    // quotient of A5, which is simple: A5 itself, of order 60.
    const auto involution =
            std::find_if(psl.begin(), psl.end(), [](const PointMap &g) { return orderOf(g) == 2; });
    if (involution == psl.end())
        return {};
    for (const PointMap &b : psl) {
        if (orderOf(b) != 3 || orderOf(product(*involution, b)) != 5)
            continue;
        const std::vector<PointMap> a5 = groupElements({*involution, b}, kOrderOfA5);
        if (int(a5.size()) != kOrderOfA5)
            continue;
        return orbitCovering(20, kBlockSize, 3, a5, kOrbitSearchNodes);
    }
    return {};
}

std::vector<PointSet> transversalPairCovering()
{
    // Point 7 g + x is (g, x); point 42 is the one beside every group.
    constexpr int q = 7;
    constexpr int groups = 6;
    constexpr int extra = groups * q;
    std::vector<PointSet> blocks;
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b) {
            PointSet block = 0;
            for (int g = 0; g < groups; ++g)
                block |= PointSet(1) << (q * g + (a * g + b) % q);
            blocks.push_back(block);
        }
    for (int g = 0; g < groups; ++g) {
        const PointSet eight = (lowPoints(q) << (q * g)) | (PointSet(1) << extra);
        for (int pair = 0; pair < 3; ++pair)
            blocks.push_back(eight & ~(PointSet(0b11) << (q * g + 2 * pair)));
    }
    return blocks;
}

std::vector<PointSet> quadruplePairDesign()
{
    constexpr int q = 5;
    constexpr std::array<std::array<std::array<int, 2>, 4>, 2> bases{
            {{{{0, 0}, {0, 1}, {1, 0}, {2, 2}}}, {{{0, 0}, {0, 2}, {1, 3}, {3, 2}}}}};
    std::vector<PointSet> blocks;
    for (const auto &base : bases)
        for (int a = 0; a < q; ++a)
            for (int b = 0; b < q; ++b) {
                PointSet block = 0;
                for (const auto &[x, y] : base)
                    block |= PointSet(1) << (q * ((x + a) % q) + (y + b) % q);
                blocks.push_back(block);
            }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

std::vector<PointSet> pairCoveringByFour(int n)
{
    constexpr int kPairBlock = 4;
    constexpr int kDesignPoints = 25;
    std::vector<PointSet> best = storedWheel(n, kPairBlock, {2, 2});
    if (n < kPairBlock || n > kDesignPoints + 1)
        return best;
    std::vector<PointSet> pairs =
            restrictedDesign(quadruplePairDesign(), std::min(n, kDesignPoints), kPairBlock, 2);
    if (n > kDesignPoints) {
        // The last point with the others in threes.
        const PointSet last = PointSet(1) << kDesignPoints;
        for (int first = 0; first < kDesignPoints; first += kPairBlock - 1) {
            const PointSet three =
                    lowPoints(std::min(kDesignPoints, first + kPairBlock - 1)) & ~lowPoints(first);
            pairs.push_back(filledUp(three | last, n, kPairBlock));
        }
    }
    if (best.empty() || pairs.size() < best.size())
        best = std::move(pairs);
    return best;
}

std::vector<PointSet> twoPointExtension(int v, const std::vector<PointSet> &triples)
{
    const int n = v - 2;
    const std::vector<PointSet> pairs = pairCoveringByFour(n);
    if (pairs.empty() || triples.empty())
        return {};
    std::set<PointSet> blocks(triples.begin(), triples.end());
    const PointSet two = PointSet(0b11) << n;
    for (PointSet block : pairs)
        blocks.insert(block | two);
    return {blocks.begin(), blocks.end()};
}

std::vector<PointSet> derivedDesign(const std::vector<PointSet> &blocks, int point)
{
    const PointSet at = PointSet(1) << point;
    const PointSet below = at - 1;
    std::vector<PointSet> derived;
    for (PointSet block : blocks)
        if (block & at)
            derived.push_back((block & below) | ((block & ~below & ~at) >> 1));
    std::sort(derived.begin(), derived.end());
    return derived;
}

std::vector<PointSet> planeOfOrderFour()
{
    return derivedDesign(golayDerivedDesign(), 0);
}

std::vector<PointSet> affinePlaneOfOrderFive()
{
    return derivedDesign(inversivePlaneOfOrderFive(), 0);
}

std::vector<PointSet> derivedWittDesign()
{
    return derivedDesign(smallWittDesign(), 0);
}

std::vector<KnownDesign> knownDesigns()
{
    return {{2, 31, projectivePlaneOfOrderFive},
            {2, 43, transversalPairCovering},
            {3, 22, golayDerivedDesign},
            {3, 26, inversivePlaneOfOrderFive},
            {5, 12, smallWittDesign},
            {3, 20, icosahedralTripleCovering},
            {2, 21, planeOfOrderFour, kDerivedBlockSize},
            {2, 25, affinePlaneOfOrderFive, kDerivedBlockSize},
            {4, 11, derivedWittDesign, kDerivedBlockSize}};
}

std::vector<PointSet> restrictedDesign(const std::vector<PointSet> &blocks, int v, int k, int t)
{
    std::set<PointSet> kept;
    for (PointSet block : blocks) {
        PointSet left = block & lowPoints(v);
        if (pointCount(left) < t)
            continue;
        kept.insert(filledUp(left, v, k));
    }
    return {kept.begin(), kept.end()};
}

PointSet filledUp(PointSet block, int v, int k)
{
    for (int p = 0; p < v && pointCount(block) < k; ++p)
        block |= PointSet(1) << p;
    return block;
}

bool holdsGuarantee(int v, const std::vector<PointSet> &blocks, Guarantee g)
{
    const QList<int> pool = firstNumbers(v);
    return uncoveredSubsets(pool, ticketsOf(blocks, pool), g) == 0;
}

namespace {

// A covering of the t-subsets of the first v points by blocks of k points
// from the known designs alone: one block for no more points than a block
// holds, the points in runs of k for t = 1, else the smallest restriction of
// a known design; nothing where none applies.
std::optional<std::vector<PointSet>> plainCovering(int v, int k, int t)
{
    if (v < t)
        return std::vector<PointSet>{}; // nothing to cover
    if (v <= k)
        return std::vector<PointSet>{lowPoints(v)};
    if (t == 1) {
        std::vector<PointSet> runs;
        for (int first = 0; first < v; first += k)
            runs.push_back(filledUp(lowPoints(std::min(v, first + k)) & ~lowPoints(first), v, k));
        return runs;
    }
    std::optional<std::vector<PointSet>> best;
    for (const KnownDesign &design : knownDesigns()) {
        if (design.t != t || design.points < v || design.blockSize != k)
            continue;
        std::vector<PointSet> blocks = restrictedDesign(design.blocks(), v, k, t);
        if (!best || blocks.size() < best->size())
            best = std::move(blocks);
    }
    return best;
}

// The depth of the point extensions below: two reach C(23, 6, 3) = 104 and
// C(27, 6, 3) = 167 from S(3, 6, 22) and S(3, 6, 26) through the planes of
// orders four and five.
constexpr int kExtensionDepth = 2;

// How far above the best known size, in percent, a construction may be and
// still be the wheel at once.
constexpr qint64 kNearRecord = 3;

// A covering extended by a point: a covering of the t-subsets of the first
// v - 1 points by blocks of k, and the blocks of a covering of their
// (t - 1)-subsets by blocks of k - 1 with the last point added (a t-subset
// through the last point is the last point and t - 1 others), each covering
// the plainest or itself extended, up to depth times. C(23, 6, 3) <= C(22, 6,
// 3) + C(22, 5, 2) = 77 + (21 + 6): S(3, 6, 22), and the plane of order four
// with a point whose pairs take six blocks of four more.
std::optional<std::vector<PointSet>> extendedCovering(int v, int k, int t, int depth)
{
    std::optional<std::vector<PointSet>> best = plainCovering(v, k, t);
    if (depth == 0 || v <= k || t < 2 || k < 2)
        return best;
    const auto rest = extendedCovering(v - 1, k, t, depth - 1);
    const auto through = extendedCovering(v - 1, k - 1, t - 1, depth - 1);
    if (!rest || !through)
        return best;
    std::set<PointSet> blocks(rest->begin(), rest->end());
    const PointSet last = PointSet(1) << (v - 1);
    for (PointSet block : *through)
        blocks.insert(filledUp(block | last, v, k));
    if (!best || blocks.size() < best->size())
        best = std::vector<PointSet>(blocks.begin(), blocks.end());
    return best;
}

} // namespace

std::vector<PointSet> designStart(int v, int k, Guarantee g)
{
    std::vector<PointSet> best;
    // A covering extended by a point where it is as small as the best known
    // and smaller than the designs' restrictions: 3if3 over 23 and 27 numbers.
    // Not for pairs: the searches reach those sizes already (2if2 over 32
    // numbers, 38 tickets), and their wheels stay as they are.
    if (const auto extended = extendedCovering(v, k, g.t, kExtensionDepth)) {
        const std::optional<qint64> known = bestKnownSize(v, k, {g.t, g.t});
        const std::optional<std::vector<PointSet>> plain = plainCovering(v, k, g.t);
        if (g.t >= 3 && known && qint64(extended->size()) <= *known &&
            (!plain || extended->size() < plain->size()))
            best = *extended;
    }
    for (const KnownDesign &design : knownDesigns()) {
        if (design.t != g.t || design.points < v || design.blockSize != k)
            continue;
        std::vector<PointSet> blocks = restrictedDesign(design.blocks(), v, k, g.t);
        if (best.empty() || blocks.size() < best.size())
            best = std::move(blocks);
    }
    // A covering of the triples extended by two points where it is within
    // kNearRecord percent of the best known size and smaller than the above:
    // 3if3 over 28 numbers, 130 + 50 + 9 = 189 from S(3, 6, 26) and S(2, 4, 25)
    // with a point (the best known is 185).
    if (k == kBlockSize && g.t == 3 && v > 2) {
        const std::optional<qint64> known = bestKnownSize(v, k, {g.t, g.t});
        if (const auto triples = extendedCovering(v - 2, k, g.t, kExtensionDepth);
            known && triples) {
            std::vector<PointSet> blocks = twoPointExtension(v, *triples);
            if (!blocks.empty() && qint64(blocks.size()) * 100 <= *known * (100 + kNearRecord) &&
                (best.empty() || blocks.size() < best.size()))
                best = std::move(blocks);
        }
    }
    // Never expected to fail: a design that does not cover is not used.
    if (!best.empty() && !holdsGuarantee(v, best, g))
        best.clear();
    return best;
}

} // namespace kz::wheels
