#include "wheels/wheel.h"

#include "base/numbertext.h"
#include "base/random.h"
#include "wheels/coversearch.h"
#include "wheels/subsets.h"

#include <algorithm>

namespace kz::wheels {

namespace {

// The effort is counted in millions of subsets visited. A default effort
// allows v / 14 million per subset of the pool (larger pools need more moves
// per subset to come near their best sizes), up to a ceiling per m that keeps
// the largest pool to about half a minute on one core of a desktop of today
// (measured: a visit costs more for larger subsets and for cheap moves,
// whose bookkeeping weighs more).
constexpr qint64 kWorkUnit = 1'000'000;
constexpr qint64 kDefaultCeiling[7] = {0, 0, 1000, 1600, 900, 720, 600};

// No wheel for "t if t" has fewer tickets than the Schönheim bound; the search
// stops there. Nothing so simple bounds the other guarantees from below.
qint64 lowerBound(int v, Guarantee g)
{
    if (g.t != g.m)
        return 1;
    qint64 bound = 1;
    for (int i = g.t - 1; i >= 0; --i)
        bound = ((v - i) * bound + (6 - i) - 1) / (6 - i);
    return bound;
}

// The tickets in numbers of the pool, in order, each once; checked.
Wheel finish(Wheel wheel, const QList<int> &pool, const std::vector<PointSet> &sets, Guarantee g,
             const WheelProgress &progress)
{
    wheel.tickets.reserve(sets.size());
    for (PointSet set : sets) {
        Ticket ticket{};
        int i = 0;
        for (PointSet rest = set; rest; rest &= rest - 1)
            ticket[std::size_t(i++)] = pool[std::countr_zero(rest)];
        wheel.tickets.push_back(ticket);
    }
    std::sort(wheel.tickets.begin(), wheel.tickets.end());
    wheel.tickets.erase(std::unique(wheel.tickets.begin(), wheel.tickets.end()),
                        wheel.tickets.end());
    if (uncoveredSubsets(pool, wheel.tickets, g) != 0) {
        // Never expected: a wheel that fails its own check is not shown.
        wheel.tickets.clear();
        wheel.failure = QStringLiteral("ﾎｲｰﾙの検証に失敗しました。");
    }
    if (progress)
        progress(1000);
    return wheel;
}

} // namespace

qint64 fullWheelSize(int poolSize)
{
    return choose(poolSize, 6);
}

qint64 defaultEffort(int poolSize, Guarantee g)
{
    if (!isValidGuarantee(g))
        return 1;
    return std::clamp<qint64>(choose(poolSize, g.m) * poolSize / 14, 1, kDefaultCeiling[g.m]);
}

QString wheelCountText(qint64 tickets, qint64 fullWheel)
{
    return QStringLiteral("ﾎｲｰﾙ %1 口 (ﾌﾙﾎｲｰﾙ %2 口)").arg(tickets).arg(fullWheel);
}

QStringList ticketTexts(const std::vector<Ticket> &tickets)
{
    QStringList texts;
    texts.reserve(qsizetype(tickets.size()));
    for (const Ticket &t : tickets) {
        const int numbers[6] = {t[0], t[1], t[2], t[3], t[4], t[5]};
        texts.append(combinationText(numbers));
    }
    return texts;
}

Wheel makeWheel(const WheelRequest &request, const WheelProgress &progress)
{
    Wheel wheel;
    const PoolReading pool = checkPool(request.pool);
    if (!pool.ok()) {
        wheel.failure = pool.refusal;
        return wheel;
    }
    const Guarantee g = request.guarantee;
    if (!isValidGuarantee(g)) {
        wheel.failure = QStringLiteral("保証の指定が正しくありません: %1").arg(guaranteeText(g));
        return wheel;
    }
    const int v = int(pool.numbers.size());
    wheel.fullWheel = fullWheelSize(v);

    const qint64 effort =
            request.effort > 0 ? std::min(request.effort, kMaxEffort) : defaultEffort(v, g);
    const qint64 workLimit = effort * kWorkUnit;

    if (g.t == 6) {
        // Only every combination of the pool holds all six numbers of every draw.
        std::vector<PointSet> all;
        forEachSubset(lowPoints(v), 6, [&](PointSet s) { all.push_back(s); });
        return finish(std::move(wheel), pool.numbers, all, g, progress);
    }

    RandomSource random;
    random.seed(request.seed);
    // Progress: the construction is the first tenth, by subsets covered; the
    // search the rest, by moves made.
    CoverSearch *searchSeen = nullptr;
    bool searching = false;
    auto poll = [&]() -> bool {
        if (!progress)
            return true;
        int permille = 0;
        if (!searching) {
            const qint64 n = searchSeen->subsetCount();
            permille = int(100 * (n - searchSeen->uncoveredCount()) / std::max<qint64>(1, n));
        } else {
            permille = 100 + int(900 * searchSeen->work() / workLimit);
        }
        return progress(std::clamp(permille, 0, 999));
    };
    CoverSearch search(v, g, random, poll);
    searchSeen = &search;

    if (!search.completeGreedily()) {
        wheel.cancelled = true;
        return wheel;
    }
    searching = true;
    std::vector<PointSet> best = search.tickets();
    const qint64 bound = lowerBound(v, g);
    while (search.work() < workLimit && qint64(best.size()) > bound) {
        search.dropWeakestTicket();
        if (!search.anneal(workLimit))
            break;
        best = search.tickets();
    }
    if (search.stopped()) {
        wheel.cancelled = true;
        return wheel;
    }

    return finish(std::move(wheel), pool.numbers, best, g, progress);
}

} // namespace kz::wheels
