#include "wheels/coversearch.h"

#include "wheels/orbitcover.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kz::wheels {

namespace {

// Polls are spaced by this many subsets touched: often enough for a prompt
// cancel, rarely enough to cost nothing.
constexpr qint64 kPollSpacing = qint64(1) << 16;
// A gain counted exactly touches at most this many subsets; beyond it the
// construction counts on a sample of the uncovered subsets.
constexpr qint64 kExactGainLimit = 4096;
constexpr int kGainSample = 2048;
// Tickets weighed when one is dropped, and looked at for a move, in large wheels.
constexpr int kDropCandidates = 64;
constexpr int kScanLimit = 256;

// Annealing: the temperature falls by kCooling every kCoolingStep moves and
// starts again at kWarm once it is cold, so the search never freezes for good.
constexpr double kWarm = 0.32;
constexpr double kCold = 0.22;
constexpr double kCooling = 0.999;
constexpr qint64 kCoolingStep = 3000;

// The most subsets a move of one point changes: C(k - 1, t - 1) for the
// largest ticket, at its largest.
constexpr int kMostMoveChanges =
        int(binomialCount(kMaxTicketNumbers - 1, (kMaxTicketNumbers - 1) / 2));

} // namespace

CoverSearch::CoverSearch(int v, int k, Guarantee g, RandomSource &random, Poll poll)
    : m_v(v)
    , m_k(k)
    , m_t(g.t)
    , m_m(g.m)
    , m_pool(lowPoints(v))
    , m_random(random)
    , m_poll(std::move(poll))
    , m_warm(kWarm)
    , m_cold(kCold)
{
    const qint64 n = choose(v, g.m);
    m_cover.assign(std::size_t(n), 0);
    m_where.resize(std::size_t(n));
    m_uncovered.resize(std::size_t(n));
    for (qint64 r = 0; r < n; ++r) {
        m_where[std::size_t(r)] = std::int32_t(r);
        m_uncovered[std::size_t(r)] = std::int32_t(r);
    }
    m_nextPoll = kPollSpacing;
    m_holders.assign(std::size_t(v) * kIndexWords, 0);
}

void CoverSearch::markHolder(int index, PointSet ticket, bool holds)
{
    if (index >= kIndexed)
        return;
    const quint64 bit = quint64(1) << (index % 64);
    for (; ticket; ticket &= ticket - 1) {
        quint64 &word = m_holders[std::size_t(std::countr_zero(ticket) * kIndexWords + index / 64)];
        word = holds ? word | bit : word & ~bit;
    }
}

void CoverSearch::spend(qint64 units)
{
    m_work += units;
    if (m_work >= m_nextPoll) {
        m_nextPoll = m_work + kPollSpacing;
        if (m_poll && !m_poll())
            m_stopped = true;
    }
}

PointSet CoverSearch::randomPointOf(PointSet s)
{
    for (int k = randomBelow(pointCount(s)); k > 0; --k)
        s &= s - 1;
    return s & -s;
}

PointSet CoverSearch::randomSubsetOf(PointSet s, int k)
{
    PointSet chosen = 0;
    for (int i = 0; i < k; ++i) {
        const PointSet p = randomPointOf(s & ~chosen);
        chosen |= p;
    }
    return chosen;
}

Q_ALWAYS_INLINE void CoverSearch::pushUncovered(qint64 rank)
{
    m_where[std::size_t(rank)] = std::int32_t(m_uncovered.size());
    m_uncovered.push_back(std::int32_t(rank));
}

Q_ALWAYS_INLINE void CoverSearch::popUncovered(qint64 rank)
{
    const std::int32_t at = m_where[std::size_t(rank)];
    const std::int32_t last = m_uncovered.back();
    m_uncovered[std::size_t(at)] = last;
    m_where[std::size_t(last)] = at;
    m_uncovered.pop_back();
    m_where[std::size_t(rank)] = -1;
}

Q_ALWAYS_INLINE void CoverSearch::markCovered(qint64 rank)
{
    if (m_cover[std::size_t(rank)]++ == 0)
        popUncovered(rank);
}

Q_ALWAYS_INLINE void CoverSearch::markUncovered(qint64 rank)
{
    if (--m_cover[std::size_t(rank)] == 0)
        pushUncovered(rank);
}

