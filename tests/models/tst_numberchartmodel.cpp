#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"
#include "models/numberchartmodel.h"
#include "stats/numberchart.h"

#include <QtTest>

using namespace kz;

namespace {

// A heading with number texts in it: the heading is no draw, and its numbers
// never count.
const QString kNumberedHeading = QStringLiteral("heading 1, 2, 3, 4, 5, 6, 7");

using Since = QList<QPair<int, int>>; // number, draws since its last appearance

// A history of k draws made from a simple rule, so that counts differ.
QStringList madeDraws(int k)
{
    QStringList draws;
    for (int j = 0; j < k; ++j) {
        const int a = j % 37 + 1;
        draws << drawText({a, a + 1, a + 3, a + 4, a + 5, a + 6}, (j * 7) % 43 + 1);
    }
    return draws;
}

// How often number text n occurs in the draws above 'after', counted here by
// plain substring searches.
int countedByText(const QStringList &draws, int n, int after)
{
    int count = 0;
    for (int j = after; j < draws.size(); ++j)
        count += draws[j].contains(numberText(n)) ? 1 : 0;
    return count;
}

} // namespace

class TestNumberChart : public QObject
{
    Q_OBJECT
private slots:
    void drawsSinceLastAppearance_data();
    void drawsSinceLastAppearance();
    void chartTakesCountsByNumber();
    void chartTakesEachWindowsBest25();
    void countsAreThePanelsCounts_data();
    void countsAreThePanelsCounts();
    void best25IsWhatThePanelListsAfterACount_data();
    void best25IsWhatThePanelListsAfterACount();
    void modelCountsOrTakesTheChartCountedBeforehand();
    void commandLeavesThePanelsTable();
    void unreadableHistoryKeepsTheLastChart();
};

void TestNumberChart::drawsSinceLastAppearance_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<Since>("expected");
    const QString a = drawText({1, 8, 13, 25, 30, 41}, 22);
    const QString b = drawText({2, 8, 14, 26, 31, 42}, 23);
    const QString c = drawText({3, 9, 15, 27, 32, 43}, 1);
    QTest::newRow("heading only") << QStringList{} << Since{{1, -1}, {43, -1}};
    QTest::newRow("one draw") << QStringList{a} << Since{{1, 0}, {22, 0}, {2, -1}};
    QTest::newRow("newest is zero, older counts back")
            << QStringList{a, b, c}
            << Since{{1, 0}, {3, 0}, {8, 1}, {2, 1}, {13, 2}, {22, 2}, {23, 1}, {4, -1}};
    // Appearances are found as the count finds them: anywhere in the draw text.
    QTest::newRow("bonus counts") << QStringList{a, QStringLiteral("bad text 7, 8")}
                                  << Since{{7, 0}, {8, 0}, {1, 1}, {13, 1}};
    QTest::newRow("empty draw") << QStringList{a, QString()} << Since{{1, 1}, {41, 1}, {2, -1}};
    // "11 12" holds " 1" too, and the count finds it there.
    QTest::newRow("appearance made by a spaced separator")
            << QStringList{QStringLiteral("10,20,30,40,41,42, 5"), QStringLiteral("11 12")}
            << Since{{5, 1}, {12, 0}, {11, 0}, {1, 0}, {2, -1}};
}

void TestNumberChart::drawsSinceLastAppearance()
{
    QFETCH(QStringList, draws);
    QFETCH(Since, expected);
    const std::array<int, 44> since = drawsSinceLast(historyOf(draws, kNumberedHeading));
    for (const auto &[n, k] : expected)
        QCOMPARE(since[size_t(n)], k);
    QCOMPARE(NumberChart::Never, -1);
    QCOMPARE(drawsSinceLast(DrawHistory())[1], NumberChart::Never);
}

