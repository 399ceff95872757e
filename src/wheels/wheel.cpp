#include "wheels/wheel.h"

#include "base/grouping.h"
#include "base/numbertext.h"
#include "base/parallel.h"
#include "wheels/bounds.h"
#include "wheels/designs.h"
#include "wheels/partition.h"
#include "wheels/searchrun.h"
#include "wheels/storedwheels.h"
#include "wheels/subsets.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace kz::wheels {

namespace {

// The effort is counted in millions of subsets visited. A default effort
// allows 3 v / 7 million per subset of the pool (larger pools need more moves
// per subset to come near their best sizes), shared by the searches, up to a
// ceiling per m (measured: a visit costs more for larger subsets and for cheap
// moves, whose bookkeeping weighs more; for m = 3 the ceiling keeps 3if3 over
// 18 and 19 numbers under 10 s on a shared 15-core machine, and 3600 and 5400
// gave no smaller wheels over the seeds tried).
constexpr qint64 kWorkUnit = 1'000'000;
// For m = 7 (tickets of seven numbers) nothing was measured: as for m = 6.
constexpr qint64 kDefaultCeiling[kMaxTicketNumbers + 1] = {0,    0,    4000, 3000,
                                                           4000, 4320, 3600, 3600};
// The effort where a best known size is published: the searches end with the
// first that reaches it, so the work costs time only when none does (4if4 over
// 15 numbers: from 14,000 on, the eighth search reaches 117 tickets after 356
// million subsets and the others stop there; at 12,000 the seventh and ninth
// reach it after 877 and 947 million, and with 10,000 or less none does).
constexpr qint64 kRecordEffort = 15000;
constexpr qint64 kDesignSlack = 23;
// A design up to this many twentieths of the reference size starts every other
// search when it is too large to start all of them.
constexpr qint64 kFarDesignSlack = 30;
// The work, in millions of subsets visited, of the search for each part's
// wheel when the pool is split into parts, unless the effort is smaller: a
// quarter of a second at most for all the parts (2if6 over 43 numbers, parts of
// 8 to 22), before the searches and their progress start.
constexpr qint64 kPartWork = 5;
// The searches anneal at several temperatures (these times the usual ones):
// no one temperature suits every pool and guarantee (measured: 4if4 over 12
// numbers reaches 41 tickets only twice as warm, 2if2 over 43 and 3if3 over
// 20 do best as they are). The first ones in order differ most.
constexpr std::array<double, kSearchRuns> kTemperatureScales{1.0, 1.6, 0.75, 2.5,  1.25, 0.6,
                                                             2.0, 1.0, 1.6,  0.75, 2.5,  1.25};
// A search keeps 12 bytes for every m-subset of the pool (73 MB for the six
// numbers of 43, 124 MB for the seven of 37): no more searches run at once than
// fit in this, and at least one. Two of six numbers over 43 keep the whole
// program under 200 MB (measured: 3if6 over 43 numbers, 185 MB at most; with
// room for seven searches it took 512 MB).
constexpr qint64 kSearchMemory = qint64(150) << 20;
constexpr qint64 kBytesPerSubset = 12;
// How often the calling thread looks at the searches' work.
constexpr std::chrono::milliseconds kProgressSpacing{20};

// The tickets in numbers of the pool, in order, each once; checked.
Wheel finish(Wheel wheel, const QList<int> &pool, const std::vector<PointSet> &sets, Guarantee g,
             const WheelProgress &progress)
{
    wheel.tickets = ticketsOf(sets, pool);
    std::sort(wheel.tickets.begin(), wheel.tickets.end());
    wheel.tickets.erase(std::unique(wheel.tickets.begin(), wheel.tickets.end()),
                        wheel.tickets.end());
    if (uncoveredSubsets(pool, wheel.tickets, g) != 0) {
        // Never expected: a wheel that fails its own check is not shown.
        wheel.tickets.clear();
        wheel.failure = QStringLiteral("ﾎｲｰﾙの検証に失敗しました。");
        return wheel;
    }
    wheel.certificate.checkedSubsets = choose(int(pool.size()), g.m);
    if (progress)
        progress(1000);
    return wheel;
}

// A seed of its own for every search, from the request's: the steps of
// splitmix64, so that neighbouring seeds give unrelated searches.
quint64 searchSeed(quint64 seed, int run)
{
    quint64 z = seed + quint64(run + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int usableCores()
{
#ifdef Q_OS_LINUX
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, QThread::idealThreadCount());
}

// The searches of one wheel, shared out among threads in their order.
class SearchRuns
{
public:
    SearchRuns(const SearchPlan &plan, quint64 seed)
        : m_plan(plan)
        , m_seed(seed)
        , m_slots(kSearchRuns)
    {}

    // Runs every search; false when cancelled through the progress. With
    // fewer threads than searches, the searches take turns when all of them
    // fit in memory at once (see kTurnSlice), else each runs to its end in turn.
    bool run(int threads, bool turns, const WheelProgress &progress)
    {
        threads = std::clamp(threads, 1, kSearchRuns);
        const bool eachItsOwn = turns && threads < kSearchRuns;
        // Where the system starts fewer threads, those started (or, with
        // none, the caller) also run the searches that have none.
        const auto rest = [this, eachItsOwn] {
            for (int i = m_next++; i < kSearchRuns; i = m_next++)
                runSearchOf(i, eachItsOwn);
        };
        std::vector<std::thread> workers;
        workers.reserve(size_t(kSearchRuns));
        if (eachItsOwn) {
            // Each search first waits for its turn under the lock: none ends
            // before the searches left without a thread are known.
            const std::lock_guard hold(m_mutex);
            m_freeTurns = threads;
            for (int i = 0; i < kSearchRuns; ++i) {
                if (!startThread(workers, [this, i, rest] {
                        runSearchOf(i, true);
                        rest();
                    }))
                    break;
            }
            m_next = int(workers.size());
        } else {
            for (int i = 0; i < threads; ++i) {
                if (!startThread(workers, rest))
                    break;
            }
        }
        if (workers.empty())
            rest();
        int told = 0;
        std::unique_lock lock(m_mutex);
        while (m_finished < kSearchRuns) {
            m_changed.wait_for(lock, kProgressSpacing);
            if (!progress || m_cancelled)
                continue;
            told = std::max(told, permille());
            lock.unlock();
            const bool goOn = progress(std::min(told, 999));
            lock.lock();
            if (!goOn) {
                m_cancelled = true;
                m_turnChanged.notify_all();
            }
        }
        lock.unlock();
        for (std::thread &w : workers)
            w.join();
        return !m_cancelled;
    }

    // The search that reached the target with the least work (the first in
    // order among equals), else the smallest wheel.
    std::vector<PointSet> best() const
    {
        const qint64 winner = m_winner.load();
        if (winner < kNoWinner)
            return m_slots[std::size_t(winner % kSearchRuns)].outcome.tickets;
        const SearchOutcome *best = nullptr;
        for (const Slot &slot : m_slots)
            if (!slot.outcome.stopped && !slot.outcome.tickets.empty() &&
                (!best || slot.outcome.tickets.size() < best->tickets.size()))
                best = &slot.outcome;
        return best ? best->tickets : std::vector<PointSet>{};
    }

private:
    // The winner is the search that reached the target with the least work,
    // the first in order among equals: its work and its place in one number,
    // so that all threads read both at once. A search stops as soon as its
    // work passes the winner's, as it could only reach the target later; the
    // winner is then the same whatever the number of threads.
    static constexpr qint64 kNoWinner = std::numeric_limits<qint64>::max();
    static qint64 winnerKey(qint64 work, int run) { return work * kSearchRuns + run; }
    bool canStillWin(qint64 work, int run) const { return winnerKey(work, run) < m_winner.load(); }

    struct Slot
    {
        std::atomic<qint64> work{0};
        std::atomic<bool> done{false};
        bool waiting = false; // for its turn, under m_mutex
        SearchOutcome outcome;
    };

    void runSearchOf(int i, bool turns)
    {
        Slot &slot = m_slots[std::size_t(i)];
        bool holdsTurn = turns && takeTurn(i);
        // Every search may still reach the target with less work than the
        // winner so far: each goes on until its work passes the winner's.
        if (!m_cancelled && canStillWin(0, i)) {
            SearchPlan plan = m_plan;
            plan.seed = searchSeed(m_seed, i);
            if (plan.startForHalf && i % 2 == 1)
                plan.start.clear();
            plan.temperatureScale = kTemperatureScales[std::size_t(i)];
            slot.outcome = runSearch(plan, [&](qint64 done) {
                slot.work = done;
                if (holdsTurn && mustGiveWay(done)) {
                    endTurn();
                    holdsTurn = takeTurn(i);
                }
                return !m_cancelled && canStillWin(done, i);
            });
            if (!slot.outcome.stopped && qint64(slot.outcome.tickets.size()) <= m_plan.target) {
                const qint64 key = winnerKey(slot.outcome.work, i);
                qint64 winner = m_winner.load();
                while (key < winner && !m_winner.compare_exchange_weak(winner, key)) {}
            }
        } else {
            slot.outcome.stopped = true;
        }
        slot.done = true;
        if (holdsTurn)
            endTurn();
        std::lock_guard lock(m_mutex);
        ++m_finished;
        m_changed.notify_all();
    }

    // Taking turns, the searches that go on are those with the least work
    // (the first in order among equals), one per thread; a search gives way
    // once its work is kTurnSlice past that of the next one waiting. They
    // then advance together and end with the first to reach the target, as
    // on as many threads as searches: one thread would otherwise spend every
    // search's whole work before the next began. What each search does, and
    // so the tickets, does not depend on the turns.
    static constexpr qint64 kTurnSlice = qint64(1) << 20;

    // The waiting search with the least work, or -1; under m_mutex.
    int nextInTurn() const
    {
        int next = -1;
        for (int j = 0; j < kSearchRuns; ++j)
            if (m_slots[std::size_t(j)].waiting &&
                (next < 0 || m_slots[std::size_t(j)].work < m_slots[std::size_t(next)].work))
                next = j;
        return next;
    }

    // Waits for search i's turn; false when cancelled first.
    bool takeTurn(int i)
    {
        std::unique_lock lock(m_mutex);
        m_slots[std::size_t(i)].waiting = true;
        m_turnChanged.wait(lock,
                           [&] { return m_cancelled || (m_freeTurns > 0 && nextInTurn() == i); });
        m_slots[std::size_t(i)].waiting = false;
        if (m_cancelled)
            return false;
        --m_freeTurns;
        return true;
    }

    void endTurn()
    {
        std::lock_guard lock(m_mutex);
        ++m_freeTurns;
        m_turnChanged.notify_all();
    }

    bool mustGiveWay(qint64 work)
    {
        std::lock_guard lock(m_mutex);
        const int next = nextInTurn();
        return next >= 0 && m_slots[std::size_t(next)].work + kTurnSlice < work;
    }

    int permille() const
    {
        const qint64 each = std::max<qint64>(1, m_plan.workLimit);
        qint64 sum = 0;
        for (const Slot &slot : m_slots)
            sum += slot.done ? each : std::min(slot.work.load(), each);
        return int(1000 * sum / (each * kSearchRuns));
    }

    const SearchPlan m_plan;
    const quint64 m_seed;
    std::vector<Slot> m_slots;
    std::atomic<int> m_next{0};
    std::atomic<qint64> m_winner{kNoWinner};
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_turnChanged;
    int m_finished = 0;
    int m_freeTurns = 0; // under m_mutex
};

} // namespace

qint64 fullWheelSize(int poolSize, int ticketNumbers)
{
    return choose(poolSize, ticketNumbers);
}

qint64 defaultEffort(int poolSize, int ticketNumbers, Guarantee g)
{
    if (!isValidGuarantee(g, ticketNumbers))
        return 1;
    if (g.t < ticketNumbers && aimedSize(poolSize, ticketNumbers, g))
        return kRecordEffort;
    return std::clamp<qint64>(choose(poolSize, g.m) * poolSize * 3 / 7, 1, kDefaultCeiling[g.m]);
}

QString wheelCountText(qint64 tickets, qint64 fullWheel, Figures figures)
{
    return QStringLiteral("ﾎｲｰﾙ %1 口 (ﾌﾙﾎｲｰﾙ %2 口)")
            .arg(figure(tickets, figures), figure(fullWheel, figures));
}

QStringList certificateLines(const Wheel &wheel)
{
    const WheelCertificate &c = wheel.certificate;
    return {QStringLiteral("tickets\t%1").arg(wheel.tickets.size()),
            QStringLiteral("lower\t%1").arg(c.lowerBound),
            QStringLiteral("best\t") +
                    (c.bestKnown ? QString::number(*c.bestKnown) : QStringLiteral("-")),
            QStringLiteral("checked\t%1").arg(c.checkedSubsets)};
}

QString figureText(qint64 n)
{
    return grouped(n);
}

QString certificateText(const Wheel &wheel)
{
    const WheelCertificate &c = wheel.certificate;
    return QStringLiteral("下限 %1 口・既知の最良 %2・全 %3 通りを確認済み")
            .arg(figureText(c.lowerBound),
                 c.bestKnown ? figureText(*c.bestKnown) + QStringLiteral(" 口")
                             : QStringLiteral("不明"),
                 figureText(c.checkedSubsets));
}

QStringList ticketTexts(const std::vector<Ticket> &tickets)
{
    QStringList texts;
    texts.reserve(qsizetype(tickets.size()));
    for (const Ticket &t : tickets) {
        // The numbers joined by commas, as a combination text.
        QString text;
        text.reserve((Game::kNumberWidth + 1) * kMaxTicketNumbers);
        for (int n : t) {
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += numberText(n);
        }
        texts.append(text);
    }
    return texts;
}

Wheel makeWheel(const WheelRequest &request, const WheelProgress &progress)
{
    Wheel wheel;
    const Game &game = request.game;
    const int k = game.numbersPerTicket;
    const PoolReading pool = checkPool(request.pool, game);
    if (!pool.ok()) {
        wheel.failure = pool.refusal;
        return wheel;
    }
    const Guarantee g = request.guarantee;
    if (!isValidGuarantee(g, k)) {
        wheel.failure = QStringLiteral("保証の指定が正しくありません: %1").arg(guaranteeText(g));
        return wheel;
    }
    const int v = int(pool.numbers.size());
    wheel.fullWheel = fullWheelSize(v, k);
    wheel.certificate.lowerBound = wheelLowerBound(v, k, g);
    wheel.certificate.bestKnown = bestKnownSize(v, k, g);

    if (g.t == k) {
        // Only every combination of the pool holds all the numbers of every draw.
        std::vector<PointSet> all;
        forEachSubset(lowPoints(v), k, [&](PointSet s) { all.push_back(s); });
        return finish(std::move(wheel), pool.numbers, all, g, progress);
    }

    // A wheel stored for the pool and guarantee, found once with far more work
    // than a request has, is the answer at once.
    if (std::vector<PointSet> stored = storedWheel(v, k, g); !stored.empty())
        return finish(std::move(wheel), pool.numbers, stored, g, progress);

    // No search goes on below the lower bound, nor below the best known size:
    // a wheel that small is the answer. A wheel from a known design near that
    // size (within kDesignSlack / 20) is the start of every search, and where
    // nothing is published it is taken as it is (the searches, started from
    // it, hardly ever improve it); one farther above is treated below.
    const qint64 effort =
            request.effort > 0 ? std::min(request.effort, kMaxEffort) : defaultEffort(v, k, g);
    SearchPlan plan;
    plan.v = v;
    plan.k = k;
    plan.guarantee = g;
    const std::vector<PointSet> design = designStart(v, k, g);
    plan.start = design;
    // The searches aim at the best known sizes they can reach, not at every
    // published one (see aimedSize).
    const std::optional<qint64> aimed = aimedSize(v, k, g);
    const qint64 reference = aimed.value_or(wheel.certificate.lowerBound);
    // A design farther above the bound, up to half as large again, is the
    // start of every other search (3if3 over 24 numbers: from 130 tickets the
    // searches reach 124 to 129, greedily begun ones 146); one farther still
    // leads them away from smaller wheels, and all begin greedily.
    const bool nearBound =
            !design.empty() && qint64(design.size()) * 20 <= reference * kDesignSlack;
    if (!design.empty() && !nearBound) {
        if (qint64(design.size()) * 20 <= reference * kFarDesignSlack)
            plan.startForHalf = true;
        else
            plan.start.clear();
    }
    qint64 published =
            aimed.value_or(nearBound ? qint64(design.size()) : wheel.certificate.lowerBound);
    // For "t if m" with m > t a wheel made of the pool's parts (see
    // partitionWheel) is the start of every other search when it is smaller
    // than the design's, the others starting greedily; the searches go on
    // from it, their target the lower bound.
    if (g.m > g.t) {
        std::vector<PointSet> parts =
                partitionWheel(v, k, g, request.seed, std::min(kPartWork, effort) * kWorkUnit);
        // As small as the best known (2if6 over 31 to 43 numbers): the wheel.
        if (!parts.empty() && wheel.certificate.bestKnown &&
            qint64(parts.size()) <= *wheel.certificate.bestKnown)
            return finish(std::move(wheel), pool.numbers, parts, g, progress);
        if (!parts.empty() && (plan.start.empty() || parts.size() < plan.start.size())) {
            plan.start = std::move(parts);
            plan.startForHalf = true;
            published = wheel.certificate.lowerBound;
        }
    }
    plan.target = std::max(wheel.certificate.lowerBound, published);
    if (!plan.start.empty() && qint64(plan.start.size()) <= plan.target)
        return finish(std::move(wheel), pool.numbers, plan.start, g, progress);

    plan.workLimit = std::max<qint64>(1, effort * kWorkUnit / kSearchRuns);
    SearchRuns runs(plan, request.seed);
    const qint64 fitting =
            std::max<qint64>(1, kSearchMemory / (choose(v, g.m) * kBytesPerSubset + 1));
    const int threads =
            int(std::min<qint64>(request.threads > 0 ? request.threads : usableCores(), fitting));
    if (!runs.run(threads, fitting >= kSearchRuns, progress)) {
        wheel.cancelled = true;
        return wheel;
    }
    // A design far above the lower bound can still be smaller than what the
    // searches reached (3if3 over 24 numbers with little effort): the smaller
    // wheel is the answer.
    std::vector<PointSet> best = runs.best();
    if (!design.empty() && (best.empty() || design.size() < best.size()))
        best = design;
    return finish(std::move(wheel), pool.numbers, best, g, progress);
}

} // namespace kz::wheels
