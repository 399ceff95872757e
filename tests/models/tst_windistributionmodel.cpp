#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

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
    FormFixture f;
    f.history(draws);
    f.form.MnuWinDistribution_Click();
    const WinDistribution &d = f.form.winDistribution.last;
    QVERIFY(d.done);
    QVERIFY(d.reachable);
    QCOMPARE(d.maxn, int(draws.size()));
    QCOMPARE(countsOf(d.rows), counts);
    QCOMPARE(qint64(d.total(d.rows, false)), choose(43, 6));
    QVERIFY(f.fake.boxes.isEmpty());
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
