/*
 * Holds the stored wheels against a table of expected sizes and judges them with a checker of its
 * own. The rows of kStored run through makeWheel over a pool spread across the game, and unmet
 * counts what the resulting tickets miss, working on bit masks of the numbers rather than on the
 * wheel's certificate. A second test compares the table with storedWheels() as sets, so an entry
 * on one side alone fails. The last two tests compare the tickets made with one thread and with
 * three, and give storedBlocks malformed strings, for which it must answer no blocks.
 */
#include "wheels/bounds.h"
#include "wheels/storedwheels.h"
#include "wheels/wheel.h"

#include <QtTest>

#include <bit>
#include <set>
#include <tuple>

using namespace kz::wheels;

namespace {

// The numbers as bits: number n is bit n.
quint64 maskOf(const Ticket &ticket)
{
    // Numbers run from 1 to 43, so a mask fits 64 bits with bit 0 unused.
    quint64 mask = 0;
    for (int n : ticket)
        mask |= quint64(1) << n;
    return mask;
}

// Calls f with every m-subset of the pool as bits, one by one.
template<class F>
void forEachChoice(const QList<int> &pool, int m, quint64 chosen, int from, F &&f)
{
    // m is how many numbers are still to be picked, chosen those picked so far; at 0 the subset is
    // complete.
    if (m == 0) {
        f(chosen);
        return;
    }
    // The bound leaves out starts with too few numbers behind them, and going on from i + 1 gives
    // each subset once, in pool order.
    for (int i = from; i + m <= pool.size(); ++i)
        forEachChoice(pool, m - 1, chosen | quint64(1) << pool[i], i + 1, f);
}

// The judge of these tests: the m-subsets of the pool no ticket meets in t
// numbers or more. For "t if t" the t-subsets the tickets hold are gathered
// and the others counted; else every m-subset is met against every ticket.
qint64 unmet(const QList<int> &pool, const std::vector<Ticket> &tickets, int t, int m)
{
    std::vector<quint64> masks;
    for (const Ticket &ticket : tickets)
        masks.push_back(maskOf(ticket));
    qint64 missing = 0;
    // With t equal to m a subset is met only by a ticket holding it whole, so one lookup replaces
    // the walk over the tickets. For 5if5 over 20 that is 15504 lookups instead of up to 3083
    // comparisons for each subset.
    if (t == m) {
        std::set<quint64> held;
        for (quint64 mask : masks) {
            QList<int> numbers;
            // Each step clears the lowest bit set, so the ticket's numbers come out ascending.
            for (quint64 rest = mask; rest; rest &= rest - 1)
                numbers.append(std::countr_zero(rest));
            forEachChoice(numbers, t, 0, 0, [&](quint64 s) { held.insert(s); });
        }
        // Counting runs over the pool's subsets, so a held subset with a number outside the pool
        // cannot hide a missing one.
        forEachChoice(pool, t, 0, 0, [&](quint64 s) { missing += held.count(s) ? 0 : 1; });
        return missing;
    }
    forEachChoice(pool, m, 0, 0, [&](quint64 s) {
        // The return leaves the lambda only: this subset is met and the next one follows.
        for (quint64 mask : masks)
            if (std::popcount(s & mask) >= t)
                return;
        ++missing;
    });
    return missing;
}

// A pool of v numbers spread over the game: every other number from the
// highest down, then the rest.
QList<int> spreadPool(int v)
{
    // For v = 13 this gives the odd numbers 19 to 43; for v = 30 all 22 odd numbers and the even
    // ones from 28 to 42.
    QList<int> pool;
    for (int n = 43; n >= 1 && pool.size() < v; n -= 2)
        pool.prepend(n);
    for (int n = 42; n >= 2 && pool.size() < v; n -= 2)
        pool.append(n);
    // The even numbers were appended from 42 down, so they still have to be sorted in among the
    // odd ones.
    std::sort(pool.begin(), pool.end());
    return pool;
}

Wheel wheelOf(const QList<int> &pool, Guarantee g, int threads)
{
    // Game, seed and effort keep their defaults; the tests count on tickets of six numbers.
    WheelRequest request;
    request.pool = pool;
    request.guarantee = g;
    request.threads = threads;
    return makeWheel(request);
}

// The stored wheels: pool size, guarantee, tickets, and the best known size
// of the certificate.
struct Row
{
    // The rows are filled by position, so the order of these fields is part of the table.
    int v, t, m, tickets, best;
};
// The covering of pairs by blocks of four the constructions take, checked in
// tst_designs.
constexpr Row kStoredBlocksOfFour{22, 2, 2, 40, 0};
// clang-format off
constexpr Row kStored[] = {
        {13, 3, 3, 21, 21},     {14, 3, 3, 25, 25},     {16, 3, 3, 38, 38},
        {17, 3, 3, 44, 44},     {19, 3, 3, 60, 60},     {30, 3, 3, 243, 225},
        {32, 3, 3, 303, 300},   {13, 4, 4, 66, 66},     {14, 4, 4, 80, 80},
        {16, 4, 4, 156, 152},   {17, 4, 4, 226, 188},   {18, 4, 4, 293, 236},
        {19, 4, 4, 374, 325},   {20, 4, 4, 471, 382},   {14, 5, 5, 377, 371},
        {15, 5, 5, 609, 578},   {16, 5, 5, 864, 808},   {17, 5, 5, 1242, 1213},
        {18, 5, 5, 1710, 1546}, {19, 5, 5, 2354, 2167}, {20, 5, 5, 3083, 2850},
        {13, 4, 5, 21, 21},     {15, 4, 5, 43, 40},     {16, 4, 5, 58, 52},
        {11, 5, 6, 22, 22},     {13, 5, 6, 61, 61},     {14, 5, 6, 100, 98},
        {15, 5, 6, 168, 142},   {16, 5, 6, 255, 223},
};
// clang-format on

} // namespace

