#include "base/random.h"
#include "wheels/coversearch.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace kz;
using namespace kz::wheels;

namespace {

// The turn written out point by point: along each cycle to the next point,
// the last one back to the first; the points beyond the cycles stay.
PointSet turnedByHand(PointSet ticket, const QList<int> &cycles)
{
    PointSet out = 0;
    for (int p = 0; p < 64; ++p) {
        if (!(ticket >> p & 1))
            continue;
        int first = 0;
        int image = p;
        for (int length : cycles) {
            if (p >= first && p < first + length) {
                image = first + (p - first + 1) % length;
                break;
            }
            first += length;
        }
        out |= PointSet(1) << image;
    }
    return out;
}

// The m-subsets of the first v points no ticket meets in t points, counted
// subset by subset.
qint64 recountUncovered(int v, Guarantee g, const std::vector<PointSet> &tickets)
{
    qint64 uncovered = 0;
    forEachSubset(lowPoints(v), g.m, [&](PointSet s) {
        bool met = false;
        for (PointSet ticket : tickets)
            met = met || pointCount(ticket & s) >= g.t;
        uncovered += !met;
    });
    return uncovered;
}

// The k-subsets of the points, in lexicographic order of their positions,
// listed by recursion: the order the search's walks rely on.
void listSubsets(const std::vector<PointSet> &points, std::size_t from, int k, PointSet partial,
                 std::vector<PointSet> &out)
{
    if (k == 0) {
        out.push_back(partial);
        return;
    }
    for (std::size_t i = from; i + std::size_t(k) <= points.size(); ++i)
        listSubsets(points, i + 1, k - 1, partial | points[i], out);
}

} // namespace

class TestCoverSearch : public QObject
{
    Q_OBJECT

private slots:
    void subsetsComeInOrder();
    void symmetricTicketsComeInOrbits_data();
    void symmetricTicketsComeInOrbits();
    void otherTicketSizesKeepTheirCounts_data();
    void otherTicketSizesKeepTheirCounts();
};

void TestCoverSearch::subsetsComeInOrder()
{
    // Sets of up to six points are listed from a table, larger ones stepped
    // through: both in the same order, scattered points and the highest too.
    const PointSet scattered[] = {0,
                                  0b1,
                                  0b1011,
                                  PointSet(1) << 63 | 0b101,
                                  0x8421'0000'0042ULL,
                                  0x3F,
                                  0xFC000,
                                  0x8000'0000'0000'1F01ULL,
                                  lowPoints(8),
                                  0x5555'0000'0003ULL};
    for (PointSet s : scattered) {
        std::vector<PointSet> points;
        for (PointSet rest = s; rest; rest &= rest - 1)
            points.push_back(rest & -rest);
        for (int k = -1; k <= int(points.size()) + 1 && k <= 7; ++k) {
            std::vector<PointSet> expected;
            if (k >= 0)
                listSubsets(points, 0, k, 0, expected);
            std::vector<PointSet> listed;
            forEachSubset(s, k, [&](PointSet sub) { listed.push_back(sub); });
            QCOMPARE(listed, expected);
        }
    }
}

void TestCoverSearch::symmetricTicketsComeInOrbits_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<QList<int>>("cycles");
    QTest::addColumn<QList<quint64>>("fixed");
    QTest::addColumn<int>("orbits");
    // Five cycles of three, every point moving.
    QTest::newRow("4if4 15, 3x5") << 15 << 4 << 4 << QList<int>{3, 3, 3, 3, 3} << QList<quint64>{}
                                  << 13;
    // Six cycles of three, two points staying, two tickets of whole orbits.
    QTest::newRow("3if3 20, 3x6 and two fixed tickets")
            << 20 << 3 << 3 << QList<int>{3, 3, 3, 3, 3, 3} << QList<quint64>{0x3F, 0xFC0} << 10;
    // Cycles of unequal lengths: the orbits have the least common multiple.
    QTest::newRow("3if4 11, 2 and 3") << 11 << 3 << 4 << QList<int>{2, 3} << QList<quint64>{} << 3;
    // Two cycles of seven, the six points beyond them one fixed ticket.
    QTest::newRow("2if2 20, 7 and 7")
            << 20 << 2 << 2 << QList<int>{7, 7} << QList<quint64>{0xFC000} << 2;
}

