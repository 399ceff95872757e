// Wheels of tickets of five and seven numbers: the games' guarantees and
// pools, the bounds, and wheels checked against every m-subset of the pool.
#include "base/game.h"
#include "wheels/bounds.h"
#include "wheels/designs.h"
#include "wheels/guarantee.h"
#include "wheels/verify.h"
#include "wheels/wheel.h"

#include <QtTest>

#include <algorithm>

using namespace kz;
using namespace kz::wheels;

namespace {

// The answer is dereferenced at once, so the rows may name only games that gameById knows.
const Game &gameOf(const QString &id)
{
    return *gameById(id.toStdString());
}

// C(n, k) by the product formula, for the test's own counts.
qint64 combinations(int n, int k)
{
    // After step i the value is C(n - k + i, i), a whole number, so multiplying before dividing
    // keeps each division exact. C(10, 5) runs 6, 21, 56, 126, 252.
    qint64 c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// The checker of these tests: every m-subset of the pool, stepped through
// with plain index loops, against every ticket, the common numbers counted
// one by one. Answers the m-subsets no ticket meets in t numbers, and counts
// the subsets it looked at.
qint64 uncoveredByLoops(const QList<int> &pool, const std::vector<Ticket> &tickets, int t, int m,
                        qint64 &looked)
{
    // The vector at holds m ascending positions in the pool, not numbers, starting with 0 to m -
    // 1. The pool must have at least m numbers, or the first subset would already reach past its
    // end.
    const int v = int(pool.size());
    auto at = std::vector<int>(std::size_t(m));
    for (int i = 0; i < m; ++i)
        at[std::size_t(i)] = i;
    qint64 uncovered = 0;
    // Reset here, so a caller may use the same variable for several wheels.
    looked = 0;
    for (;;) {
        ++looked;
        bool met = false;
        for (const Ticket &ticket : tickets) {
            // Neither the pool nor a ticket repeats a number, so the equal pairs counted are
            // exactly the common numbers.
            int common = 0;
            for (int i = 0; i < m; ++i)
                for (int n : ticket)
                    common += n == pool[at[std::size_t(i)]];
            // One ticket with t common numbers settles the subset; the others need no look.
            if (common >= t) {
                met = true;
                break;
            }
        }
        uncovered += !met;
        // The next m positions of v in lexicographic order.
        int i = m - 1;
        // Position i can go no higher than v - m + i, since the positions after it need room. The
        // scan from the right passes those already at their top. With v = 5 and m = 3, after 0 3 4
        // it stops at the 0, and the next subset is 1 2 3.
        while (i >= 0 && at[std::size_t(i)] == v - m + i)
            --i;
        // All positions are at their top, so the subset just looked at was the last. Looking comes
        // before stepping, so looked ends at C(v, m).
        if (i < 0)
            break;
        ++at[std::size_t(i)];
        // The positions behind the raised one drop to the lowest values still ascending; otherwise
        // subsets would be skipped.
        for (int j = i + 1; j < m; ++j)
            at[std::size_t(j)] = at[std::size_t(j - 1)] + 1;
    }
    return uncovered;
}

// The sets of m numbers of the pool no two of which stand together on a
// ticket, counted by extending such sets one number at a time (larger numbers
// only): a wheel keeps "2 if m" exactly when there are none.
qint64 setsApartByLoops(const QList<int> &pool, const std::vector<Ticket> &tickets, int m)
{
    const int v = int(pool.size());
    // Indexed by place in the pool, symmetric in both places. Tickets may hold only numbers of the
    // pool, because indexOf answers -1 for others.
    auto paired = std::vector(std::size_t(v), std::vector<bool>(std::size_t(v)));
    for (const Ticket &ticket : tickets)
        for (int a : ticket)
            for (int b : ticket)
                paired[std::size_t(pool.indexOf(a))][std::size_t(pool.indexOf(b))] = true;
    qint64 found = 0;
    std::vector<int> chosen;
    // The lambda is handed itself as self in order to recurse; chosen is shared by all depths and
    // holds places in the pool.
    auto extend = [&](auto &&self, int from) -> void {
        if (int(chosen.size()) == m) {
            ++found;
            return;
        }
        for (int x = from; x < v; ++x) {
            // Only numbers apart from all those chosen extend the set, so a pair on a common
            // ticket cuts off every larger set containing it. That keeps six of 43 numbers quick,
            // where a full walk would visit 6096454 subsets.
            bool apart = true;
            for (int c : chosen)
                apart = apart && !paired[std::size_t(c)][std::size_t(x)];
            if (!apart)
                continue;
            chosen.push_back(x);
            self(self, x + 1);
            // Takes back the number just tried, so the next x meets the same chosen set as this
            // one did.
            chosen.pop_back();
        }
    };
    extend(extend, 0);
    return found;
}

// Both ends belong to the list: range(20, 31) has twelve numbers. It is empty when from exceeds
// to.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.append(n);
    return numbers;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the test
// of the same name, which then runs once for each row.
class TestTicketSizes : public QObject
{
    Q_OBJECT

private slots:
    void guarantees_data();
    void guarantees();
    void pools_data();
    void pools();
    void bounds_data();
    void bounds();
    void ticketTextsHoldEveryNumber();
    void wheelsKeepTheirGuarantee_data();
    void wheelsKeepTheirGuarantee();
    void fivePointDesignsAreSteinerSystems_data();
    void fivePointDesignsAreSteinerSystems();
    void wheelsOfFiveReachTheDesigns_data();
    void wheelsOfFiveReachTheDesigns();
    void pointExtensions_data();
    void pointExtensions();
    void pairsOfFiveParts_data();
    void pairsOfFiveParts();
};

// The rows mark the limits 2 <= t <= m <= k, with k the numbers on a ticket of the game.
void TestTicketSizes::guarantees_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("5: 5if5") << "5of31"
                             << "5if5" << true;
    QTest::newRow("5: 2if5") << "5of31"
                             << "2if5" << true;
    // Six numbers drawn are more than a ticket of five holds.
    QTest::newRow("5: 6if6") << "5of31"
                             << "6if6" << false;
    QTest::newRow("5: 3if6") << "5of31"
                             << "3if6" << false;
    QTest::newRow("7: 7if7") << "7of37"
                             << "7if7" << true;
    QTest::newRow("7: 5if7") << "7of37"
                             << "5if7" << true;
    QTest::newRow("7: 8if8") << "7of37"
                             << "8if8" << false;
    // A guarantee of a single number is below the least t, which is 2.
    QTest::newRow("7: 1if7") << "7of37"
                             << "1if7" << false;
    // Five right out of four drawn cannot be promised.
    QTest::newRow("7: 5if4") << "7of37"
                             << "5if4" << false;
    // The same text is valid for 7of37 above: the limits come from the game, not from the text.
    QTest::newRow("6: 7if7") << "6of43"
                             << "7if7" << false;
}

void TestTicketSizes::guarantees()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const Game &g = gameOf(game);
    // The parser and the list of guarantees are asked separately, and both must agree with the
    // row.
    const std::optional<Guarantee> parsed = parseGuarantee(text, g);
    QCOMPARE(parsed.has_value(), valid);
    // Every text is "TifM" with one digit each: the list holds exactly the valid ones.
    const Guarantee written{text[0].digitValue(), text[3].digitValue()};
    QCOMPARE(allGuarantees(g).contains(written), valid);
}

