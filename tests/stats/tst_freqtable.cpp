// The frequency table, the best 25 and the start numbers of a game other than
// six of 43: only its own numbers have entries.
#include "actions/best25.h"
#include "history/drawhistory.h"
#include "stats/freqtable.h"
#include "stats/numberchart.h"
#include "testutil.h"

#include <QtTest>

#include <algorithm>

using namespace kz;

namespace {

// Five of 31: 1 and 2 in three draws, 3 and the bonus 31 in two, 4 to 14, 29
// and 30 in one; 32 of the last draw is no number of the game.
DrawHistory fiveOf31History()
{
    return DrawHistory::fromLines({QStringLiteral("head"), combo({1, 2, 3, 4, 5, 31}),
                                   combo({1, 2, 3, 30, 29, 6}), combo({1, 2, 7, 8, 9, 31}),
                                   combo({32, 10, 11, 12, 13, 14})},
                                  kGame5of31);
}

} // namespace

class TestFreqTableOfGames : public QObject
{
    Q_OBJECT
private slots:
    void countsOnlyTheGamesNumbers();
    void sortsTheGamesNumbers();
    void bestOfFiveOf31();
    void startsOfFiveOf31();
};

void TestFreqTableOfGames::countsOnlyTheGamesNumbers()
{
    FreqTable table;
    freqCount(table, fiveOf31History());
    QCOMPARE(table.numbers, 31);
    const int want[32] = {0, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2};
    for (int n = 1; n <= 31; ++n) {
        QCOMPARE(table.v[0][n], n);
        QCOMPARE(table.v[1][n], want[n]);
        QCOMPARE(table.v[2][n], want[n]); // every draw is among the last 20 and 10
        QCOMPARE(table.v[3][n], want[n]);
    }
    for (int i = 32; i <= kMaxHighestNumber; ++i) {
        for (const auto &row : table.v)
            QCOMPARE(row[i], 0);
    }
}

void TestFreqTableOfGames::sortsTheGamesNumbers()
{
    FreqTable table;
    freqCount(table, fiveOf31History());
    freqSort(table, 1);
    QList<int> numbers;
    for (int i = 1; i <= 31; ++i) {
        numbers << table.v[0][i];
        if (i > 1)
            QVERIFY(table.v[1][i - 1] >= table.v[1][i]);
    }
    QCOMPARE(QSet<int>(numbers.begin(), numbers.end()).size(), 31);
    QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
    QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 31);
    QCOMPARE(QSet<int>({table.v[0][1], table.v[0][2]}), QSet<int>({1, 2}));
    QCOMPARE(QSet<int>({table.v[0][3], table.v[0][4]}), QSet<int>({3, 31}));
    QCOMPARE(table.v[0][32], 0);
}

void TestFreqTableOfGames::bestOfFiveOf31()
{
    const QList<NumberCount> best = best25(fiveOf31History(), 0);
    QCOMPARE(best.size(), 25);
    int total = 0;
    for (const NumberCount &n : best) {
        QVERIFY(n.number >= 1 && n.number <= 31);
        total += n.count;
    }
    // Every count of the history: 3 + 3 + 2 + 2 and 13 ones.
    QCOMPARE(total, 23);
    QCOMPARE(best[0].count, 3);
    QCOMPARE(best[2].count, 2);
    QCOMPARE(best[4].count, 1);
    const NumberChart chart = numberChart(fiveOf31History());
    QCOMPARE(chart.counts[0][31], 2);
    QCOMPARE(chart.counts[0][size_t(kMaxHighestNumber)], 0);
    QCOMPARE(chart.since[31], 1); // last in draw 3 of 4
    QCOMPARE(chart.since[14], 0);
    QCOMPARE(chart.since[20], NumberChart::Never);
    QCOMPARE(chart.since[32], NumberChart::Never);
}

void TestFreqTableOfGames::startsOfFiveOf31()
{
    StartTable table;
    countStarts(table, fiveOf31History());
    // Three draws start with 1; the one starting with 32 is not counted.
    QCOMPARE(table.number[1], 1);
    QCOMPARE(table.count[1], 3);
    for (int i = 2; i <= 31; ++i) {
        QCOMPARE(table.number[i], i);
        QCOMPARE(table.count[i], 0);
    }
    QCOMPARE(table.number[32], 0);
}

QTEST_GUILESS_MAIN(TestFreqTableOfGames)
#include "tst_freqtable.moc"