template<class F>
void CoverSearch::forEachSetCoveredBy(PointSet ticket, F &&f)
{
    const PointSet off = m_pool & ~ticket;
    for (int j = m_t; j <= std::min(m_k, m_m); ++j)
        forEachSubset(ticket, j, [&](PointSet in) {
            forEachSubset(off, m_m - j, [&](PointSet out) { f(in | out); });
        });
}

template<class F>
void CoverSearch::forEachCoveredBy(PointSet ticket, F &&f)
{
    forEachSetCoveredBy(ticket, [&](PointSet s) { f(subsetRank(s)); });
}

void CoverSearch::addTicket(PointSet ticket)
{
    markHolder(int(m_tickets.size()), ticket, true);
    m_tickets.push_back(ticket);
    countCoversOf(ticket, true);
}

void CoverSearch::removeTicket(int index)
{
    const PointSet ticket = m_tickets[std::size_t(index)];
    const int last = int(m_tickets.size()) - 1;
    markHolder(index, ticket, false);
    if (index != last) {
        markHolder(last, m_tickets.back(), false);
        markHolder(index, m_tickets.back(), true);
    }
    m_tickets[std::size_t(index)] = m_tickets.back();
    m_tickets.pop_back();
    countCoversOf(ticket, false);
}

void CoverSearch::countCoversOf(PointSet ticket, bool added)
{
    qint64 touched = 0;
    forEachCoveredBy(ticket, [&](qint64 r) {
        if (added)
            markCovered(r);
        else
            markUncovered(r);
        ++touched;
    });
    spend(touched);
}

qint64 CoverSearch::soleCoverCount(PointSet ticket)
{
    qint64 sole = 0;
    qint64 touched = 0;
    forEachCoveredBy(ticket, [&](qint64 r) {
        sole += m_cover[std::size_t(r)] == 1;
        ++touched;
    });
    spend(touched);
    return sole;
}

qint64 CoverSearch::exactGain(PointSet partial, PointSet p)
{
    qint64 gain = 0;
    qint64 touched = 0;
    const PointSet off = m_pool & ~partial & ~p;
    forEachSubset(partial, m_t - 1, [&](PointSet in) {
        forEachSubset(off, m_m - m_t, [&](PointSet out) {
            gain += m_cover[std::size_t(subsetRank(in | out | p))] == 0;
            ++touched;
        });
    });
    spend(touched);
    return gain;
}

PointSet CoverSearch::greedyTicket(std::vector<PointSet> &sample)
{
    const PointSet target =
            subsetOfRank(m_uncovered[std::size_t(randomBelow(int(m_uncovered.size())))], m_m, m_v);
    PointSet ticket = randomSubsetOf(target, m_t);
    sample.clear();
    while (pointCount(ticket) < m_k) {
        const int size = pointCount(ticket);
        const bool exact =
                choose(size, m_t - 1) * choose(m_v - size - 1, m_m - m_t) <= kExactGainLimit;
        qint64 gains[64] = {};
        if (exact) {
            for (PointSet rest = m_pool & ~ticket; rest; rest &= rest - 1)
                gains[std::countr_zero(rest)] = exactGain(ticket, rest & -rest);
        } else {
            if (sample.empty()) {
                const int n = int(m_uncovered.size());
                for (int i = 0; i < std::min(n, kGainSample); ++i)
                    sample.push_back(subsetOfRank(
                            m_uncovered[std::size_t(n <= kGainSample ? i : randomBelow(n))], m_m,
                            m_v));
                spend(qint64(sample.size()));
            }
            for (PointSet s : sample)
                if (pointCount(s & ticket) == m_t - 1)
                    for (PointSet rest = s & ~ticket; rest; rest &= rest - 1)
                        ++gains[std::countr_zero(rest)];
            spend(qint64(sample.size()));
        }
        // The best point; among equals, one chosen at random.
        qint64 best = -1;
        int ties = 0;
        PointSet choice = 0;
        for (PointSet rest = m_pool & ~ticket; rest; rest &= rest - 1) {
            const qint64 g = gains[std::countr_zero(rest)];
            if (g > best) {
                best = g;
                ties = 1;
                choice = rest & -rest;
            } else if (g == best && randomBelow(++ties) == 0) {
                choice = rest & -rest;
            }
        }
        ticket |= choice;
    }
    return ticket;
}