void TestNumberChart::chartTakesCountsByNumber()
{
    // A table whose entries stand in some other order than ascending.
    FreqTable counted;
    for (int i = 1; i <= 43; ++i) {
        const int n = 44 - i;
        counted.v[0][i] = n;
        counted.v[1][i] = 100 + n;
        counted.v[2][i] = 50 + n;
        counted.v[3][i] = n % 5;
    }
    const FreqTable sorted[3] = {counted, counted, counted};
    const DrawHistory history = historyOf({drawText({1, 2, 3, 4, 5, 6}, 7)}, kNumberedHeading);
    const NumberChart chart = makeNumberChart(history, counted, sorted);
    QVERIFY(chart.done);
    QCOMPARE(chart.maxn, 1);
    for (int n = 1; n <= 43; ++n) {
        QCOMPARE(chart.counts[0][size_t(n)], 100 + n);
        QCOMPARE(chart.counts[1][size_t(n)], 50 + n);
        QCOMPARE(chart.counts[2][size_t(n)], n % 5);
    }
    QCOMPARE(chart.maxCount(0), 143);
    QCOMPARE(chart.maxCount(1), 93);
    QCOMPARE(chart.maxCount(2), 4);
    QCOMPARE(chart.since[7], 0);
    QCOMPARE(chart.since[8], NumberChart::Never);
}

void TestNumberChart::chartTakesEachWindowsBest25()
{
    FreqTable counted;
    for (int i = 1; i <= 43; ++i)
        counted.v[0][i] = i;
    FreqTable sorted[3];
    for (int w = 0; w < 3; ++w) {
        // Window w's order: the numbers rotated by 10 * w.
        for (int i = 1; i <= 43; ++i)
            sorted[w].v[0][i] = (i - 1 + 10 * w) % 43 + 1;
    }
    const NumberChart chart = makeNumberChart(historyOf({}, kNumberedHeading), counted, sorted);
    QCOMPARE(chart.best[0][0], 1);
    QCOMPARE(chart.best[0][24], 25);
    QCOMPARE(chart.best[1][0], 11);
    QCOMPARE(chart.best[2][24], 45 % 43);
    QVERIFY(chart.inBest(0, 25));
    QVERIFY(!chart.inBest(0, 26));
    QVERIFY(chart.inBest(1, 35));
    QVERIFY(!chart.inBest(1, 10));
    QVERIFY(chart.inBest(2, 1)); // 21 to 43, then 1 and 2
    QVERIFY(chart.inBest(2, 2));
    QVERIFY(!chart.inBest(2, 3));
    QVERIFY(!chart.inBest(3, 1));
    QCOMPARE(chart.maxn, 0);
}

void TestNumberChart::countsAreThePanelsCounts_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::newRow("no draw") << QStringList{};
    QTest::newRow("fewer than 10") << madeDraws(7);
    QTest::newRow("between 10 and 20") << madeDraws(15);
    QTest::newRow("more than 20") << madeDraws(64);
    QTest::newRow("bonus repeats a main number, lines not well-formed")
            << (madeDraws(25) << QStringLiteral("5, 6,07, 8, 9,10, 5") << QString()
                              << QStringLiteral("11 12 13"));
}

void TestNumberChart::countsAreThePanelsCounts()
{
    QFETCH(QStringList, draws);
    const DrawHistory history = historyOf(draws, kNumberedHeading);
    const NumberChart chart = numberChart(history);
    QVERIFY(chart.done);
    QCOMPARE(chart.maxn, draws.size());

    FormFixture env;
    env.form.tdata = history;
    env.form.freqcount();
    const int maxn = int(draws.size());
    for (int i = 1; i <= 43; ++i) {
        const int n = env.form.freqtab.v[0][i];
        for (int w = 0; w < 3; ++w)
            QCOMPARE(chart.counts[size_t(w)][size_t(n)], env.form.freqtab.v[w + 1][i]);
        QCOMPARE(chart.counts[0][size_t(n)], countedByText(draws, n, 0));
        QCOMPARE(chart.counts[1][size_t(n)], countedByText(draws, n, std::max(maxn - 20, 0)));
        QCOMPARE(chart.counts[2][size_t(n)], countedByText(draws, n, std::max(maxn - 10, 0)));
    }
}

void TestNumberChart::best25IsWhatThePanelListsAfterACount_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("window");
    for (int w = 0; w < 3; ++w) {
        const QByteArray tag = QByteArray::number(w);
        QTest::newRow("many draws, window " + tag) << madeDraws(64) << w;
        QTest::newRow("ties everywhere, window " + tag) << madeDraws(3) << w;
        QTest::newRow("no draw, window " + tag) << QStringList{} << w;
    }
    QTest::newRow("only 31 counted") << QStringList{QStringLiteral("31")} << 0;
    QTest::newRow("only 5 counted") << QStringList{QStringLiteral(" 5")} << 2;
}

