#include "wheels/searchrun.h"

#include "base/random.h"
#include "wheels/bounds.h"
#include "wheels/coversearch.h"

#include <algorithm>

namespace kz::wheels {

namespace {

// "3 if 3" from this many numbers on first tries symmetric wheels of
// kSymmetricSize / 20 times the Schönheim bound (for 20 numbers 73 tickets,
// near the best known 71), up to kSymmetricAttempts times from new random
// tickets, each given one part in kSymmetricShare of the work and a part in
// kFreeShare of that to free its nearest miss; what is left goes to the usual
// search should no attempt succeed.
constexpr int kSymmetricPool = 18;
constexpr qint64 kSymmetricShare = 5;
constexpr qint64 kFreeShare = 4;
constexpr int kSymmetricAttempts = 3;
constexpr qint64 kSymmetricSize = 23;
// The free search from a symmetric near miss runs a little warmer.
constexpr double kSymmetricWarm = 0.35;
constexpr double kSymmetricCold = 0.25;

// Drops the weakest ticket and searches again while the work lasts, keeping
// the last wheel that covered everything.
void shrink(CoverSearch &search, std::vector<PointSet> &best, qint64 workLimit, qint64 target)
{
    while (search.work() < workLimit && qint64(best.size()) > target) {
        search.dropWeakestTicket();
        if (!search.anneal(workLimit))
            break;
        best = search.tickets();
    }
}

} // namespace

SearchOutcome runSearch(const SearchPlan &plan, const SearchPoll &poll)
{
    SearchOutcome outcome;
    const int v = plan.v;
    const Guarantee g = plan.guarantee;
    RandomSource random;
    random.seed(plan.seed);
    qint64 spent = 0;
    CoverSearch *current = nullptr;
    auto searchPoll = [&]() -> bool { return !poll || poll(spent + current->work()); };

    std::vector<PointSet> &best = outcome.tickets;
    const qint64 symmetricSize = schonheimBound(v, 3) * kSymmetricSize / 20;
    const bool symmetricFirst = g.t == 3 && g.m == 3 && v >= kSymmetricPool &&
                                (plan.start.empty() || qint64(plan.start.size()) > symmetricSize);
    if (symmetricFirst) {
        const qint64 symmetricWork = plan.workLimit / kSymmetricShare;
        for (int attempt = 0;
             attempt < kSymmetricAttempts && best.empty() && spent < plan.workLimit; ++attempt) {
            const qint64 left = plan.workLimit - spent;
            CoverSearch symmetric(v, g, random, searchPoll);
            current = &symmetric;
            symmetric.startSymmetric();
            symmetric.setTemperatures(kSymmetricWarm, kSymmetricCold);
            symmetric.scaleTemperatures(plan.temperatureScale);
            while (qint64(symmetric.tickets().size()) < symmetricSize)
                symmetric.addRandomOrbit();
            symmetric.annealSymmetric(std::min(symmetricWork, left));
            if (symmetric.anneal(std::min(symmetric.work() + symmetricWork / kFreeShare, left))) {
                best = symmetric.tickets();
                shrink(symmetric, best, left, plan.target);
            }
            if (symmetric.stopped()) {
                outcome.stopped = true;
                return outcome;
            }
            spent += symmetric.work();
        }
        if (!best.empty()) {
            outcome.work = spent;
            return outcome;
        }
    }

    CoverSearch search(v, g, random, searchPoll);
    search.scaleTemperatures(plan.temperatureScale);
    current = &search;
    if (!plan.start.empty()) {
        for (PointSet ticket : plan.start)
            search.addTicket(ticket);
    } else if (!search.completeGreedily()) {
        outcome.stopped = true;
        return outcome;
    }
    best = search.tickets();
    shrink(search, best, std::max<qint64>(plan.workLimit - spent, 0), plan.target);
    outcome.stopped = search.stopped();
    outcome.work = spent + search.work();
    return outcome;
}

} // namespace kz::wheels
