// The measures behind the generators: recent hits and win count by masks and
// by the win-count index must equal the text definition on any history.
#include "generatorrules.h"
#include "testutil.h"

#include "generators/measures.h"
#include "generators/subsetcounts.h"
#include "generators/tenassembly.h"
#include "generators/winlimits.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <random>

using namespace kz;

namespace {

// Lines that are not well formed, each taking the text comparison.
QStringList damagedDraws()
{
    return {
            QStringLiteral(" 7, 7,17,27,37,41, 3"), // a number twice
            QStringLiteral("07,12,13,14,15,16, 1"), // "07" is no number text
            QString(),                              // an empty line
            QStringLiteral(" 3,12"),                // short
            QStringLiteral("2,12,22,32,42,43, 5"),  // shifted by one character
            QStringLiteral("12,13,14,15,16,1"),     // a one-character last piece
            QStringLiteral("ab,cd,ef,gh,ij,kl,mn"), // no numbers at all
            QStringLiteral(" 1, 2, 3,4 , 5, 6, 7"), // "4 " is no number text
    };
}

QList<Candidate> someCandidates(int count, quint64 seed)
{
    RandomSource rnd;
    rnd.seed(seed);
    QList<Candidate> out;
    for (int i = 0; i < count; ++i)
        out << randomCandidate(kGame6of43, rnd);
    return out;
}

} // namespace

class TestMeasures : public QObject
{
    Q_OBJECT

private slots:
    void measuresEqualTextDefinition_data();
    void measuresEqualTextDefinition();
    void indexCountsRepeatedAndCloseDraws();
    void keptIndexFollowsGrowingDraws();
    void countsOnThreadsAreThePlainCount();
    void candidateSettlesAscending();
    void recentHitsBound_data();
    void recentHitsBound();
    void wholeLimits_data();
    void wholeLimits();
};

void TestMeasures::measuresEqualTextDefinition_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::newRow("3 draws") << rules::randomDraws(3, 1);
    QTest::newRow("120 draws") << rules::randomDraws(120, 2);
    QTest::newRow("2000 draws") << rules::randomDraws(2000, 3);
    QStringList mixed = rules::randomDraws(150, 4);
    const QStringList bad = damagedDraws();
    for (int i = 0; i < bad.size(); ++i)
        mixed.insert(7 + 17 * i, bad[i]);
    QTest::newRow("damaged lines among draws") << mixed;
    QStringList badRecent = rules::randomDraws(60, 5);
    badRecent << bad[0] << bad[1] << bad[5];
    QTest::newRow("damaged recent draws") << badRecent;
    QTest::newRow("only damaged lines") << bad;
}

void TestMeasures::measuresEqualTextDefinition()
{
    QFETCH(QStringList, draws);
    const DrawHistory history = historyOf(draws);
    DrawMeasures scan(history);
    DrawMeasures indexed(history);
    indexed.buildWinIndex();
    QVERIFY(indexed.hasWinIndex());
    QList<Candidate> cs = someCandidates(draws.size() > 1000 ? 500 : 3000, 99);
    // Candidates that equal or nearly equal past draws reach the rare terms.
    for (int i = 0; i < draws.size() && i < 200; ++i) {
        const QList<int> n = rules::numbersOf(draws[i].left(17));
        if (n.size() == 6) {
            Candidate c;
            for (int k = 0; k < 6; ++k)
                c.n[k] = n[k];
            c.settle();
            cs << c;
            c.n[5] = c.n[5] == 43 ? 1 : 43;
            if (!((c.mask >> c.n[5]) & 1)) {
                c.settle();
                cs << c;
            }
        }
    }
    for (const Candidate &c : cs) {
        const QString text = c.text();
        const int wins = rules::winCount(draws, text);
        QCOMPARE(scan.winCount(c), wins);
        QCOMPARE(indexed.winCount(c), wins);
        QCOMPARE(winCount(history, text), wins);
        if (draws.size() >= 3) {
            QCOMPARE(scan.recentHits(c), rules::recentHits(draws, text));
            QCOMPARE(recentHits(history, text), rules::recentHits(draws, text));
        }
    }
}