bool CoverSearch::completeGreedily()
{
    std::vector<PointSet> sample;
    while (!m_uncovered.empty()) {
        if (m_stopped)
            return false;
        addTicket(greedyTicket(sample));
    }
    return true;
}

template<class F>
void CoverSearch::forEachMoveChange(PointSet b, PointSet x, PointSet y, F &&f)
{
    // The subsets b stops covering hold x, not y, and exactly t points of b;
    // those b' = b - x + y starts covering hold y, not x, and the same t - 1
    // points of b - x: one walk over both. With m = t there are no points
    // outside the ticket to add.
    if (m_m == m_t) {
        forEachSubset(b & ~x, m_t - 1,
                      [&](PointSet in) { f(subsetRank(in | x), subsetRank(in | y)); });
        return;
    }
    m_outside.clear();
    forEachSubset(m_pool & ~b & ~y, m_m - m_t, [&](PointSet out) { m_outside.push_back(out); });
    forEachSubset(b & ~x, m_t - 1, [&](PointSet in) {
        for (PointSet out : m_outside)
            f(subsetRank(in | out | x), subsetRank(in | out | y));
    });
}

void CoverSearch::replaceTicket(int index, PointSet ticket)
{
    const PointSet old = m_tickets[std::size_t(index)];
    if (old == ticket)
        return;
    markHolder(index, old & ~ticket, false);
    markHolder(index, ticket & ~old, true);
    m_tickets[std::size_t(index)] = ticket;
    // A subset both tickets cover keeps its count (and stays off the list of
    // uncovered ones): it is passed over, its visit counted all the same.
    const PointSet gone = old & ~ticket;
    if (m_m == m_t && pointCount(gone) == 1) {
        // One point changed (as in every change of an orbit): the subsets
        // that change are those of a move, C(k - 1, t - 1) at most, marked in
        // the order of the walk below (those it starts covering first).
        std::int32_t won[kMostMoveChanges];
        std::int32_t lost[kMostMoveChanges];
        int n = 0;
        forEachMoveChange(old, gone, ticket & ~old, [&](qint64 l, qint64 w) {
            won[n] = std::int32_t(w);
            lost[n++] = std::int32_t(l);
        });
        for (int i = 0; i < n; ++i)
            markCovered(won[i]);
        for (int i = 0; i < n; ++i)
            markUncovered(lost[i]);
        spend(2 * choose.at(m_k, m_t));
        return;
    }
    qint64 touched = 0;
    forEachSetCoveredBy(ticket, [&](PointSet s) {
        if (pointCount(s & old) < m_t)
            markCovered(subsetRank(s));
        ++touched;
    });
    forEachSetCoveredBy(old, [&](PointSet s) {
        if (pointCount(s & ticket) < m_t)
            markUncovered(subsetRank(s));
        ++touched;
    });
    spend(touched);
}

void CoverSearch::setOrbit(int first, int turn, PointSet ticket)
{
    for (int i = 0; i < m_order; ++i) {
        replaceTicket(first + (turn + i) % m_order, ticket);
        ticket = mapped(ticket, m_turn);
    }
}

void CoverSearch::startSymmetric(const std::vector<int> &cycles, const std::vector<PointSet> &fixed)
{
    m_turn.resize(std::size_t(m_v));
    for (int p = 0; p < m_v; ++p)
        m_turn[std::size_t(p)] = p;
    m_order = 1;
    int first = 0;
    for (int length : cycles) {
        if (length < 1 || first + length > m_v)
            break; // cycles beyond the pool are not the turn's
        for (int i = 0; i < length; ++i)
            m_turn[std::size_t(first + i)] = first + (i + 1) % length;
        first += length;
        m_order = std::lcm(m_order, length);
    }
    for (PointSet ticket : fixed)
        addTicket(ticket);
    m_fixed = int(m_tickets.size());
}

void CoverSearch::addRandomOrbit()
{
    PointSet ticket = randomSubsetOf(m_pool, m_k);
    for (int i = 0; i < m_order; ++i) {
        addTicket(ticket);
        ticket = mapped(ticket, m_turn);
    }
}

