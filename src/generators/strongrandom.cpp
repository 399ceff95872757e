// Strong random 1 and 2: six random numbers that fit the recent draws and a
// range of past wins; ten with different start numbers, sharing at most two.
#include "generators/exact/exactten.h"
#include "generators/makers.h"

namespace kz {

MakerCandidates measuredCandidates(GenContext &ctx, const DrawHistory &history,
                                   const std::function<Candidate(int)> &make, int x, int y)
{
    ctx.measures.buildWinIndex();
    MakerCandidates m;
    m.game = &history.game();
    m.untested = [make](int k) { return make(k).mask; };
    m.make = [&ctx, make, x, y](int k) -> std::optional<NumberMask> {
        const Candidate c = make(k);
        if (ctx.measures.recentHits(c) < 3)
            return std::nullopt;
        const int wins = ctx.measures.winCount(c);
        if (wins < x || wins > y)
            return std::nullopt;
        return c.mask;
    };
    // About as much work as a few thousand candidates measured by the index;
    // where each costs more (no index), the tables come sooner.
    m.triesWithoutTable = ctx.budget.limits().slotCandidates;
    m.tries = std::min<std::uint64_t>(
            std::max<std::uint64_t>(16, 3'200'000 / ctx.measures.candidateCost()),
            m.triesWithoutTable);
    if (ctx.budget.limits().exactTables) {
        m.table = [&history]() { return ExactTable::of(history); };
        m.keptTable = [&history]() { return ExactTable::ofIfKept(history); };
    }
    m.refusalFigures = ctx.budget.limits().refusalFigures;
    return m;
}

GenOutcome makeStrongTen(const GenInput &in, int x, int y)
{
    GenContext ctx(in.rnd, in.history, in.limits, in.measures);
    GenOutcome out = GenOutcome::withLimits(ctx.measures.maxn(), x, y);
    if (refusedBeforeSearch(ctx.measures, 0, out))
        return out;
    const MakerCandidates maker = measuredCandidates(
            ctx, in.history, [&](int) { return randomCandidate(in.history.game(), in.rnd); }, x, y);
    takeExact(out, strongTen(maker, in.rnd, x, y));
    return out;
}

} // namespace kz