// A pool needs at least one number more than a ticket has: six for tickets of five, eight for
// tickets of seven. The rows stand on both sides of that limit and of each game's highest number.
void TestTicketSizes::pools_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty for a good pool
    QTest::newRow("5: six numbers") << "5of31"
                                    << "1,2,3,4,5,6"
                                    << "";
    // The message gives the count found, 5, and the least count needed, 6.
    QTest::newRow("5: five numbers") << "5of31"
                                     << "1,2,3,4,5"
                                     << "数字が 5 個しかありません (6 個以上必要です)";
    QTest::newRow("5: 31") << "5of31"
                           << "1,2,3,4,5,31"
                           << "";
    // Six numbers are enough, so the range alone refuses this pool, and the message quotes the
    // number at fault.
    QTest::newRow("5: 32") << "5of31"
                           << "1,2,3,4,5,32"
                           << "1 から 31 までの数字ではありません: 32";
    QTest::newRow("7: eight numbers") << "7of37"
                                      << "30,31,32,33,34,35,36,37"
                                      << "";
    QTest::newRow("7: seven numbers") << "7of37"
                                      << "1,2,3,4,5,6,7"
                                      << "数字が 7 個しかありません (8 個以上必要です)";
    QTest::newRow("7: 38") << "7of37"
                           << "1,2,3,4,5,6,7,38"
                           << "1 から 37 までの数字ではありません: 38";
    // A number of three digits must be quoted whole in the message.
    QTest::newRow("7: 100") << "7of37"
                            << "1,2,3,4,5,6,7,100"
                            << "1 から 37 までの数字ではありません: 100";
}