void TestMeasures::indexCountsRepeatedAndCloseDraws()
{
    // The same draw many times, and draws sharing five or four numbers with it:
    // every term of the index's inclusion and exclusion is exercised.
    QStringList draws;
    for (int i = 0; i < 40; ++i)
        draws << QStringLiteral(" 3, 8,15,22,30,41, 9");
    for (int i = 0; i < 7; ++i)
        draws << QStringLiteral(" 3, 8,15,22,30,43, 9") << QStringLiteral(" 3, 8,15,22,35,43, 9")
              << QStringLiteral(" 1, 3, 8,15,36,43, 9") << QStringLiteral(" 1, 2, 4, 5, 6, 7, 9");
    const DrawHistory history = historyOf(draws);
    DrawMeasures indexed(history);
    indexed.buildWinIndex();
    for (const Candidate &c :
         {candidateOf({3, 8, 15, 22, 30, 41}), candidateOf({3, 8, 15, 22, 30, 43}),
          candidateOf({3, 8, 15, 22, 35, 43}), candidateOf({1, 3, 8, 15, 36, 43}),
          candidateOf({3, 8, 15, 20, 21, 23}), candidateOf({3, 8, 16, 20, 21, 23}),
          candidateOf({1, 2, 4, 5, 6, 7})})
        QCOMPARE(indexed.winCount(c), rules::winCount(draws, c.text()));
    QCOMPARE(indexed.winCount(candidateOf({3, 8, 15, 22, 30, 41})), 61);
    QCOMPARE(indexed.winCount(candidateOf({3, 8, 16, 20, 21, 23})), 0);
}

void TestMeasures::keptIndexFollowsGrowingDraws()
{
    // The subset counts kept from one table to the next: counted on where the
    // draws only gain some at the end (the same draw again among them), made
    // anew otherwise, and never changed under a holder of the older counts.
    std::vector<NumberMask> draws;
    for (const Candidate &c : someCandidates(300, 5))
        draws.push_back(c.mask);
    draws.insert(draws.begin() + 150, draws[149]);
    const auto same = [](const SubsetCounts &a, const SubsetCounts &b) {
        if (a.draws() != b.draws())
            return false;
        for (int k = 1; k <= 5; ++k)
            if (a.ofSize(k) != b.ofSize(k))
                return false;
        return true;
    };
    std::shared_ptr<const SubsetCounts> held;
    for (size_t n : {100, 101, 140, 151, 152, 300, 120, 121}) {
        const std::vector<NumberMask> prefix(draws.begin(), draws.begin() + long(n));
        const auto kept = SubsetCounts::of(prefix, kGame6of43);
        const SubsetCounts fresh(prefix, kGame6of43);
        QVERIFY2(same(*kept, fresh), qPrintable(QString::number(n)));
        for (NumberMask d : {prefix.front(), prefix.back(), draws[149], NumberMask(0x7E)})
            QCOMPARE(kept->drawsEqualTo(d), fresh.drawsEqualTo(d));
        if (n == 140)
            held = kept;
    }
    const std::vector<NumberMask> first140(draws.begin(), draws.begin() + 140);
    QVERIFY(same(*held, SubsetCounts(first140, kGame6of43)));
    QCOMPARE(SubsetCounts::of(first140, kGame6of43), SubsetCounts::of(first140, kGame6of43));
}

void TestMeasures::countsOnThreadsAreThePlainCount()
{
    // Draws of 5 of 31 counted in parts of at least 20,000 (the smallest a
    // part of these draws can be that still splits them), and a draw that
    // recurs: the counts of every size and the draws equal to a whole set are
    // those of a plain count, on one thread or several.
    const Game &g = kGame5of31;
    std::mt19937_64 gen(23);
    std::vector<NumberMask> draws;
    for (int d = 0; d < 70001; ++d) {
        NumberMask m = 0;
        while (std::popcount(m) < g.numbersPerTicket)
            m |= NumberMask(1) << (gen() % unsigned(g.highestNumber) + 1);
        draws.push_back(d % 1000 == 7 ? draws.front() : m);
    }
    std::vector<std::uint32_t> plain[kMaxTicketNumbers];
    for (int k = 1; k < g.numbersPerTicket; ++k)
        plain[k].assign(size_t(binomialCount(g.highestNumber, k)), 0);
    for (NumberMask d : draws) {
        int n[kMaxTicketNumbers];
        NumberMask rest = d;
        for (int i = 0; i < g.numbersPerTicket; ++i, rest &= rest - 1)
            n[i] = std::countr_zero(rest);
        for (unsigned subset = 1; subset + 1 < (1u << g.numbersPerTicket); ++subset) {
            int k = 0;
            std::int64_t place = 0;
            for (int i = 0; i < g.numbersPerTicket; ++i)
                if (subset >> i & 1)
                    place += binomialCount(n[i] - 1, ++k);
            ++plain[k][size_t(place)];
        }
    }
    for (int threads : {1, 3, 8}) {
        const SubsetCounts counts(draws, g, threads, SubsetCounts::Whole::Kept, 20000);
        QCOMPARE(counts.draws(), draws.size());
        for (int k = 1; k < g.numbersPerTicket; ++k)
            QVERIFY2(counts.ofSize(k) == plain[k], qPrintable(QString::number(k)));
        QCOMPARE(counts.drawsEqualTo(draws.front()), 71);
        QCOMPARE(counts.drawsEqualTo(draws[1]),
                 int(std::count(draws.begin(), draws.end(), draws[1])));
        QCOMPARE(counts.drawsEqualTo(NumberMask(0x3E)),
                 int(std::count(draws.begin(), draws.end(), NumberMask(0x3E))));
    }
}

