#include "wheels/orbitcover.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace kz::wheels {

namespace {

// A set of up to 256 orbits of t-subsets as bits.
struct OrbitMask
{
    std::array<quint64, 4> words{};

    static constexpr int kBits = 256;
    void set(int i) { words[std::size_t(i / 64)] |= quint64(1) << (i % 64); }
    bool has(int i) const { return words[std::size_t(i / 64)] >> (i % 64) & 1; }
    bool empty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    OrbitMask without(const OrbitMask &o) const
    {
        OrbitMask r;
        for (std::size_t w = 0; w < 4; ++w)
            r.words[w] = words[w] & ~o.words[w];
        return r;
    }
    bool within(const OrbitMask &o) const
    {
        for (std::size_t w = 0; w < 4; ++w)
            if (words[w] & ~o.words[w])
                return false;
        return true;
    }
};

// The orbits of the k-subsets of the v points: for each subset rank, the
// number of its orbit, and for each orbit its first subset and its size.
struct Orbits
{
    std::vector<int> of;
    std::vector<PointSet> first;
    std::vector<int> size;
};

Orbits orbitsOf(int v, int k, const std::vector<PointMap> &group)
{
    Orbits orbits;
    orbits.of.assign(std::size_t(choose(v, k)), -1);
    forEachSubset(lowPoints(v), k, [&](PointSet s) {
        if (orbits.of[std::size_t(subsetRank(s))] >= 0)
            return;
        const int id = int(orbits.first.size());
        int size = 0;
        for (const PointMap &g : group) {
            int &at = orbits.of[std::size_t(subsetRank(mapped(s, g)))];
            if (at < 0) {
                at = id;
                ++size;
            }
        }
        orbits.first.push_back(s);
        orbits.size.push_back(size);
    });
    return orbits;
}

// The exact search: the orbits of blocks chosen so far, the t-subset orbits
// they leave uncovered, and the best choice found.
class CoverChoice
{
public:
    CoverChoice(std::vector<OrbitMask> covers, std::vector<int> sizes,
                std::vector<int> elementSizes, int perBlock, qint64 nodeLimit)
        : m_covers(std::move(covers))
        , m_sizes(std::move(sizes))
        , m_elementSizes(std::move(elementSizes))
        , m_perBlock(perBlock)
        , m_nodeLimit(nodeLimit)
        , m_coveringOrbits(m_elementSizes.size())
    {
        // The subsets each orbit of blocks covers, counted once.
        std::vector<qint64> covered(m_covers.size(), 0);
        for (std::size_t o = 0; o < m_covers.size(); ++o)
            for (std::size_t e = 0; e < m_elementSizes.size(); ++e)
                if (m_covers[o].has(int(e))) {
                    m_coveringOrbits[e].push_back(int(o));
                    covered[o] += m_elementSizes[e];
                }
        // The cheapest orbits first, then those that cover most.
        for (std::vector<int> &list : m_coveringOrbits)
            std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
                if (m_sizes[std::size_t(a)] != m_sizes[std::size_t(b)])
                    return m_sizes[std::size_t(a)] < m_sizes[std::size_t(b)];
                return covered[std::size_t(a)] > covered[std::size_t(b)];
            });
    }

    std::vector<int> solve()
    {
        OrbitMask all;
        for (std::size_t e = 0; e < m_elementSizes.size(); ++e)
            all.set(int(e));
        visit(all, 0);
        return m_best;
    }

