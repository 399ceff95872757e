#include "wheels/verify.h"

#include "wheels/subsets.h"

namespace kz::wheels {

std::vector<Ticket> ticketsOf(const std::vector<PointSet> &sets, const QList<int> &pool)
{
    std::vector<Ticket> tickets;
    tickets.reserve(sets.size());
    for (PointSet set : sets) {
        Ticket ticket{};
        int i = 0;
        for (PointSet rest = set; rest && i < kMaxTicketNumbers; rest &= rest - 1)
            ticket[std::size_t(i++)] = pool[std::countr_zero(rest)];
        tickets.push_back(ticket);
    }
    return tickets;
}

namespace {

// Numbers 1 to the highest of any game live at points 0 to highest - 1.
bool isGameNumber(int n)
{
    return n >= 1 && n <= kMaxHighestNumber;
}

PointSet numberPoint(int n)
{
    return PointSet(1) << (n - 1);
}

class FreeSubsetWalk
{
public:
    FreeSubsetWalk(PointSet pool, int t, int m)
        : m_pool(pool)
        , m_t(t)
        , m_m(m)
    {
        // For every (t - 1)-subset, the points that complete it to a marked t-subset.
        m_completing.assign(std::size_t(choose(kMaxHighestNumber, t - 1)), 0);
    }

    void mark(PointSet ticket)
    {
        forEachSubset(ticket & m_pool, m_t, [&](PointSet held) {
            for (PointSet rest = held; rest; rest &= rest - 1) {
                const PointSet p = rest & -rest;
                m_completing[std::size_t(subsetRank(held & ~p))] |= p;
            }
        });
    }

    qint64 countFree()
    {
        m_free = 0;
        walk(0, 0, 0, 0);
        return m_free;
    }

private:
    void walk(int size, int next, PointSet chosen, PointSet barred)
    {
        if (size == m_m) {
            ++m_free;
            return;
        }
        const int needed = m_m - size;
        PointSet open = m_pool & ~barred & ~lowPoints(next);
        while (open && pointCount(open) >= needed) {
            const int p = std::countr_zero(open);
            const PointSet bit = PointSet(1) << p;
            open &= open - 1;
            PointSet nowBarred = barred;
            // The new (t - 1)-subsets are p with t - 2 points chosen before.
            forEachSubset(chosen, m_t - 2, [&](PointSet rest) {
                nowBarred |= m_completing[std::size_t(subsetRank(rest | bit))];
            });
            walk(size + 1, p + 1, chosen | bit, nowBarred);
        }
    }

    PointSet m_pool;
    int m_t;
    int m_m;
    std::vector<PointSet> m_completing;
    qint64 m_free = 0;
};

} // namespace

qint64 uncoveredSubsets(const QList<int> &pool, const std::vector<Ticket> &tickets, Guarantee g)
{
    PointSet poolSet = 0;
    for (int n : pool)
        if (isGameNumber(n))
            poolSet |= numberPoint(n);
    FreeSubsetWalk walk(poolSet, g.t, g.m);
    for (const Ticket &ticket : tickets) {
        PointSet set = 0;
        for (int n : ticket)
            if (isGameNumber(n))
                set |= numberPoint(n);
        walk.mark(set);
    }
    return walk.countFree();
}

} // namespace kz::wheels