void TestTicketSizes::pools()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const PoolReading reading = readPool(text, gameOf(game));
    // Only the message is compared; an empty one means that the pool was accepted.
    QCOMPARE(reading.refusal, refusal);
}

void TestTicketSizes::bounds_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("lower");
    QTest::addColumn<qint64>("best"); // -1 for none
    // Worked by hand: ceil(10/5 ceil(9/4 ceil(8/3))) = ceil(2 * ceil(6.75)) = 14.
    QTest::newRow("5: 3if3 10") << 10 << 5 << 3 << 3 << qint64(14) << qint64(-1);
    // The Steiner systems S(2,5,21), S(2,5,25), S(4,5,11) meet the bound.
    QTest::newRow("5: 2if2 21") << 21 << 5 << 2 << 2 << qint64(21) << qint64(21);
    // ceil(25/5 ceil(24/4)) = 5 * 6 = 30.
    QTest::newRow("5: 2if2 25") << 25 << 5 << 2 << 2 << qint64(30) << qint64(30);
    // From the inside out: 8/2 = 4, 9/3 * 4 = 12, 10/4 * 12 = 30, 11/5 * 30 = 66, with nothing to
    // round up.
    QTest::newRow("5: 4if4 11") << 11 << 5 << 4 << 4 << qint64(66) << qint64(66);
    // Taking 2 numbers from each ticket gives only 2 b > 4; counting does
    // better. A ticket keeps 5 x 4 + 1 = 21 of the 126 five-subsets (6 tickets);
    // through a number there are 70, a ticket through it keeps 4 x 4 + 1 = 17,
    // one off it 5: six tickets would need ceil((70 - 30) / 12) = 4 on each of
    // the 9 numbers, 36 > 30; seven need 3, 27 <= 35.
    QTest::newRow("5: 4if5 9") << 9 << 5 << 4 << 5 << qint64(7) << qint64(-1);
    // When t, m and the ticket size agree, a ticket meets only the draw equal to itself, so all
    // C(8, 5) = 56 are needed.
    QTest::newRow("5: 5if5 8 is the full wheel") << 8 << 5 << 5 << 5 << qint64(56) << qint64(56);
    // ceil(12/7 ceil(11/6 ceil(10/5))) = ceil(12/7 * 4) = 7.
    QTest::newRow("7: 3if3 12") << 12 << 7 << 3 << 3 << qint64(7) << qint64(-1);
    // ceil(37/7 ceil(36/6)) = ceil(37 * 6 / 7) = 32.
    QTest::newRow("7: 2if2 37") << 37 << 7 << 2 << 2 << qint64(32) << qint64(-1);
    // One ticket leaves 3 of 10 numbers, and 7 drawn may hold only 4 of it.
    QTest::newRow("7: 5if7 10") << 10 << 7 << 5 << 7 << qint64(2) << qint64(-1);
    // C(9, 7) = 36, for the same reason as the full wheel of tickets of five.
    QTest::newRow("7: 7if7 9 is the full wheel") << 9 << 7 << 7 << 7 << qint64(36) << qint64(36);
}

void TestTicketSizes::bounds()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(qint64, lower);
    QFETCH(qint64, best);
    QCOMPARE(wheelLowerBound(v, k, {t, m}), lower);
    // A missing best size is turned into -1 to match the column.
    QCOMPARE(bestKnownSize(v, k, {t, m}).value_or(-1), best);
}

void TestTicketSizes::ticketTextsHoldEveryNumber()
{
    // Tickets of five and seven numbers go through one call, so no fixed length can be assumed.
    // Numbers below 10 are padded to two characters, which is why both texts begin with a space.
    const std::vector<Ticket> tickets{{1, 2, 3, 4, 5}, {3, 11, 17, 25, 31, 36, 37}};
    QCOMPARE(ticketTexts(tickets), (QStringList{QStringLiteral(" 1, 2, 3, 4, 5"),
                                                QStringLiteral(" 3,11,17,25,31,36,37")}));
}

