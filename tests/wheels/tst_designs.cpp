#include "wheels/bounds.h"
#include "wheels/designs.h"
#include "wheels/orbitcover.h"
#include "wheels/partition.h"
#include "wheels/verify.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace kz::wheels;

namespace {

// The tickets of blocks over the points 0 to 42, point p standing for p + 1.
std::vector<Ticket> ticketsOf(const std::vector<PointSet> &blocks)
{
    return kz::wheels::ticketsOf(blocks, firstNumbers(43));
}

// How many blocks hold each t-subset of the n points, counted block by block:
// a Steiner system has every count 1.
std::map<PointSet, int> subsetCounts(const std::vector<PointSet> &blocks, int t)
{
    std::map<PointSet, int> counts;
    for (PointSet block : blocks)
        forEachSubset(block, t, [&](PointSet s) { ++counts[s]; });
    return counts;
}

// Whether every block has six points, all among the first v.
bool sixPointsWithin(const std::vector<PointSet> &blocks, int v)
{
    return std::all_of(blocks.begin(), blocks.end(), [v](PointSet block) {
        return pointCount(block) == 6 && (block & ~lowPoints(v)) == 0;
    });
}

} // namespace

class TestDesigns : public QObject
{
    Q_OBJECT

private slots:
    void areSteinerSystems_data();
    void areSteinerSystems();
    void restrictionKeepsTheCovering_data();
    void restrictionKeepsTheCovering();
    void restrictionMendsAndDrops();
    void transversalCoveringCoversEveryPairOnce();
    void quadruplePairDesignHoldsEveryPairOnce();
    void twoPointExtensionCoversTheTriples();
    void pairCoveringsByFour_data();
    void pairCoveringsByFour();
    void icosahedralCoveringIsWholeOrbits();
    void orbitCoveringsAreLeast_data();
    void orbitCoveringsAreLeast();
    void groupsAreWhole();
    void designStarts_data();
    void designStarts();
    void partitionWheels_data();
    void partitionWheels();
};

void TestDesigns::areSteinerSystems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("blocks");
    QTest::newRow("S(2,6,31)") << 0 << 2 << 31 << 31;
    QTest::newRow("S(3,6,22)") << 2 << 3 << 22 << 77;
    QTest::newRow("S(3,6,26)") << 3 << 3 << 26 << 130;
    QTest::newRow("S(5,6,12)") << 4 << 5 << 12 << 132;
}

void TestDesigns::areSteinerSystems()
{
    QFETCH(int, index);
    QFETCH(int, t);
    QFETCH(int, points);
    QFETCH(int, blocks);
    const KnownDesign design = knownDesigns().at(std::size_t(index));
    QCOMPARE(design.t, t);
    QCOMPARE(design.points, points);
    const std::vector<PointSet> made = design.blocks();
    QCOMPARE(int(made.size()), blocks);
    QVERIFY(sixPointsWithin(made, points));
    const std::map<PointSet, int> counts = subsetCounts(made, t);
    QCOMPARE(qint64(counts.size()), choose(points, t));
    for (const auto &[subset, count] : counts)
        QCOMPARE(count, 1);
    QCOMPARE(uncoveredSubsets(firstNumbers(points), ticketsOf(made), {t, t}), qint64(0));
}

void TestDesigns::restrictionKeepsTheCovering_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("blocks");
    // Deleting a point of S(3, 6, 26) keeps all 130 blocks, 30 of them mended.
    QTest::newRow("S(3,6,26) to 25") << 3 << 25 << 130;
    QTest::newRow("S(3,6,26) to 20") << 3 << 20 << -1;
    QTest::newRow("S(2,6,31) to 30") << 0 << 30 << 31;
    QTest::newRow("S(2,6,31) to 19") << 0 << 19 << -1;
    QTest::newRow("S(3,6,22) to 21") << 2 << 21 << 77;
    QTest::newRow("S(5,6,12) to 11") << 4 << 11 << 132;
    QTest::newRow("pairs of 43 to 43") << 1 << 43 << 67;
    QTest::newRow("pairs of 43 to 38") << 1 << 38 << -1;
}

