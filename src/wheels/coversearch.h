#pragma once

#include "base/random.h"
#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kz::wheels {

// Tickets of k points over the points 0 to v - 1 of a pool, with, for every m-subset of the
// pool, the number of tickets meeting it in t or more points, and the list of
// the subsets no ticket meets so. Every change keeps both up to date at the
// cost of the subsets it touches, never of a recount.
class CoverSearch
{
public:
    // The search stops at the next poll once this answers false.
    using Poll = std::function<bool()>;

    CoverSearch(int v, int k, Guarantee g, RandomSource &random, Poll poll);

    int poolSize() const { return m_v; }
    qint64 subsetCount() const { return qint64(m_cover.size()); }
    qint64 uncoveredCount() const { return qint64(m_uncovered.size()); }
    const std::vector<PointSet> &tickets() const { return m_tickets; }
    bool stopped() const { return m_stopped; }

    // Adds tickets chosen one point at a time for the most newly covered
    // subsets, until every subset is covered; false when stopped first.
    bool completeGreedily();

    // Drops the ticket whose loss uncovers fewest subsets.
    void dropWeakestTicket();

    // Changes one point of one ticket at a time, with the acceptance rule of
    // simulated annealing, until every subset is covered (true) or the work
    // reaches workLimit or the search is stopped (false).
    bool anneal(qint64 workLimit);
    // The temperature of anneal falls from warm to cold, then starts again.
    void setTemperatures(double warm, double cold)
    {
        m_warm = warm;
        m_cold = cold;
    }

    // Both temperatures times the factor: searches at several temperatures
    // suit more pools than any one does.
    void scaleTemperatures(double factor)
    {
        m_warm *= factor;
        m_cold *= factor;
    }

    // Work done so far, in subsets visited (and tickets looked at): what the
    // effort of a search is measured in, and the polls are spaced by.
    qint64 work() const { return m_work; }

    void addTicket(PointSet ticket);
    void removeTicket(int index);

    // A symmetric search: a turn moves the points of the pool along cycles
    // of the given lengths (the first points in order; the points beyond the
    // cycles stay where they are), and the tickets, after the fixed ones that
    // the search never changes, come in orbits: each ticket turned once gives
    // the next, as many times as the turn's order. A symmetric wheel is found
    // in a far smaller space; its near misses are good places to start the
    // free search from.
    void startSymmetric(const std::vector<int> &cycles, const std::vector<PointSet> &fixed);
    int orbitSize() const { return m_order; }
    void addRandomOrbit();
    void dropWeakestOrbit();
    bool annealSymmetric(qint64 workLimit, double temperature);

private:
    int randomBelow(int n) { return int(n * m_random.next()); }
    PointSet randomPointOf(PointSet s);
    PointSet randomSubsetOf(PointSet s, int k);
    void markCovered(qint64 rank);
    void markUncovered(qint64 rank);
    // Every m-subset the ticket guarantees counted once more (added) or once
    // less, the work spent as it goes.
    void countCoversOf(PointSet ticket, bool added);
    void pushUncovered(qint64 rank);
    void popUncovered(qint64 rank);
    // Calls f with every m-subset the ticket meets in t or more points, or with
    // its rank.
    template<class F>
    void forEachSetCoveredBy(PointSet ticket, F &&f);
    template<class F>
    void forEachCoveredBy(PointSet ticket, F &&f);
    qint64 soleCoverCount(PointSet ticket);
    // Subsets that become covered when p joins the partial ticket.
    qint64 exactGain(PointSet partial, PointSet p);
    int pickTicketFor(PointSet target);
    int pickIndexedTicketFor(PointSet target);
    void markHolder(int index, PointSet ticket, bool holds);
    // Calls f(lost, won) with the rank of every subset ticket b stops covering
    // if x leaves it and y joins it, and of the subset it covers instead.
    template<class F>
    void forEachMoveChange(PointSet b, PointSet x, PointSet y, F &&f);
    // The change of the uncovered count if x leaves ticket b and y joins it.
    qint64 moveDelta(PointSet b, PointSet x, PointSet y);
    void commitMove(int index, PointSet x, PointSet y);
    void spend(qint64 units);
    PointSet greedyTicket(std::vector<PointSet> &sample);
    void replaceTicket(int index, PointSet ticket);
    void setOrbit(int first, int turn, PointSet ticket);

    int m_v;
    int m_k;
    int m_t;
    int m_m;
    PointSet m_pool;
    RandomSource &m_random;
    Poll m_poll;
    bool m_stopped = false;
    qint64 m_work = 0;
    qint64 m_nextPoll = 0;

    std::vector<std::uint32_t> m_cover; // by subset rank
    std::vector<std::int32_t> m_where;  // position in m_uncovered, or -1
    std::vector<std::int32_t> m_uncovered;
    std::vector<PointSet> m_tickets;
    // For each point, a bit per ticket (the first kIndexed tickets) that holds
    // it: the tickets near a subset are then found a word at a time.
    static constexpr int kIndexed = 4096;
    static constexpr int kIndexWords = kIndexed / 64;
    std::vector<quint64> m_holders; // [point * kIndexWords + word]

    std::vector<PointSet> m_outside;  // scratch: the (m - t)-subsets off a ticket
    std::vector<std::int32_t> m_lost; // scratch: ranks a move uncovers once
    std::vector<std::int32_t> m_won;  // scratch: ranks a move covers
    double m_temperature = 0;
    double m_warm;
    double m_cold;
    int m_fixed = 0;         // tickets before the first orbit, in the symmetric search
    int m_order = 1;         // tickets in an orbit
    std::vector<int> m_turn; // the point each point turns to
};

} // namespace kz::wheels