void TestCoverSearch::symmetricTicketsComeInOrbits()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(QList<int>, cycles);
    QFETCH(QList<quint64>, fixed);
    QFETCH(int, orbits);
    const Guarantee g{t, m};
    RandomSource random;
    random.seed(5);
    CoverSearch search(v, 6, g, random, {});
    search.startSymmetric(std::vector<int>(cycles.begin(), cycles.end()),
                          std::vector<PointSet>(fixed.begin(), fixed.end()));
    const int order = std::accumulate(cycles.begin(), cycles.end(), 1,
                                      [](int a, int b) { return std::lcm(a, b); });
    QCOMPARE(search.orbitSize(), order);
    for (int i = 0; i < orbits; ++i)
        search.addRandomOrbit();
    search.annealSymmetric(200'000, 1.0);
    search.dropWeakestOrbit();

    const std::vector<PointSet> &tickets = search.tickets();
    const int first = int(fixed.size());
    QCOMPARE(int(tickets.size()), first + (orbits - 1) * order);
    for (int i = 0; i < first; ++i)
        QCOMPARE(tickets[std::size_t(i)], PointSet(fixed[i]));
    for (int o = first; o < int(tickets.size()); o += order) {
        for (int j = 0; j < order; ++j) {
            const PointSet ticket = tickets[std::size_t(o + j)];
            QCOMPARE(pointCount(ticket), 6);
            QCOMPARE(ticket & ~lowPoints(v), PointSet(0));
            // Each ticket turned gives the next; the last turned gives the first.
            QCOMPARE(tickets[std::size_t(o + (j + 1) % order)], turnedByHand(ticket, cycles));
        }
    }
    // The counts kept move by move agree with a recount.
    QCOMPARE(search.uncoveredCount(), recountUncovered(v, g, tickets));
}

void TestCoverSearch::otherTicketSizesKeepTheirCounts_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::newRow("5: 3if3 11") << 11 << 5 << 3 << 3;
    QTest::newRow("5: 3if4 12") << 12 << 5 << 3 << 4;
    QTest::newRow("5: 5if5 9") << 9 << 5 << 5 << 5;
    // A move of one point changes C(6, 3) = 20 subsets, the most of any.
    QTest::newRow("7: 4if4 12") << 12 << 7 << 4 << 4;
    QTest::newRow("7: 3if3 12") << 12 << 7 << 3 << 3;
    QTest::newRow("7: 5if7 11") << 11 << 7 << 5 << 7;
}

void TestCoverSearch::otherTicketSizesKeepTheirCounts()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(int, m);
    const Guarantee g{t, m};
    auto allOfSize = [&](const std::vector<PointSet> &tickets) {
        return std::all_of(tickets.begin(), tickets.end(), [&](PointSet ticket) {
            return pointCount(ticket) == k && (ticket & ~lowPoints(v)) == 0;
        });
    };
    RandomSource random;
    random.seed(11);
    // The greedy construction, then drops and moves.
    CoverSearch search(v, k, g, random, {});
    QVERIFY(search.completeGreedily());
    QVERIFY(allOfSize(search.tickets()));
    QCOMPARE(recountUncovered(v, g, search.tickets()), qint64(0));
    for (int drop = 0; drop < 3; ++drop) {
        search.dropWeakestTicket();
        QCOMPARE(search.uncoveredCount(), recountUncovered(v, g, search.tickets()));
        search.anneal(search.work() + 100'000);
        QVERIFY(allOfSize(search.tickets()));
        QCOMPARE(search.uncoveredCount(), recountUncovered(v, g, search.tickets()));
    }
    // Orbits of three under a turn of the first nine points, changed one
    // point at a time.
    CoverSearch symmetric(v, k, g, random, {});
    symmetric.startSymmetric({3, 3, 3}, {});
    for (int i = 0; i < 4; ++i)
        symmetric.addRandomOrbit();
    symmetric.annealSymmetric(100'000, 1.0);
    QVERIFY(allOfSize(symmetric.tickets()));
    QCOMPARE(symmetric.uncoveredCount(), recountUncovered(v, g, symmetric.tickets()));
}

QTEST_APPLESS_MAIN(TestCoverSearch)
#include "tst_coversearch.moc"