void TestTicketSizes::wheelsKeepTheirGuarantee_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QList<int>>("pool");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    // The scattered pools have gaps, so a number taken for its place in the pool would show up as
    // a wrong ticket. Both end at the highest number of their game.
    const QList<int> scattered5{2, 5, 9, 13, 17, 22, 26, 29, 30, 31};
    const QList<int> scattered7{1, 4, 8, 12, 19, 23, 27, 33, 36, 37};
    // Every guarantee with 2 <= t <= m <= 5, ten rows.
    for (int t = 2; t <= 5; ++t)
        for (int m = t; m <= 5; ++m)
            QTest::addRow("5: %dif%d over 10 scattered", t, m) << "5of31" << scattered5 << t << m;
    QTest::newRow("5: 2if2 over 8") << "5of31" << range(1, 8) << 2 << 2;
    QTest::newRow("5: 3if3 over 12") << "5of31" << range(20, 31) << 3 << 3;
    QTest::newRow("5: 3if4 over 11") << "5of31" << range(1, 11) << 3 << 4;
    QTest::newRow("5: 4if5 over 12") << "5of31" << range(1, 12) << 4 << 5;
    QTest::newRow("5: 4if4 over 11") << "5of31" << range(1, 11) << 4 << 4;
    QTest::newRow("5: 2if2 over 21") << "5of31" << range(1, 21) << 2 << 2;
    // Every guarantee with 2 <= t <= m <= 7, 21 rows.
    for (int t = 2; t <= 7; ++t)
        for (int m = t; m <= 7; ++m)
            QTest::addRow("7: %dif%d over 10 scattered", t, m) << "7of37" << scattered7 << t << m;
    QTest::newRow("7: 3if3 over 12") << "7of37" << range(26, 37) << 3 << 3;
    QTest::newRow("7: 2if2 over 12") << "7of37" << range(1, 12) << 2 << 2;
    QTest::newRow("7: 4if4 over 11") << "7of37" << range(1, 11) << 4 << 4;
    QTest::newRow("7: 5if7 over 12") << "7of37" << range(1, 12) << 5 << 7;
    QTest::newRow("7: 5if6 over 11") << "7of37" << range(1, 11) << 5 << 6;
    QTest::newRow("7: 3if7 over 12") << "7of37" << range(1, 12) << 3 << 7;
    QTest::newRow("7: 7if7 over 9") << "7of37" << range(1, 9) << 7 << 7;
}

void TestTicketSizes::wheelsKeepTheirGuarantee()
{
    QFETCH(QString, game);
    QFETCH(QList<int>, pool);
    QFETCH(int, t);
    QFETCH(int, m);
    const int k = gameOf(game).numbersPerTicket;
    const int v = int(pool.size());
    // The guarantee has to hold whatever the seed, so each row makes two wheels.
    for (quint64 seed : {1ULL, 2ULL}) {
        WheelRequest request;
        // The game sets the ticket size; without it the request would keep its default game.
        request.game = gameOf(game);
        request.pool = pool;
        request.guarantee = {t, m};
        request.seed = seed;
        request.effort = 1;
        const Wheel wheel = makeWheel(request);
        QVERIFY2(wheel.ok(), qPrintable(wheel.failure));
        QVERIFY(!wheel.tickets.empty());
        qint64 looked = 0;
        QCOMPARE(uncoveredByLoops(pool, wheel.tickets, t, m, looked), qint64(0));
        // The certificate must claim as many subsets as the loops visited, which is C(v, m), so a
        // check cut short would be noticed.
        QCOMPARE(wheel.certificate.checkedSubsets, looked);
        QCOMPARE(wheel.fullWheel, combinations(v, k));
        // In these rows m is at most k, so t = k means m = k as well, and every possible ticket
        // has to be there: 252 for 5if5 over 10 numbers.
        if (t == k)
            QCOMPARE(qint64(wheel.tickets.size()), combinations(v, k));
        QVERIFY(qint64(wheel.tickets.size()) <= wheel.fullWheel);
        QVERIFY(qint64(wheel.tickets.size()) >= wheel.certificate.lowerBound);
        for (std::size_t i = 0; i < wheel.tickets.size(); ++i) {
            const Ticket &ticket = wheel.tickets[i];
            QCOMPARE(ticket.size(), k);
            // Looks for a neighbour that is not smaller than the next number; finding none means
            // strictly ascending, so no number repeats.
            QVERIFY(std::adjacent_find(ticket.begin(), ticket.end(), std::greater_equal<int>()) ==
                    ticket.end());
            for (int n : ticket)
                QVERIFY(pool.contains(n));
            // Tickets stand in strictly ascending order, which rules out equal tickets as well.
            if (i > 0)
                QVERIFY(wheel.tickets[i - 1] < ticket);
        }
    }
}

