// Strong random 1 and 2: six random numbers that fit the recent draws and a
// range of past wins; ten with different start numbers, sharing at most two.
#include "generators/makers.h"

namespace kz {

std::optional<Candidate> makeStrongOne(GenContext &ctx, int x, int y)
{
    return findWithinLimits(ctx, ctx.histogram(0), x, y, [&] { return randomCandidate(ctx.rnd); });
}

GenOutcome makeStrongTen(const GenInput &in, int x, int y)
{
    GenContext ctx(in.rnd, in.history, in.limits);
    GenOutcome out = GenOutcome::withLimits(ctx.measures.maxn(), x, y);
    if (refusedBeforeSearch(ctx.measures, 0, out))
        return out;
    ctx.measures.buildWinIndex();
    const auto sample = [&]() -> std::optional<Candidate> {
        const Candidate c = randomCandidate(ctx.rnd);
        if (ctx.measures.recentHits(c) < 3)
            return std::nullopt;
        return c;
    };
    if (x > y || y < 0 || x > out.maxn) {
        out.kind = GenOutcome::LimitsUnreachable;
        out.range = ctx.winRange(0, sample);
        return out;
    }
    const TenSet set = assembleTen(
            ctx, [&](int) { return makeStrongOne(ctx, x, y); }, acceptAgainstMade(2, true), false);
    if (!set.complete) {
        out.kind = set.slotMetOwnTests ? GenOutcome::TenNotFound : GenOutcome::NotFound;
        out.filled = set.filled;
        out.range = ctx.winRange(0, sample);
        return out;
    }
    out.rows = tenTexts(set.made);
    return out;
}

} // namespace kz