void CoverSearch::dropWeakestOrbit()
{
    const int orbits = (int(m_tickets.size()) - m_fixed) / m_order;
    int weakest = -1;
    qint64 least = 0;
    for (int i = 0; i < orbits; ++i) {
        qint64 sole = 0;
        for (int j = 0; j < m_order; ++j)
            sole += soleCoverCount(m_tickets[std::size_t(m_fixed + m_order * i + j)]);
        if (weakest < 0 || sole < least) {
            weakest = i;
            least = sole;
        }
    }
    const int last = orbits - 1;
    if (weakest != last)
        for (int j = 0; j < m_order; ++j)
            replaceTicket(m_fixed + m_order * weakest + j,
                          m_tickets[std::size_t(m_fixed + m_order * last + j)]);
    for (int j = m_order - 1; j >= 0; --j)
        removeTicket(m_fixed + m_order * last + j);
}

bool CoverSearch::annealSymmetric(qint64 workLimit, double temperature)
{
    // The search ends on the nearest miss it saw, not on the last state.
    std::vector<PointSet> nearest = m_tickets;
    qint64 least = uncoveredCount();
    while (!m_uncovered.empty()) {
        if (m_work >= workLimit || m_stopped) {
            for (int i = 0; i < int(nearest.size()); ++i)
                replaceTicket(i, nearest[std::size_t(i)]);
            return false;
        }
        const PointSet target = subsetOfRank(
                m_uncovered[std::size_t(randomBelow(int(m_uncovered.size())))], m_m, m_v);
        const int index = pickTicketFor(target);
        if (index < m_fixed) {
            spend(1);
            continue;
        }
        const int first = m_fixed + (index - m_fixed) / m_order * m_order;
        const int turn = (index - m_fixed) % m_order;
        const PointSet ticket = m_tickets[std::size_t(index)];
        const PointSet x = randomPointOf(ticket & ~target);
        const PointSet y = randomPointOf(target & ~ticket);
        const PointSet was = m_tickets[std::size_t(first)];
        const qint64 before = uncoveredCount();
        setOrbit(first, turn, (ticket & ~x) | y);
        const qint64 delta = uncoveredCount() - before;
        if (delta > 0 && m_random.next() >= std::exp(-double(delta) / temperature))
            setOrbit(first, 0, was);
        else if (uncoveredCount() < least) {
            least = uncoveredCount();
            nearest = m_tickets;
            spend(qint64(nearest.size()));
        }
    }
    return true;
}

void CoverSearch::dropWeakestTicket()
{
    const int b = int(m_tickets.size());
    const bool all = b <= kDropCandidates;
    int weakest = -1;
    qint64 least = 0;
    for (int i = 0; i < (all ? b : kDropCandidates); ++i) {
        const int index = all ? i : randomBelow(b);
        const qint64 sole = soleCoverCount(m_tickets[std::size_t(index)]);
        if (weakest < 0 || sole < least) {
            weakest = index;
            least = sole;
        }
    }
    removeTicket(weakest);
}

int CoverSearch::pickIndexedTicketFor(PointSet target)
{
    // Per word, a three-bit count of the target's points each ticket holds.
    const int b = int(m_tickets.size());
    const int words = (b + 63) / 64;
    quint64 count[3][kIndexWords];
    for (int w = 0; w < words; ++w) {
        quint64 c0 = 0, c1 = 0, c2 = 0;
        for (PointSet rest = target; rest; rest &= rest - 1) {
            const quint64 x = m_holders[std::size_t(std::countr_zero(rest) * kIndexWords + w)];
            const quint64 carry = c0 & x;
            c0 ^= x;
            c2 |= c1 & carry;
            c1 ^= carry;
        }
        count[0][w] = c0;
        count[1][w] = c1;
        count[2][w] = c2;
    }
    spend(qint64(words) * pointCount(target) / 4 + 1);
    // The tickets one point short, or, with none, the nearest ones.
    quint64 match[kIndexWords];
    for (int level = m_t - 1; level >= 0; --level) {
        int total = 0;
        for (int w = 0; w < words; ++w) {
            quint64 m = ~quint64(0);
            for (int bitOf = 0; bitOf < 3; ++bitOf)
                m &= (level >> bitOf & 1) ? count[bitOf][w] : ~count[bitOf][w];
            if (w == words - 1 && b % 64 != 0)
                m &= (quint64(1) << (b % 64)) - 1;
            match[w] = m;
            total += pointCount(m);
        }
        if (total == 0)
            continue;
        int k = randomBelow(total);
        for (int w = 0; w < words; ++w) {
            const int here = pointCount(match[w]);
            if (k >= here) {
                k -= here;
                continue;
            }
            quint64 m = match[w];
            for (; k > 0; --k)
                m &= m - 1;
            return w * 64 + std::countr_zero(m);
        }
    }
    return 0;
}

