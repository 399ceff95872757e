#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"
#include "models/windistributionmodel.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

namespace {

// C(n, k) for the small counts below, worked out apart from the program's tables.
qint64 choose(int n, int k)
{
    qint64 c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// How many of the combinations share three or more numbers with one draw of six.
qint64 sharingThreeOrMore()
{
    qint64 ways = 0;
    for (int k = 3; k <= 6; ++k)
        ways += choose(6, k) * choose(37, 6 - k);
    return ways;
}

using Counts = QMap<quint32, qint64>;

Counts countsOf(const std::vector<WinDistribution::Row> &rows)
{
    Counts out;
    for (const WinDistribution::Row &row : rows)
        out[row.wins] = row.combinations;
    return out;
}

} // namespace

// The win-count distribution (当選回数分布) as the analysis menu counts it.
class TestWinDistributionModel : public QObject
{
    Q_OBJECT
private slots:
    void countsEveryCombination_data();
    void countsEveryCombination();
    void weakStartsComeFromTheStartTableGiven();
    void takesTheDistributionCountedBeforehand();
    void commandCountsTheHistoryFile();
    void unreadableHistoryKeepsTheLastCount();
};

void TestWinDistributionModel::countsEveryCombination_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<Counts>("counts");
    const qint64 all = choose(43, 6);
    const qint64 one = sharingThreeOrMore();
    // Two draws without a number in common: a combination wins in both only
    // with three numbers of each.
    const qint64 both = choose(6, 3) * choose(6, 3);
    QTest::newRow("one draw") << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")}
                              << Counts{{0, all - one}, {1, one}};
    QTest::newRow("two draws apart")
            << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"),
                           QStringLiteral("11,12,13,14,15,16,17")}
            << Counts{{0, all - 2 * one + both}, {1, 2 * one - 2 * both}, {2, both}};
    QTest::newRow("the same draw twice") << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"),
                                                        QStringLiteral(" 1, 2, 3, 4, 5, 6, 8")}
                                         << Counts{{0, all - one}, {2, one}};
}

void TestWinDistributionModel::countsEveryCombination()
{
    QFETCH(QStringList, draws);
    QFETCH(Counts, counts);
    WinDistributionModel model;
    const WinDistribution &d = model.run(historyOf(draws), std::nullopt);
    QCOMPARE(&d, &model.last);
    QVERIFY(d.done);
    QVERIFY(d.reachable);
    QCOMPARE(d.maxn, int(draws.size()));
    QCOMPARE(countsOf(d.rows), counts);
    QCOMPARE(qint64(d.total(d.rows, false)), choose(43, 6));
}

// Weak random's start numbers are those of the start-number table given, and
// those counted from the history without one.
void TestWinDistributionModel::weakStartsComeFromTheStartTableGiven()
{
    const DrawHistory history = historyOf({QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")});
    StartTable table;
    for (int e = 1; e <= 10; ++e)
        table.number[e] = 43 - e;
    WinDistributionModel model;
    model.run(history, table);
    QCOMPARE(model.last.weakStarts, (std::vector<int>{42, 41, 40, 39, 38, 37, 36, 35, 34, 33}));
    StartTable counted;
    countStarts(counted, history);
    model.run(history, std::nullopt);
    QCOMPARE(model.last.weakStarts.front(), counted.number[1]);
    QVERIFY(model.last.weakStarts != std::vector<int>({42, 41, 40, 39, 38, 37, 36, 35, 34, 33}));
}

// A distribution counted beforehand from the same reading is taken as it is.
void TestWinDistributionModel::takesTheDistributionCountedBeforehand()
{
    const DrawHistory one = historyOf({QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")});
    const DrawHistory two = historyOf(
            {QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"), QStringLiteral("11,12,13,14,15,16,17")});
    WinDistributionModel model;
    model.run(one, std::nullopt, countWinDistribution(two, std::nullopt));
    QCOMPARE(model.last.maxn, 2);
    QCOMPARE(countsOf(model.last.rows), countsOf(countWinDistribution(two, std::nullopt).rows));
}

// The command of the main window's model: the history it reads, and the
// count it keeps when the history cannot be read.
void TestWinDistributionModel::commandCountsTheHistoryFile()
{
    FormFixture f;
    f.history({QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")});
    f.form.MnuWinDistribution_Click();
    QVERIFY(f.fake.boxes.isEmpty());
    QCOMPARE(f.form.winDistribution.last.maxn, 1);
    QCOMPARE(countsOf(f.form.winDistribution.last.rows),
             (Counts{{0, choose(43, 6) - sharingThreeOrMore()}, {1, sharingThreeOrMore()}}));
}

void TestWinDistributionModel::unreadableHistoryKeepsTheLastCount()
{
    FormFixture f;
    f.history({QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")});
    f.form.MnuWinDistribution_Click();
    QVERIFY(f.form.winDistribution.last.done);
    QVERIFY(QFile::remove(f.dir.file(QStringLiteral("atarigrp.txt"))));
    f.form.MnuWinDistribution_Click();
    // The reading says why in its boxes; the distribution shown stays.
    QVERIFY(!f.fake.boxes.isEmpty());
    QVERIFY(f.form.winDistribution.last.done);
    QCOMPARE(f.form.winDistribution.last.maxn, 1);
}

QTEST_GUILESS_MAIN(TestWinDistributionModel)
#include "tst_windistributionmodel.moc"