void TestMeasures::candidateSettlesAscending()
{
    Candidate c = candidateOf({41, 3, 17, 9, 25, 33});
    QCOMPARE(c.text(), QStringLiteral(" 3, 9,17,25,33,41"));
    QCOMPARE(c.start(), 3);
}

void TestMeasures::recentHitsBound_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bound");
    const QStringList low{QStringLiteral(" 1, 2, 3, 4, 5,20, 9"),
                          QStringLiteral(" 1, 2, 3, 6, 7,21, 9"),
                          QStringLiteral(" 2, 4, 6, 8,10,22, 9")};
    // Any six numbers: the six most frequent, 2 (three times), 1, 3, 4 and 6 (twice each), 5.
    QTest::newRow("any six") << low << 0 << 3 + 2 * 4 + 1;
    // From 20 on: 20 itself once, then 21 and 22 once each.
    QTest::newRow("start 20") << low << 20 << 3;
    QTest::newRow("start 21") << low << 21 << 2;
    QTest::newRow("start 23") << low << 23 << 0;
    QTest::newRow("start 38") << low << 38 << 0;
    QTest::newRow("start 39: none") << low << 39 << -1;
    // A damaged recent line matches by text: only pieces that can occur in a
    // combination text of numbers from the start on count.
    QTest::newRow("damaged recent line, nothing above the start")
            << QStringList{low[0], low[1], QStringLiteral(" 7, 7,17")} << 23 << 0;
    QTest::newRow("damaged recent line, a number twice")
            << QStringList{low[0], low[1], QStringLiteral("25,25,30")} << 23 << 3;
    QTest::newRow("damaged recent line, digit and comma")
            << QStringList{low[0], low[1], QStringLiteral("5,,x,,4,")} << 23 << 2;
}

void TestMeasures::recentHitsBound()
{
    QFETCH(QStringList, recent);
    QFETCH(int, start);
    QFETCH(int, bound);
    QStringList draws = rules::randomDraws(30, 8) + recent;
    const DrawMeasures m(historyOf(draws));
    QCOMPARE(m.recentHitsBound(start), bound);
    // Never below what a combination reaches.
    if (start >= 1 && start <= 38) {
        RandomSource rnd;
        rnd.seed(5);
        for (int i = 0; i < 2000; ++i)
            QVERIFY(m.recentHits(anchoredCandidate(kGame6of43, rnd, start)) <= bound);
    }
}

void TestMeasures::wholeLimits_data()
{
    QTest::addColumn<int>("maxn");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("bound");
    QTest::newRow("0") << 0 << 0 << 0 << 0;
    QTest::newRow("2") << 2 << 0 << 0 << 0;
    QTest::newRow("3") << 3 << 1 << 0 << 0;
    QTest::newRow("7") << 7 << 1 << 1 << 0;
    QTest::newRow("8") << 8 << 2 << 1 << 0;
    QTest::newRow("20") << 20 << 4 << 4 << 1;
    QTest::newRow("50") << 50 << 10 << 10 << 4;
    QTest::newRow("100") << 100 << 20 << 20 << 9;
    QTest::newRow("104") << 104 << 21 << 20 << 9;
    QTest::newRow("200") << 200 << 40 << 40 << 18;
    QTest::newRow("300") << 300 << 60 << 60 << 27;
    QTest::newRow("2000") << 2000 << 400 << 400 << 180;
}

void TestMeasures::wholeLimits()
{
    QFETCH(int, maxn);
    QFETCH(int, rounded);
    QFETCH(int, down);
    QFETCH(int, bound);
    QCOMPARE(fifthRounded(maxn), rounded);
    QCOMPARE(fifthDown(maxn), down);
    QCOMPARE(winLimitBound(maxn), bound);
}

QTEST_GUILESS_MAIN(TestMeasures)
#include "tst_measures.moc"