private:
    void visit(const OrbitMask &uncovered, qint64 cost)
    {
        if (++m_nodes > m_nodeLimit)
            return;
        if (uncovered.empty()) {
            if (m_best.empty() || cost < m_bestCost) {
                m_best = m_chosen;
                m_bestCost = cost;
            }
            return;
        }
        // No block covers more than perBlock of the subsets left.
        qint64 left = 0;
        int pick = -1;
        std::size_t fewest = 0;
        for (std::size_t e = 0; e < m_elementSizes.size(); ++e) {
            if (!uncovered.has(int(e)))
                continue;
            left += m_elementSizes[e];
            if (pick < 0 || m_coveringOrbits[e].size() < fewest) {
                pick = int(e);
                fewest = m_coveringOrbits[e].size();
            }
        }
        const qint64 bound = cost + (left + m_perBlock - 1) / m_perBlock;
        if (!m_best.empty() && bound >= m_bestCost)
            return;
        for (int o : m_coveringOrbits[std::size_t(pick)]) {
            m_chosen.push_back(o);
            visit(uncovered.without(m_covers[std::size_t(o)]), cost + m_sizes[std::size_t(o)]);
            m_chosen.pop_back();
            if (m_nodes > m_nodeLimit)
                return;
        }
    }

    const std::vector<OrbitMask> m_covers;
    const std::vector<int> m_sizes;
    const std::vector<int> m_elementSizes;
    const int m_perBlock;
    const qint64 m_nodeLimit;
    std::vector<std::vector<int>> m_coveringOrbits;
    std::vector<int> m_chosen;
    std::vector<int> m_best;
    qint64 m_bestCost = 0;
    qint64 m_nodes = 0;
};

} // namespace

PointMap product(const PointMap &g, const PointMap &h)
{
    PointMap gh(g.size());
    for (std::size_t p = 0; p < g.size(); ++p)
        gh[p] = h[std::size_t(g[p])];
    return gh;
}

std::vector<PointMap> groupElements(const std::vector<PointMap> &generators, int limit)
{
    if (generators.empty())
        return {};
    PointMap identity(generators.front().size());
    for (std::size_t p = 0; p < identity.size(); ++p)
        identity[p] = int(p);
    std::vector<PointMap> elements{identity};
    std::set<PointMap> seen{identity};
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (const PointMap &g : generators) {
            PointMap next = product(elements[i], g);
            if (seen.insert(next).second) {
                if (int(elements.size()) == limit)
                    return {};
                elements.push_back(std::move(next));
            }
        }
    return elements;
}

std::vector<PointSet> orbitCovering(int v, int k, int t, const std::vector<PointMap> &group,
                                    qint64 nodeLimit)
{
    const Orbits elements = orbitsOf(v, t, group);
    if (elements.first.size() > std::size_t(OrbitMask::kBits))
        return {};
    const Orbits blocks = orbitsOf(v, k, group);
    std::vector<OrbitMask> covers(blocks.first.size());
    for (std::size_t o = 0; o < blocks.first.size(); ++o)
        forEachSubset(blocks.first[o], t,
                      [&](PointSet s) { covers[o].set(elements.of[std::size_t(subsetRank(s))]); });
    // An orbit that covers no more than another as small or smaller is never
    // needed.
    std::vector<int> kept;
    for (std::size_t o = 0; o < covers.size(); ++o) {
        bool dominated = false;
        for (std::size_t p = 0; p < covers.size() && !dominated; ++p)
            dominated = p != o && blocks.size[p] <= blocks.size[o] && covers[o].within(covers[p]) &&
                        (blocks.size[p] < blocks.size[o] || !covers[p].within(covers[o]) || p < o);
        if (!dominated)
            kept.push_back(int(o));
    }
    std::vector<OrbitMask> keptCovers;
    std::vector<int> keptSizes;
    for (int o : kept) {
        keptCovers.push_back(covers[std::size_t(o)]);
        keptSizes.push_back(blocks.size[std::size_t(o)]);
    }
    CoverChoice choice(std::move(keptCovers), std::move(keptSizes), elements.size,
                       int(choose(k, t)), nodeLimit);
    std::set<PointSet> chosen;
    for (int c : choice.solve())
        for (const PointMap &g : group)
            chosen.insert(mapped(blocks.first[std::size_t(kept[std::size_t(c)])], g));
    return {chosen.begin(), chosen.end()};
}

} // namespace kz::wheels