void TestNumberChart::best25IsWhatThePanelListsAfterACount()
{
    QFETCH(QStringList, draws);
    QFETCH(int, window);
    const DrawHistory history = historyOf(draws, kNumberedHeading);
    const NumberChart chart = numberChart(history);

    FormFixture env;
    env.form.tdata = history;
    env.form.freqcount();
    env.form.Option3_Click(window);
    int inBest = 0;
    for (int r = 0; r < 25; ++r) {
        QCOMPARE(QString::number(chart.best[size_t(window)][size_t(r)]),
                 env.form.MSFlexGrid5.textMatrix(r, 0));
    }
    for (int n = 1; n <= 43; ++n)
        inBest += chart.inBest(window, n) ? 1 : 0;
    QCOMPARE(inBest, 25);
    if (draws.isEmpty())
        QCOMPARE(chart.best[size_t(window)][24], 25); // nothing moves
    if (draws == QStringList{QStringLiteral("31")})
        QCOMPARE(chart.best[0][1], 2);
    if (draws == QStringList{QStringLiteral(" 5")})
        QCOMPARE((QList<int>{chart.best[2][0], chart.best[2][1], chart.best[2][3],
                             chart.best[2][4]}),
                 (QList<int>{5, 2, 4, 1}));
}

// The model counts the history it is given, or takes the chart counted
// beforehand from the same reading as it is.
void TestNumberChart::modelCountsOrTakesTheChartCountedBeforehand()
{
    const DrawHistory one = historyOf({drawText({1, 8, 13, 25, 30, 41}, 22)});
    const DrawHistory two =
            historyOf({drawText({1, 8, 13, 25, 30, 41}, 22), drawText({2, 8, 14, 26, 31, 42}, 23)});
    NumberChartModel model;
    QCOMPARE(model.run(one).maxn, 1);
    QCOMPARE(model.last.since[41], 0);
    QCOMPARE(model.run(one, numberChart(two)).maxn, 2);
    QCOMPARE(model.last.since[8], 0);
    QCOMPARE(model.last.since[41], 1);
    QCOMPARE(model.last.counts[0][8], 2);
}

void TestNumberChart::commandLeavesThePanelsTable()
{
    FormFixture env;
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                     drawText({2, 8, 14, 26, 31, 42}, 23)})));
    // The panel's table as some earlier clicks left it.
    for (int i = 1; i <= 43; ++i) {
        env.form.freqtab.v[0][i] = 44 - i;
        env.form.freqtab.v[1][i] = i;
        env.form.freqtab.v[2][i] = 2 * i;
        env.form.freqtab.v[3][i] = 3 * i;
    }
    const FreqTable before = env.form.freqtab;
    env.form.MnuNumberChart_Click();
    QVERIFY(env.fake.boxes.isEmpty());
    QVERIFY(env.form.numberChart.last.done);
    QCOMPARE(env.form.numberChart.last.maxn, 2);
    QCOMPARE(env.form.numberChart.last.since[8], 0);
    QCOMPARE(env.form.numberChart.last.since[22], 1);
    QCOMPARE(env.form.numberChart.last.since[43], NumberChart::Never);
    QCOMPARE(env.form.numberChart.last.counts[0][8], 2);
    QCOMPARE(env.form.numberChart.last.counts[2][41], 1);
    QCOMPARE(env.form.numberChart.last.best[0][0], 8);
    QVERIFY(std::equal(&before.v[0][0], &before.v[0][0] + 4 * 44, &env.form.freqtab.v[0][0]));
}

void TestNumberChart::unreadableHistoryKeepsTheLastChart()
{
    FormFixture env;
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22)})));
    env.form.MnuNumberChart_Click();
    QVERIFY(env.form.numberChart.last.done);
    QVERIFY(QFile::remove(path));
    env.form.MnuNumberChart_Click();
    QVERIFY(!env.fake.boxes.isEmpty()); // the reading's own messages
    QVERIFY(env.form.numberChart.last.done);
    QCOMPARE(env.form.numberChart.last.maxn, 1);
    QCOMPARE(env.form.numberChart.last.since[41], 0);
}

QTEST_GUILESS_MAIN(TestNumberChart)
#include "tst_numberchartmodel.moc"
