// Weak random 1 and 2: the k-th combination opens with the k-th most frequent
// start number; its other five numbers are drawn from those above it.
#include "generators/makers.h"

namespace kz {

std::optional<Candidate> makeWeakOne(GenContext &ctx, int s, int x, int y)
{
    return findWithinLimits(ctx, ctx.histogram(s), x, y,
                            [&] { return anchoredCandidate(ctx.rnd, s); });
}

GenOutcome makeAnchoredTen(const GenInput &in, const int (&starts)[10], int x, int y)
{
    GenContext ctx(in.rnd, in.history, in.limits);
    GenOutcome out = GenOutcome::withLimits(ctx.measures.maxn(), x, y);
    if (!ctx.measures.hasRecentDraws()) {
        out.kind = GenOutcome::FewDraws;
        return out;
    }
    // A start number for which no candidate can exist is reported at once.
    for (int s : starts) {
        out.start = s;
        if (s < 1 || s > 38) {
            out.kind = GenOutcome::StartTooHigh;
            return out;
        }
        if (refusedBeforeSearch(ctx.measures, s, out))
            return out;
    }
    out.start = 0;
    ctx.measures.buildWinIndex();
    const auto sampler = [&](int s) {
        return [&ctx, s]() -> std::optional<Candidate> {
            const Candidate c = anchoredCandidate(ctx.rnd, s);
            if (ctx.measures.recentHits(c) < 3)
                return std::nullopt;
            return c;
        };
    };
    if (x > y || y < 0 || x > out.maxn) {
        // The range over the ten start numbers together.
        out.kind = GenOutcome::LimitsUnreachable;
        out.range = ctx.winRange(0, [&]() { return sampler(starts[ctx.rnd.upTo(10) - 1])(); });
        return out;
    }
    const TenSet set = assembleTen(
            ctx, [&](int k) { return makeWeakOne(ctx, starts[k], x, y); },
            acceptAgainstMade(2, false), true);
    if (!set.complete) {
        const int s = starts[set.failedSlot];
        out.kind = set.slotMetOwnTests ? GenOutcome::TenNotFound : GenOutcome::NotFound;
        out.filled = set.filled;
        out.start = s;
        out.range = ctx.winRange(s, sampler(s));
        return out;
    }
    out.rows = tenTexts(set.made);
    return out;
}

GenOutcome makeWeakTen(const GenInput &in, const StartTable &table, int x, int y)
{
    int starts[10];
    for (int k = 0; k < 10; ++k)
        starts[k] = table.number[k + 1];
    return makeAnchoredTen(in, starts, x, y);
}

} // namespace kz