void TestDesigns::restrictionKeepsTheCovering()
{
    QFETCH(int, index);
    QFETCH(int, v);
    QFETCH(int, blocks);
    const KnownDesign design = knownDesigns().at(std::size_t(index));
    const std::vector<PointSet> made =
            restrictedDesign(design.blocks(), v, design.blockSize, design.t);
    if (blocks >= 0)
        QCOMPARE(int(made.size()), blocks);
    QVERIFY(sixPointsWithin(made, v));
    QCOMPARE(uncoveredSubsets(firstNumbers(v), ticketsOf(made), {design.t, design.t}), qint64(0));
}

void TestDesigns::restrictionMendsAndDrops()
{
    // Over 8 points and t = 2: the block with one point left goes, the short
    // one is mended with the lowest points it lacks, a repeat is kept once.
    const PointSet a = 0b111111;                                 // 0 to 5, whole
    const PointSet b = (PointSet(1) << 7) | (PointSet(1) << 20); // one point left
    const PointSet c = (PointSet(1) << 6) | (PointSet(1) << 7) | (PointSet(1) << 30);
    const std::vector<PointSet> made = restrictedDesign({a, b, c, a}, 8, 6, 2);
    const std::vector<PointSet> expected{a, 0b11001111};
    QCOMPARE(std::set<PointSet>(made.begin(), made.end()),
             std::set<PointSet>(expected.begin(), expected.end()));
    QCOMPARE(made.size(), std::size_t(2));
}

void TestDesigns::transversalCoveringCoversEveryPairOnce()
{
    // Pairs of different groups lie on one line each; pairs within a group
    // (with point 42) on one to three of the group's three blocks.
    const KnownDesign design = knownDesigns().at(1);
    QCOMPARE(design.points, 43);
    const std::vector<PointSet> made = design.blocks();
    QCOMPARE(made.size(), std::size_t(67));
    const std::map<PointSet, int> counts = subsetCounts(made, 2);
    QCOMPARE(qint64(counts.size()), choose(43, 2));
    for (const auto &[pair, count] : counts) {
        const int a = std::countr_zero(pair);
        const int b = 63 - std::countl_zero(pair);
        const bool across = b != 42 && a / 7 != b / 7;
        QVERIFY(across ? count == 1 : count >= 1 && count <= 3);
    }
}

void TestDesigns::quadruplePairDesignHoldsEveryPairOnce()
{
    const std::vector<PointSet> made = quadruplePairDesign();
    QCOMPARE(made.size(), std::size_t(50));
    for (PointSet block : made) {
        QCOMPARE(pointCount(block), 4);
        QCOMPARE(block & ~lowPoints(25), PointSet(0));
    }
    const std::map<PointSet, int> counts = subsetCounts(made, 2);
    QCOMPARE(counts.size(), std::size_t(300)); // C(25, 2)
    for (const auto &[pair, count] : counts)
        QCOMPARE(count, 1);
}

void TestDesigns::twoPointExtensionCoversTheTriples()
{
    // S(3, 6, 26) and the pairs of 26 points by 50 + 9 blocks of four, each
    // with the points 26 and 27: 189 tickets for 28 numbers.
    const std::vector<PointSet> made = twoPointExtension(28, inversivePlaneOfOrderFive());
    QCOMPARE(made.size(), std::size_t(189));
    QVERIFY(sixPointsWithin(made, 28));
    QCOMPARE(qint64(subsetCounts(made, 3).size()), qint64(3276)); // C(28, 3)
    // Nothing to add the two points to beyond 26 others.
    QVERIFY(twoPointExtension(29, inversivePlaneOfOrderFive()).empty());
    QVERIFY(twoPointExtension(28, {}).empty());
}

void TestDesigns::pairCoveringsByFour_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("blocks"); // 0: none at hand
    QTest::newRow("S(2,4,25)") << 25 << 50;
    QTest::newRow("S(2,4,25) and a point") << 26 << 59;
    QTest::newRow("22, kept as its blocks") << 22 << 40;
    QTest::newRow("27") << 27 << 0;
}

void TestDesigns::pairCoveringsByFour()
{
    QFETCH(int, n);
    QFETCH(int, blocks);
    const std::vector<PointSet> made = pairCoveringByFour(n);
    QCOMPARE(int(made.size()), blocks);
    if (blocks == 0)
        return;
    for (PointSet block : made) {
        QCOMPARE(pointCount(block), 4);
        QCOMPARE(block & ~lowPoints(n), PointSet(0));
    }
    QCOMPARE(qint64(subsetCounts(made, 2).size()), choose(n, 2));
}

