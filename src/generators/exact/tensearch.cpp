#include "generators/exact/tensearch.h"

#include "base/parallel.h"

#include <algorithm>

namespace kz {

namespace {

// Appends to kept the members of `from` that share at most Common numbers
// with c, in their order: a block at a time, each written without a branch.
template<int Common>
void keepFitting(std::span<const NumberMask> from, NumberMask c, std::vector<NumberMask> &kept)
{
    constexpr size_t kBlock = 256;
    NumberMask block[kBlock];
    for (size_t i = 0; i < from.size(); i += kBlock) {
        const size_t n = std::min(kBlock, from.size() - i);
        const NumberMask *in = from.data() + i;
        size_t got = 0;
        for (size_t j = 0; j < n; ++j) {
            const NumberMask m = in[j];
            NumberMask shared = m & c;
            for (int k = 0; k < Common; ++k)
                shared &= shared - 1;
            block[got] = m;
            got += shared == 0;
        }
        kept.insert(kept.end(), block, block + got);
    }
}

void keepFitting(std::span<const NumberMask> from, NumberMask c, int maxCommon,
                 std::vector<NumberMask> &kept)
{
    switch (maxCommon) {
    case 1:
        keepFitting<1>(from, c, kept);
        return;
    case 2:
        keepFitting<2>(from, c, kept);
        return;
    default:
        for (NumberMask m : from)
            if (fitsBeside(m, c, maxCommon))
                kept.push_back(m);
    }
}

// How many of a candidate's number a block of the others shares at most
// Common with, for each block.
template<int Common>
size_t countFitting(const NumberMask *in, size_t n, NumberMask c)
{
    size_t got = 0;
    for (size_t j = 0; j < n; ++j) {
        NumberMask shared = in[j] & c;
        for (int k = 0; k < Common; ++k)
            shared &= shared - 1;
        got += shared == 0;
    }
    return got;
}

template<int Common>
void writeFitting(const NumberMask *in, size_t n, NumberMask c, NumberMask *out)
{
    // Each written without a branch, into a block of its own (a write past
    // the last that fits would land on another block's).
    constexpr size_t kBlock = 256;
    NumberMask block[kBlock];
    for (size_t i = 0; i < n; i += kBlock) {
        const size_t part = std::min(kBlock, n - i);
        size_t got = 0;
        for (size_t j = 0; j < part; ++j) {
            const NumberMask m = in[i + j];
            NumberMask shared = m & c;
            for (int k = 0; k < Common; ++k)
                shared &= shared - 1;
            block[got] = m;
            got += shared == 0;
        }
        std::copy(block, block + got, out);
        out += got;
    }
}

// Candidates left at one step beyond which those that fit are found on every
// core: counted block by block, then written each to its place.
constexpr size_t kSharedFrom = size_t(1) << 18;
constexpr size_t kSharedBlock = size_t(1) << 15;

// The members of the open views that fit beside c, every view's in one run
// of kept in their order (at[g]: the run of view g); false when with ten
// fixed groups a view has none. work: the candidates looked at, up to the
// first such view.
template<int Common>
bool keepFittingShared(const std::vector<std::span<const NumberMask>> &views,
                       const std::vector<char> &open, bool every, NumberMask c,
                       std::vector<NumberMask> &kept, std::vector<std::pair<size_t, size_t>> &at,
                       std::uint64_t &work)
{
    struct Block
    {
        size_t g;
        const NumberMask *in;
        size_t n;
        size_t to = 0;
    };
    std::vector<Block> blocks;
    for (size_t g = 0; g < views.size(); ++g) {
        if (!open[g])
            continue;
        for (size_t i = 0; i < views[g].size(); i += kSharedBlock)
            blocks.push_back({g, views[g].data() + i, std::min(kSharedBlock, views[g].size() - i)});
    }
    std::vector<size_t> counts(blocks.size());
    const int threads = threadCount(0);
    runShared(threads, int(blocks.size()), [&](int b) {
        const Block &k = blocks[size_t(b)];
        counts[size_t(b)] = countFitting<Common>(k.in, k.n, c);
    });
    size_t total = 0;
    for (size_t g = 0; g < views.size(); ++g)
        at[g] = {0, 0};
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (b == 0 || blocks[b - 1].g != blocks[b].g)
            at[blocks[b].g].first = total;
        blocks[b].to = total;
        at[blocks[b].g].second += counts[b];
        total += counts[b];
    }
    bool dead = false;
    for (size_t g = 0; g < views.size() && !dead; ++g) {
        if (!open[g])
            continue;
        work += views[g].size();
        if (at[g].second == 0 && every)
            dead = true;
    }
    if (dead)
        return false;
    kept.resize(total);
    runShared(threads, int(blocks.size()), [&](int b) {
        const Block &k = blocks[size_t(b)];
        writeFitting<Common>(k.in, k.n, c, kept.data() + k.to);
    });
    return true;
}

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
        size_t left = 0;
        for (size_t g = 0; g < views.size(); ++g)
            left += open[g] ? views[g].size() : 0;
        const bool shared = left >= kSharedFrom && (m_max == 1 || m_max == 2);
        for (size_t i = 0; i < n; ++i) {
            const NumberMask c = pick[(from + i) % n];
            // The candidates of the other open groups that fit beside c.
            kept.clear();
            bool dead = false;
            int alive = 0;
            if (shared) {
                dead = !(m_max == 1
                                 ? keepFittingShared<1>(views, open, m_every, c, kept, at, m_work)
                                 : keepFittingShared<2>(views, open, m_every, c, kept, at, m_work));
                for (size_t g = 0; g < views.size() && !dead; ++g)
                    alive += open[g] && at[g].second != 0;
            }
            for (size_t g = 0; g < views.size() && !dead && !shared; ++g) {
                if (!open[g])
                    continue;
                const size_t begin = kept.size();
                m_work += views[g].size();
                keepFitting(views[g], c, m_max, kept);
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