void TestTicketSizes::fivePointDesignsAreSteinerSystems_data()
{
    QTest::addColumn<int>("index"); // in knownDesigns()
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("blocks");
    // Block counts follow from the pairs: 210 pairs of 21 points, ten to a block, make 21 blocks.
    // Likewise 300 / 10 = 30 for 25 points, and 330 / 5 = 66 for the fours of 11 points.
    QTest::newRow("S(2,5,21)") << 6 << 2 << 21 << 21;
    QTest::newRow("S(2,5,25)") << 7 << 2 << 25 << 30;
    QTest::newRow("S(4,5,11)") << 8 << 4 << 11 << 66;
}

void TestTicketSizes::fivePointDesignsAreSteinerSystems()
{
    QFETCH(int, index);
    QFETCH(int, t);
    QFETCH(int, points);
    QFETCH(int, blocks);
    const KnownDesign design = knownDesigns().at(std::size_t(index));
    QCOMPARE(design.t, t);
    QCOMPARE(design.points, points);
    // The list also holds designs with blocks of six, so a wrong index would show here.
    QCOMPARE(design.blockSize, 5);
    const std::vector<PointSet> made = design.blocks();
    QCOMPARE(int(made.size()), blocks);
    for (PointSet block : made) {
        QCOMPARE(std::popcount(block), 5);
        // Shifting out the lowest points leaves nothing if no block uses a point beyond them.
        QCOMPARE(block >> points, PointSet(0));
    }
    // Every t of the points, stepped through with index loops, lies in
    // exactly one block.
    auto at = std::vector<int>(std::size_t(t));
    for (int i = 0; i < t; ++i)
        at[std::size_t(i)] = i;
    for (;;) {
        PointSet subset = 0;
        for (int p : at)
            subset |= PointSet(1) << p;
        // A block holds the subset when the common bits are the whole subset. A count of 1 says
        // both that the subset is covered and that no second block repeats it.
        const auto holding = std::count_if(made.begin(), made.end(),
                                           [&](PointSet b) { return (b & subset) == subset; });
        QCOMPARE(holding, 1);
        int i = t - 1;
        // Steps as uncoveredByLoops does: over 21 points the pair 0 20 is followed by 1 2.
        while (i >= 0 && at[std::size_t(i)] == points - t + i)
            --i;
        if (i < 0)
            break;
        ++at[std::size_t(i)];
        for (int j = i + 1; j < t; ++j)
            at[std::size_t(j)] = at[std::size_t(j - 1)] + 1;
    }
}

void TestTicketSizes::wheelsOfFiveReachTheDesigns_data()
{
    QTest::addColumn<QList<int>>("pool");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("tickets");
    // The pool 11 to 31 has 21 numbers but does not start at 1, so the design's points must be
    // mapped onto the pool.
    QTest::newRow("2if2 over 21") << range(11, 31) << 2 << 21;
    QTest::newRow("2if2 over 25") << range(1, 25) << 2 << 30;
    QTest::newRow("4if4 over 11") << range(1, 11) << 4 << 66;
}

void TestTicketSizes::wheelsOfFiveReachTheDesigns()
{
    QFETCH(QList<int>, pool);
    QFETCH(int, t);
    QFETCH(int, tickets);
    WheelRequest request;
    request.game = kGame5of31;
    request.pool = pool;
    request.guarantee = {t, t};
    const Wheel wheel = makeWheel(request);
    QVERIFY2(wheel.ok(), qPrintable(wheel.failure));
    // One ticket more than the design has would still keep the guarantee but fail here.
    QCOMPARE(int(wheel.tickets.size()), tickets);
    QCOMPARE(wheel.certificate.bestKnown.value_or(-1), qint64(tickets));
    // A wheel as small as its lower bound cannot be made smaller, so the three equal numbers show
    // that the size is least.
    QCOMPARE(wheel.certificate.lowerBound, qint64(tickets));
    qint64 looked = 0;
    QCOMPARE(uncoveredByLoops(pool, wheel.tickets, t, t, looked), qint64(0));
}

