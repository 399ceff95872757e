// Weak random 1 and 2: the k-th combination opens with the k-th most frequent
// start number; its other numbers are drawn from those above it.
#include "generators/exact/exactten.h"
#include "generators/makers.h"

namespace kz {

GenOutcome makeAnchoredTen(const GenInput &in, const int (&starts)[10], int x, int y)
{
    GenContext ctx(in.rnd, in.history, in.limits, in.measures);
    GenOutcome out = GenOutcome::withLimits(ctx.measures.maxn(), x, y);
    if (!ctx.measures.hasRecentDraws()) {
        out.kind = GenOutcome::FewDraws;
        return out;
    }
    // A start number for which no candidate can exist is reported at once.
    for (int s : starts) {
        out.start = s;
        if (s < 1 || s > in.history.game().highestStartNumber()) {
            out.kind = GenOutcome::StartTooHigh;
            return out;
        }
        if (refusedBeforeSearch(ctx.measures, s, out))
            return out;
    }
    out.start = 0;
    const MakerCandidates maker = measuredCandidates(
            ctx, in.history,
            [&](int k) { return anchoredCandidate(in.history.game(), in.rnd, starts[k]); }, x, y);
    takeExact(out, anchoredTen(maker, in.rnd, starts, x, y));
    if (out.kind == GenOutcome::Undecided)
        out.figures.fixedStarts.assign(starts, starts + 10);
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
