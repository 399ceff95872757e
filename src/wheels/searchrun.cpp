#include "wheels/searchrun.h"

#include "base/random.h"
#include "wheels/bounds.h"
#include "wheels/coversearch.h"

#include <algorithm>
#include <optional>

namespace kz::wheels {

namespace {

// Some pools are searched first for symmetric wheels: a turn moves the numbers
// along cycles of three, and the tickets come in orbits of three, so that a
// wheel a little above the best known size is searched for in a space a third
// as large. Its nearest miss is then freed by the usual search and shrunk.
struct Symmetry
{
    std::vector<int> cycles;
    std::vector<PointSet> fixed; // tickets made of whole orbits, never changed
    qint64 size = 0;             // tickets the symmetric search keeps at least (whole orbits)
    // The symmetric search's temperature, per change of an orbit (a change
    // of an orbit of three changes the count about three times as much as a
    // change of one ticket).
    double temperature = 1;
    // Parts in 1000 of the work for each symmetric search and for freeing its
    // nearest miss; the shrinking has what is left.
    qint64 symmetricShare = 0;
    qint64 freeShare = 0;
    int attempts = 1;
    // Whether the free search keeps the plan's temperature scale, or runs at
    // the usual temperatures whatever the plan (the seeds alone then differ).
    bool scaled = true;
};

// The free search from a symmetric near miss runs a little warmer.
constexpr double kSymmetricWarm = 0.35;
constexpr double kSymmetricCold = 0.25;

// The tickets the symmetric searches were measured with: six numbers, two
// whole cycles of three.
constexpr int kMeasuredTicketNumbers = kGame6of43.numbersPerTicket;

// The pools where symmetric wheels were measured to help (seed by seed, a
// search from them ends smaller than one from the greedy construction).
std::optional<Symmetry> symmetryFor(int v, int k, Guarantee g, qint64 target)
{
    if (k != kMeasuredTicketNumbers)
        return std::nullopt;
    // "3 if 3" over 18 numbers or more: orbits up to 23/20 of the Schönheim
    // bound (65 tickets for 19 numbers, whose best wheels found have 63), two
    // fixed tickets of two whole orbits each (they cover many subsets among
    // few numbers and never change under the turn), a fifth of the work for
    // each of up to three attempts and a twentieth to free its nearest miss;
    // should none succeed, what is left goes to the usual search.
    if (g.t == 3 && g.m == 3 && v >= 18)
        return Symmetry{std::vector<int>(std::size_t(v / 3), 3),
                        {lowPoints(k), lowPoints(k) << k},
                        schonheimBound(v, k, 3) * 23 / 20,
                        3 * 0.37,
                        200,
                        50,
                        3};
    // "4 if 4" over 15 numbers: five cycles, no fixed tickets, orbits up to
    // 21/20 of the target (123 tickets for the best known 117), one attempt
    // of a third of the work and the rest to free and shrink its nearest miss
    // at the usual temperatures (measured: shorter symmetric searches, or
    // several attempts, free their misses far less often).
    if (g.t == 4 && g.m == 4 && v == 15)
        return Symmetry{std::vector<int>(5, 3), {}, target * 21 / 20, 1.0, 333, 1000, 1, false};
    return std::nullopt;
}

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
    const std::optional<Symmetry> symmetry = symmetryFor(v, plan.k, g, plan.target);
    if (symmetry && (plan.start.empty() || qint64(plan.start.size()) > symmetry->size)) {
        const qint64 symmetricWork = plan.workLimit * symmetry->symmetricShare / 1000;
        const qint64 freeWork = plan.workLimit * symmetry->freeShare / 1000;
        for (int attempt = 0;
             attempt < symmetry->attempts && best.empty() && spent < plan.workLimit; ++attempt) {
            const qint64 left = plan.workLimit - spent;
            CoverSearch symmetric(v, plan.k, g, random, searchPoll);
            current = &symmetric;
            symmetric.startSymmetric(symmetry->cycles, symmetry->fixed);
            symmetric.setTemperatures(kSymmetricWarm, kSymmetricCold);
            if (symmetry->scaled)
                symmetric.scaleTemperatures(plan.temperatureScale);
            while (qint64(symmetric.tickets().size()) < symmetry->size)
                symmetric.addRandomOrbit();
            symmetric.annealSymmetric(std::min(symmetricWork, left), symmetry->temperature);
            if (symmetric.anneal(std::min(symmetric.work() + freeWork, left))) {
                best = symmetric.tickets();
                shrink(symmetric, best, left, plan.target);
            } else if (symmetric.work() >= left && !symmetric.stopped()) {
                // The work is spent: the nearest miss, completed, is the wheel.
                symmetric.completeGreedily();
                best = symmetric.tickets();
            }
            if (symmetric.stopped()) {
                best.clear();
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

    CoverSearch search(v, plan.k, g, random, searchPoll);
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