void TestTicketSizes::pointExtensions_data()
{
    QTest::addColumn<QList<int>>("pool");
    QTest::addColumn<int>("tickets");
    // S(3,6,22) with the plane of order four and a point, 77 + 21 + 6; S(3,6,26)
    // with the affine plane of order five and a point, 130 + 30 + 7: the
    // covering tables' exact sizes, and Schönheim's bounds.
    QTest::newRow("3if3 over 23") << range(21, 43) << 104;
    // The bound worked from the inside out: ceil(25/4) = 7, ceil(26/5 * 7) = 37, ceil(27/6 * 37) =
    // 167. For 23 numbers the steps give 6, 27 and 104.
    QTest::newRow("3if3 over 27") << range(1, 27) << 167;
}

void TestTicketSizes::pointExtensions()
{
    QFETCH(QList<int>, pool);
    QFETCH(int, tickets);
    // No game is set, so the default one applies, with six numbers to a ticket.
    WheelRequest request;
    request.pool = pool;
    request.guarantee = {3, 3};
    const Wheel wheel = makeWheel(request);
    QVERIFY2(wheel.ok(), qPrintable(wheel.failure));
    QCOMPARE(int(wheel.tickets.size()), tickets);
    QCOMPARE(wheel.certificate.bestKnown.value_or(-1), qint64(tickets));
    QCOMPARE(wheel.certificate.lowerBound, qint64(tickets));
    for (const Ticket &ticket : wheel.tickets) {
        QCOMPARE(ticket.size(), std::size_t(6));
        for (int n : ticket)
            QVERIFY(pool.contains(n));
    }
    qint64 looked = 0;
    QCOMPARE(uncoveredByLoops(pool, wheel.tickets, 3, 3, looked), qint64(0));
    // C(v, 3), 1771 for 23 numbers and 2925 for 27. This guards the checker itself: loops that
    // ended early would also report nothing uncovered. The first factor is widened, so the product
    // is formed in 64 bits.
    QCOMPARE(looked, qint64(pool.size()) * (pool.size() - 1) * (pool.size() - 2) / 6);
}

void TestTicketSizes::pairsOfFiveParts_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("tickets");
    // The lotto-design sizes L(v, 6, 6, 2) for 31 to 43 numbers.
    const int sizes[] = {7, 7, 7, 8, 9, 9, 10, 11, 11, 12, 13, 13, 14};
    // The table starts at 31 numbers, so 43 reads its thirteenth and last entry, 14.
    for (int v = 31; v <= 43; ++v)
        QTest::addRow("2if6 over %d", v) << v << sizes[v - 31];
}

void TestTicketSizes::pairsOfFiveParts()
{
    QFETCH(int, v);
    QFETCH(int, tickets);
    WheelRequest request;
    // Counting from 44 - v gives exactly v numbers: 13 to 43 for v = 31.
    request.pool = range(44 - v, 43); // the highest numbers
    request.guarantee = {2, 6};
    const Wheel wheel = makeWheel(request);
    QVERIFY2(wheel.ok(), qPrintable(wheel.failure));
    QCOMPARE(int(wheel.tickets.size()), tickets);
    // The size made must equal the best known one, so a wheel of one ticket more fails even though
    // its guarantee holds.
    QCOMPARE(wheel.certificate.bestKnown.value_or(-1), qint64(tickets));
    // Runs before setsApartByLoops, which looks up each ticket number in the pool and needs to
    // find it there.
    for (const Ticket &ticket : wheel.tickets) {
        QCOMPARE(ticket.size(), std::size_t(6));
        QVERIFY(std::adjacent_find(ticket.begin(), ticket.end(), std::greater_equal<int>()) ==
                ticket.end());
        for (int n : ticket)
            QVERIFY(request.pool.contains(n));
    }
    // Six numbers with no two on a common ticket are just the draws that break 2if6, so none may
    // be found.
    QCOMPARE(setsApartByLoops(request.pool, wheel.tickets, 6), qint64(0));
    // The checker finds the six numbers a ticket fewer leaves apart.
    std::vector<Ticket> fewer = wheel.tickets;
    // If the sizes in the table are least, no wheel with one ticket fewer can keep the guarantee.
    // The checker must therefore find a gap now, which shows that its zero above was not empty of
    // meaning.
    fewer.pop_back();
    QVERIFY(setsApartByLoops(request.pool, fewer, 6) > 0);
}

// Starts the tests with a core application object and no graphical one, so no display is needed.
QTEST_GUILESS_MAIN(TestTicketSizes)
#include "tst_ticketsizes.moc"
