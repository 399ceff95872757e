#include "generators/exact/tensearch.h"

#include <algorithm>

namespace kz {

namespace {

class Searcher
{
public:
    Searcher(bool everyGroup, int maxCommon, RandomSource &rnd, std::uint64_t bound)
        : m_every(everyGroup)
        , m_max(maxCommon)
        , m_rnd(rnd)
        , m_bound(bound)
    {}

    // views: the candidates left in each group; open: groups not yet used or
    // passed over; need: combinations still to choose.
    TenSearch::Kind run(const std::vector<std::span<const NumberMask>> &views,
                        std::vector<char> &open, int need)
    {
        if (need == 0)
            return TenSearch::Found;
        int usable = 0;
        int best = -1;
        for (size_t g = 0; g < views.size(); ++g) {
            if (!open[g])
                continue;
            if (views[g].empty()) {
                if (m_every)
                    return TenSearch::Impossible;
                continue;
            }
            ++usable;
            if (best < 0 || views[g].size() < views[size_t(best)].size())
                best = int(g);
        }
        if (usable < need)
            return TenSearch::Impossible;
        const std::span<const NumberMask> pick = views[size_t(best)];
        open[size_t(best)] = 0;
        const size_t n = pick.size();
        const size_t from = size_t(m_rnd.upTo(int(std::min<size_t>(n, 1u << 30))) - 1) % n;
        std::vector<NumberMask> kept;
        std::vector<std::span<const NumberMask>> next(views.size());
        std::vector<std::pair<size_t, size_t>> at(views.size());
        for (size_t i = 0; i < n; ++i) {
            const NumberMask c = pick[(from + i) % n];
            // The candidates of the other open groups that fit beside c.
            kept.clear();
            bool dead = false;
            int alive = 0;
            for (size_t g = 0; g < views.size() && !dead; ++g) {
                if (!open[g])
                    continue;
                const size_t begin = kept.size();
                m_work += views[g].size();
                for (NumberMask m : views[g])
                    if (fitsBeside(m, c, m_max))
                        kept.push_back(m);
                at[g] = {begin, kept.size() - begin};
                if (at[g].second == 0 && m_every)
                    dead = true;
                alive += at[g].second != 0;
            }
            if (m_work > m_bound) {
                open[size_t(best)] = 1;
                return TenSearch::Undecided;
            }
            if (dead || alive < need - 1)
                continue;
            for (size_t g = 0; g < views.size(); ++g)
                next[g] = open[g] ? std::span<const NumberMask>(kept.data() + at[g].first,
                                                                at[g].second)
                                  : std::span<const NumberMask>();
            const TenSearch::Kind k = run(next, open, need - 1);
            if (k == TenSearch::Found) {
                m_chosen.push_back({c, best});
                open[size_t(best)] = 1;
                return k;
            }
            if (k == TenSearch::Undecided) {
                open[size_t(best)] = 1;
                return k;
            }
        }
        // Ten from different groups need not use this one at all.
        TenSearch::Kind k = TenSearch::Impossible;
        if (!m_every && usable - 1 >= need)
            k = run(views, open, need);
        open[size_t(best)] = 1;
        return k;
    }

    std::vector<std::pair<NumberMask, int>> m_chosen;
    std::uint64_t m_work = 0;

private:
    bool m_every;
    int m_max;
    RandomSource &m_rnd;
    std::uint64_t m_bound;
};

} // namespace

TenSearch searchTen(const std::vector<std::span<const NumberMask>> &groups, bool everyGroup,
                    int maxCommon, RandomSource &rnd, std::uint64_t workBound)
{
    TenSearch out;
    if (everyGroup && groups.size() != 10)
        return out;
    Searcher s(everyGroup, maxCommon, rnd, workBound);
    std::vector<char> open(groups.size(), 1);
    out.kind = s.run(groups, open, 10);
    out.work = s.m_work;
    if (out.kind != TenSearch::Found)
        return out;
    // Chosen deepest first; with ten fixed groups each goes to its own slot,
    // otherwise they stand in the order of their groups.
    std::vector<std::pair<NumberMask, int>> chosen = s.m_chosen;
    std::sort(chosen.begin(), chosen.end(),
              [](const auto &a, const auto &b) { return a.second < b.second; });
    for (size_t k = 0; k < 10; ++k) {
        out.made[k] = chosen[k].first;
        out.group[k] = chosen[k].second;
    }
    return out;
}

} // namespace kz
