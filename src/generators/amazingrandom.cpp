// Amazing random: one to five numbers borrowed from a random past draw, the
// rest at random; ten with different start numbers, sharing at most one.
#include "generators/exact/borrowweights.h"
#include "generators/exact/exactten.h"
#include "generators/makers.h"

#include <algorithm>
#include <bit>

namespace kz {

BorrowTable::BorrowTable(const DrawHistory &history)
    : game(history.game())
{
    const int maxn = history.isEmpty() ? 0 : history.maxn();
    draws.resize(size_t(maxn) + 1);
    for (int d = 1; d <= maxn; ++d) {
        Draw &dst = draws[size_t(d)];
        NumberMask seen = 0;
        for (int p = 1; p <= game.numbersPerTicket; ++p) {
            // A piece that is no number of the game (a damaged line) is never borrowed.
            const int v = leadingNumber(history.drawPiece(d, p));
            if (v < 1 || v > game.highestNumber)
                continue;
            dst.n[p - 1] = v;
            if (!((seen >> v) & 1))
                ++dst.distinct;
            seen |= NumberMask(1) << v;
        }
    }
}

Candidate borrowedCandidate(RandomSource &rnd, const BorrowTable &borrow)
{
    const int maxn = int(borrow.draws.size()) - 1;
    const int numbers = borrow.game.numbersPerTicket;
    for (;;) {
        const BorrowTable::Draw &d = borrow.draws[size_t(rnd.upTo(maxn))];
        // One number to all but one.
        const int a = rnd.upTo(numbers - 1);
        // A line with fewer different numbers than that cannot lend them: try anew.
        if (d.distinct < a)
            continue;
        int borrowed[kMaxTicketNumbers] = {};
        NumberMask taken = 0;
        for (int i = 0; i < a; ++i) {
            int v;
            do
                v = d.n[rnd.upTo(numbers) - 1];
            while (v == 0 || ((taken >> v) & 1));
            borrowed[i] = v;
            taken |= NumberMask(1) << v;
        }
        // The rest at random, as for any combination with fixed numbers.
        return randomCandidate(borrow.game, rnd, borrowed, a);
    }
}

GenOutcome makeAmazingTen(const GenInput &in)
{
    GenContext ctx(in.rnd, in.history, in.limits, in.measures);
    GenOutcome out;
    out.maxn = ctx.measures.maxn();
    if (!ctx.measures.hasRecentDraws()) {
        out.kind = GenOutcome::FewDraws;
        return out;
    }
    const BorrowTable borrow(in.history);
    const bool lends = std::any_of(borrow.draws.begin(), borrow.draws.end(),
                                   [](const BorrowTable::Draw &d) { return d.distinct > 0; });
    if (!lends || ctx.measures.recentHitsBound(0) < 3) {
        out.kind = GenOutcome::RecentUnreachable;
        return out;
    }
    MakerCandidates maker;
    maker.game = &in.history.game();
    maker.make = [&](int) -> std::optional<NumberMask> {
        const Candidate c = borrowedCandidate(in.rnd, borrow);
        if (ctx.measures.recentHits(c) < 3)
            return std::nullopt;
        return c.mask;
    };
    maker.tries = 20'000;
    if (ctx.budget.limits().exactTables)
        maker.table = [&]() { return ExactTable::of(in.history); };
    bool indexed = false;
    maker.winCountOf = [&](NumberMask m) {
        // Many may be measured: through the subset counts of the draws.
        if (!indexed) {
            ctx.measures.buildWinIndex();
            indexed = true;
        }
        Candidate c;
        c.setMask(m);
        return std::uint32_t(ctx.measures.winCount(c));
    };
    maker.isMember = [&](NumberMask m) {
        Candidate c;
        c.setMask(m);
        return ctx.measures.recentHits(c) >= 3;
    };
    maker.triesWithoutTable = ctx.budget.limits().slotCandidates;
    takeExact(out, amazingTen(maker, in.history, in.rnd));
    return out;
}

} // namespace kz