void TestDesigns::icosahedralCoveringIsWholeOrbits()
{
    // Below the 71 blocks published for the triples of 20 points: every
    // triple covered, and the blocks mapped onto themselves by the maps that
    // generate A5 inside PSL(2, 19) (checked here on the blocks, not trusted
    // from the construction).
    const KnownDesign design = knownDesigns().at(5);
    QCOMPARE(design.t, 3);
    QCOMPARE(design.points, 20);
    const std::vector<PointSet> made = design.blocks();
    QCOMPARE(made.size(), std::size_t(70));
    const std::set<PointSet> blocks(made.begin(), made.end());
    QCOMPARE(blocks.size(), made.size());
    QVERIFY(sixPointsWithin(made, 20));
    QCOMPARE(qint64(subsetCounts(made, 3).size()), choose(20, 3));
    QCOMPARE(uncoveredSubsets(firstNumbers(20), ticketsOf(made), {3, 3}), qint64(0));
    // Some map of the line that keeps the blocks and is not the identity.
    int keeping = 0;
    for (int a = 1; a < 19; ++a)
        for (int b = 0; b < 19; ++b) {
            // x -> a x + b, infinity fixed.
            PointMap map(20);
            for (int x = 0; x < 19; ++x)
                map[std::size_t(x)] = (a * x + b) % 19;
            map[19] = 19;
            bool keeps = true;
            for (PointSet block : made)
                keeps = keeps && blocks.count(mapped(block, map));
            keeping += keeps;
        }
    // A5 meets the maps fixing infinity in a group of order 3 (the
    // stabiliser of a point of the 20), whatever the conjugate found.
    QCOMPARE(keeping, 3);
}

void TestDesigns::orbitCoveringsAreLeast_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("turn"); // 0: the identity alone
    QTest::addColumn<int>("blocks");
    // Without symmetry the search is exact: the pairs of 7 or 8 points need 3
    // blocks (whose missing points are disjoint), the triples of 8 points 4
    // (their missing pairs a perfect matching).
    QTest::newRow("pairs of 7, no symmetry") << 7 << 2 << 0 << 3;
    QTest::newRow("pairs of 8, no symmetry") << 8 << 2 << 0 << 3;
    QTest::newRow("triples of 8, no symmetry") << 8 << 3 << 0 << 4;
    // A turn of all 7 points: every orbit has 7 blocks.
    QTest::newRow("pairs of 7, turned") << 7 << 2 << 7 << 7;
    // A turn of 6 of 8 points: the perfect matching of opposite points and
    // the two fixed ones is an orbit of three blocks and a fixed block.
    QTest::newRow("triples of 8, 6 turned") << 8 << 3 << 6 << 4;
}

void TestDesigns::orbitCoveringsAreLeast()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, turn);
    QFETCH(int, blocks);
    PointMap map(std::size_t(v), 0);
    for (int p = 0; p < v; ++p)
        map[std::size_t(p)] = p < turn ? (p + 1) % turn : p;
    const std::vector<PointMap> group = groupElements({map}, 100);
    QCOMPARE(int(group.size()), std::max(turn, 1));
    const std::vector<PointSet> made = orbitCovering(v, 6, t, group, 1'000'000);
    QCOMPARE(int(made.size()), blocks);
    const std::set<PointSet> kept(made.begin(), made.end());
    QVERIFY(sixPointsWithin(made, v));
    for (PointSet block : made)
        QVERIFY(kept.count(mapped(block, map)));
    QCOMPARE(uncoveredSubsets(firstNumbers(v), ticketsOf(made), {t, t}), qint64(0));
}

void TestDesigns::groupsAreWhole()
{
    // x -> x + 1 and x -> -x on 5 points: the dihedral group of order 10.
    const PointMap turn{1, 2, 3, 4, 0};
    const PointMap flip{0, 4, 3, 2, 1};
    const std::vector<PointMap> group = groupElements({turn, flip}, 100);
    QCOMPARE(group.size(), std::size_t(10));
    QCOMPARE(group.front(), (PointMap{0, 1, 2, 3, 4}));
    QCOMPARE(std::set<PointMap>(group.begin(), group.end()).size(), std::size_t(10));
    // Too large for the limit: none.
    QVERIFY(groupElements({turn, flip}, 9).empty());
    QVERIFY(groupElements({}, 9).empty());
}