int CoverSearch::pickTicketFor(PointSet target)
{
    if (int(m_tickets.size()) <= kIndexed)
        return pickIndexedTicketFor(target);
    // A ticket one point short of covering the target (no ticket is nearer,
    // the target being uncovered), chosen at random; with none, one of those
    // nearest to it. A large wheel is read from a random place on up to the
    // first such ticket instead of whole.
    const int b = int(m_tickets.size());
    if (b > kScanLimit) {
        const int start = randomBelow(b);
        int nearest = -1;
        int chosen = start;
        int looked = 0;
        for (; looked < b; ++looked) {
            const int index = (start + looked) % b;
            const int met = pointCount(m_tickets[std::size_t(index)] & target);
            if (met > nearest) {
                nearest = met;
                chosen = index;
                if (met == m_t - 1)
                    break;
            }
        }
        spend(looked / 8 + 1);
        return chosen;
    }
    int nearest = -1;
    int ties = 0;
    int candidates[kScanLimit];
    for (int i = 0; i < b; ++i) {
        const int met = pointCount(m_tickets[std::size_t(i)] & target);
        if (met > nearest) {
            nearest = met;
            ties = 0;
        }
        if (met == nearest)
            candidates[ties++] = i;
    }
    spend(b / 8 + 1);
    return candidates[randomBelow(ties)];
}

qint64 CoverSearch::moveDelta(PointSet b, PointSet x, PointSet y)
{
    m_lost.clear();
    m_won.clear();
    qint64 delta = 0;
    forEachMoveChange(b, x, y, [&](qint64 lost, qint64 won) {
        delta += m_cover[std::size_t(lost)] == 1;
        delta -= m_cover[std::size_t(won)] == 0;
        m_lost.push_back(std::int32_t(lost));
        m_won.push_back(std::int32_t(won));
    });
    spend(2 * qint64(m_lost.size()));
    return delta;
}

void CoverSearch::commitMove(int index, PointSet x, PointSet y)
{
    PointSet &ticket = m_tickets[std::size_t(index)];
    markHolder(index, x, false);
    markHolder(index, y, true);
    ticket = (ticket & ~x) | y;
    for (std::int32_t r : m_lost)
        markUncovered(r);
    for (std::int32_t r : m_won)
        markCovered(r);
}

bool CoverSearch::anneal(qint64 workLimit)
{
    if (m_temperature <= 0)
        m_temperature = m_warm;
    double accept[16];
    auto tabulate = [&] {
        for (int d = 0; d < 16; ++d)
            accept[d] = std::exp(-d / m_temperature);
    };
    tabulate();
    qint64 sinceCooling = 0;
    while (!m_uncovered.empty()) {
        if (m_work >= workLimit || m_stopped)
            return false;
        const PointSet target = subsetOfRank(
                m_uncovered[std::size_t(randomBelow(int(m_uncovered.size())))], m_m, m_v);
        const int index = pickTicketFor(target);
        const PointSet ticket = m_tickets[std::size_t(index)];
        const PointSet x = randomPointOf(ticket & ~target);
        const PointSet y = randomPointOf(target & ~ticket);
        const qint64 delta = moveDelta(ticket, x, y);
        if (delta <= 0 || (delta < 16 && m_random.next() < accept[delta]))
            commitMove(index, x, y);
        if (++sinceCooling == kCoolingStep) {
            sinceCooling = 0;
            m_temperature *= kCooling;
            if (m_temperature < m_cold)
                m_temperature = m_warm;
            tabulate();
        }
    }
    return true;
}

} // namespace kz::wheels
