#include "backtest/walkforward.h"

#include "check/prizecheck.h"

namespace kz {

qint64 WalkForward::tickets() const
{
    qint64 sum = 0;
    for (const PlayedDraw &p : played)
        sum += p.rows.size();
    return sum;
}

TierCounts WalkForward::wins() const
{
    TierCounts sum;
    for (const PlayedDraw &p : played)
        sum += p.wins;
    return sum;
}

TierCounts drawWins(const DrawHistory &history, int draw, const QStringList &rows)
{
    TierCounts wins;
    for (const QString &row : rows) {
        if (row.isEmpty())
            continue;
        if (const int tier = prizeTier(history, draw, row,
                                       occurrenceMask(row, history.game().highestNumber)))
            ++wins.tier[size_t(tier - 1)];
    }
    return wins;
}

WalkForward walkForward(const DrawHistory &history, int from, const TicketsFor &ticketsFor,
                        const WalkProgress &progress)
{
    WalkForward walk;
    walk.game = &history.game();
    walk.from = qMax(from, 1);
    walk.last = history.maxn();
    const int total = qMax(walk.last - walk.from + 1, 0);
    // The history before draw n, grown by one draw a step.
    DrawHistory before = history.upTo(walk.from - 1);
    for (int n = walk.from; n <= walk.last; ++n) {
        if (n > walk.from)
            before.appendNextOf(history);
        QStringList rows = ticketsFor(before, n);
        rows.removeAll(QString());
        if (rows.isEmpty()) {
            walk.unplayed.append(n);
        } else {
            const TierCounts wins = drawWins(history, n, rows);
            walk.played.append(PlayedDraw{n, std::move(rows), wins});
        }
        if (progress && !progress(n - walk.from + 1, total) && n < walk.last) {
            walk.cancelled = true;
            break;
        }
    }
    return walk;
}

} // namespace kz