void TestDesigns::designStarts_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("size");
    QTest::newRow("3if3 22") << 22 << 3 << 3 << 77;
    QTest::newRow("3if3 20") << 20 << 3 << 3 << 70;
    QTest::newRow("3if4 20") << 20 << 3 << 4 << 70;
    QTest::newRow("3if3 26") << 26 << 3 << 3 << 130;
    QTest::newRow("3if3 25") << 25 << 3 << 3 << 130;
    QTest::newRow("3if4 26") << 26 << 3 << 4 << 130;
    QTest::newRow("5if5 12") << 12 << 5 << 5 << 132;
    QTest::newRow("2if2 30") << 30 << 2 << 2 << 31;
    QTest::newRow("2if2 31") << 31 << 2 << 2 << 31;
    QTest::newRow("2if2 43") << 43 << 2 << 2 << 67;
    // No design of 27 points or more: S(3,6,26) extended by a point.
    QTest::newRow("3if3 27") << 27 << 3 << 3 << 167;
    QTest::newRow("3if3 23, S(3,6,22) extended") << 23 << 3 << 3 << 104;
    // S(3, 6, 22) extended by two points, the pairs of its 22 by 40 blocks of
    // four: 117 where 116 is the best known.
    QTest::newRow("3if3 24, S(3,6,22) extended by two") << 24 << 3 << 3 << 117;
    // S(3, 6, 26) extended by two points: 189 where 185 is the best known.
    QTest::newRow("3if3 28") << 28 << 3 << 3 << 189;
    QTest::newRow("3if3 29") << 29 << 3 << 3 << 0;
    QTest::newRow("4if4 12") << 12 << 4 << 4 << 0;
}

void TestDesigns::designStarts()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(int, size);
    const std::vector<PointSet> start = designStart(v, 6, {t, m});
    QCOMPARE(int(start.size()), size);
    if (size > 0)
        QCOMPARE(uncoveredSubsets(firstNumbers(v), ticketsOf(start), {t, m}), qint64(0));
}

void TestDesigns::partitionWheels_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("most"); // 0: no wheel, a single part only
    // Two halves of six, one ticket each: five numbers drawn put three into
    // one half. Two tickets is the fewest possible.
    QTest::newRow("3if5 12") << 12 << 3 << 5 << 2;
    QTest::newRow("3if6 12") << 12 << 3 << 6 << 2;
    // Two parts of seven, three tickets each (each leaves out one number, three
    // different ones).
    QTest::newRow("2if3 14") << 14 << 2 << 3 << 6;
    // Three parts of seven, or two of eleven and ten.
    QTest::newRow("2if4 21") << 21 << 2 << 4 << 9;
    // Parts of unequal size, the larger one first, each part's wheel from a
    // design: S(3,6,22) and the same restricted to 21 numbers.
    QTest::newRow("3if6 43") << 43 << 3 << 6 << 154;
    // Parts of seven and six: four tickets (each leaving out another number)
    // and the part of six as a single ticket.
    QTest::newRow("3if5 13") << 13 << 3 << 5 << 5;
    // Parts of two and one number down to the halves: the filled-up tickets
    // of the small parts coincide; the halves give two.
    QTest::newRow("2if6 7") << 7 << 2 << 6 << 2;
    QTest::newRow("3if4 15") << 15 << 3 << 4 << 0;
    QTest::newRow("4if6 20") << 20 << 4 << 6 << 0;
    QTest::newRow("3if3 20") << 20 << 3 << 3 << 0;
}

void TestDesigns::partitionWheels()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(int, most);
    const Guarantee g{t, m};
    const std::vector<PointSet> wheel = partitionWheel(v, 6, g, 1, 200'000);
    if (most == 0) {
        QVERIFY(wheel.empty());
        return;
    }
    QVERIFY(!wheel.empty());
    QVERIFY(int(wheel.size()) <= most);
    QVERIFY(qint64(wheel.size()) >= wheelLowerBound(v, 6, g));
    for (PointSet ticket : wheel) {
        QCOMPARE(pointCount(ticket), 6);
        QCOMPARE(ticket & ~lowPoints(v), PointSet(0));
    }
    QCOMPARE(std::set<PointSet>(wheel.begin(), wheel.end()).size(), wheel.size());
    QCOMPARE(uncoveredSubsets(firstNumbers(v), ticketsOf(wheel), g), qint64(0));
}

QTEST_APPLESS_MAIN(TestDesigns)
#include "tst_designs.moc"