class TestStoredWheels : public QObject
{
    Q_OBJECT

private slots:
    void storedWheelsKeepTheirGuarantee_data();
    void storedWheelsKeepTheirGuarantee();
    void everyStoredWheelIsInTheTable();
    void sameTicketsOnAnyThreads();
    void badBlocksAreRefused_data();
    void badBlocksAreRefused();
};

void TestStoredWheels::storedWheelsKeepTheirGuarantee_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("best");
    for (const Row &r : kStored)
        QTest::addRow("%dif%d over %d", r.t, r.m, r.v) << r.v << r.t << r.m << r.tickets << r.best;
}

void TestStoredWheels::storedWheelsKeepTheirGuarantee()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(int, tickets);
    QFETCH(int, best);
    const QList<int> pool = spreadPool(v);
    QCOMPARE(pool.size(), v);
    const Wheel wheel = wheelOf(pool, {t, m}, 0);
    QVERIFY(wheel.ok());
    QCOMPARE(int(wheel.tickets.size()), tickets);
    // A wheel without a best known size gives -1, which no row holds, and so fails.
    QCOMPARE(wheel.certificate.bestKnown.value_or(-1), qint64(best));
    std::set<Ticket> seen;
    for (const Ticket &ticket : wheel.tickets) {
        QCOMPARE(ticket.size(), 6);
        // Strictly ascending numbers also rule out a number standing twice on a ticket.
        for (std::size_t i = 0; i < 6; ++i) {
            QVERIFY(pool.contains(ticket[i]));
            if (i > 0)
                QVERIFY(ticket[i - 1] < ticket[i]);
        }
        // The insertion reports false for a ticket seen before, so the count above is one of
        // different tickets.
        QVERIFY(seen.insert(ticket).second);
    }
    QCOMPARE(unmet(pool, wheel.tickets, t, m), qint64(0));
    QVERIFY(qint64(tickets) >= wheel.certificate.lowerBound);
}

void TestStoredWheels::everyStoredWheelIsInTheTable()
{
    std::set<std::tuple<int, int, int, int, int>> table;
    for (const Row &r : kStored)
        table.insert({r.v, r.t, r.m, 6, r.tickets});
    // The blocks of four are no wheel of six-number tickets and so stand outside kStored; here
    // they must be counted in, or the sets would differ.
    const Row &four = kStoredBlocksOfFour;
    table.insert({four.v, four.t, four.m, 4, four.tickets});
    std::set<std::tuple<int, int, int, int, int>> stored;
    // The size is that of the decoded blocks: a string that storedBlocks refuses counts 0 and
    // matches no row.
    for (const StoredWheel &w : storedWheels())
        stored.insert(
                {w.v, w.guarantee.t, w.guarantee.m, w.blockSize, int(storedBlocks(w).size())});
    QCOMPARE(stored, table);
}

void TestStoredWheels::sameTicketsOnAnyThreads()
{
    const QList<int> pool = spreadPool(13);
    const Wheel one = wheelOf(pool, {5, 6}, 1);
    // The vectors are compared whole, so the order of the tickets must agree too.
    const Wheel three = wheelOf(pool, {5, 6}, 3);
    QVERIFY(one.ok());
    QCOMPARE(one.tickets, three.tickets);
}

void TestStoredWheels::badBlocksAreRefused_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<int>("count"); // 0: refused
    QTest::newRow("two blocks") << 8 << QByteArray("012345234567") << 2;
    // Over 8 points the highest is 7, so the 8 is one too far.
    QTest::newRow("a point beyond the pool") << 8 << QByteArray("012348") << 0;
    QTest::newRow("not a point") << 8 << QByteArray("01234-") << 0;
    QTest::newRow("a point twice") << 8 << QByteArray("012344") << 0;
    // Seven characters are one block and one left over; the whole string is refused, not cut down
    // to its first block.
    QTest::newRow("a short block") << 8 << QByteArray("0123456") << 0;
    QTest::newRow("the last letter") << 32 << QByteArray("01234v") << 1;
}

void TestStoredWheels::badBlocksAreRefused()
{
    QFETCH(int, v);
    QFETCH(QByteArray, blocks);
    QFETCH(int, count);
    // The guarantee plays no part here: the two blocks of the first row are far from covering the
    // triples of 8 points and must still be returned. The pointer stays good because blocks
    // outlives wheel.
    const StoredWheel wheel{v, {3, 3}, blocks.constData()};
    QCOMPARE(int(storedBlocks(wheel).size()), count);
}

QTEST_APPLESS_MAIN(TestStoredWheels)
#include "tst_storedwheels.moc"
