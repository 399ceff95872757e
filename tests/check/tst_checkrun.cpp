// The typed run of the prize check: the texts the results show for a win, the
// reversal, and the results CSV made from it.
#include "check/checkrun.h"
#include "check/resultsfile.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

class TestCheckRun : public QObject
{
    Q_OBJECT
private slots:
    void winText_data();
    void winText();
    void checksEveryRowInDrawOrder();
    void reversalTurnsEveryRowAndBack();
    void resultTextIsTheGridsText();
};

void TestCheckRun::winText_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("tier");
    QTest::addColumn<QString>("text");
    QTest::newRow("tier 1") << 1 << 1 << QStringLiteral("1=1");
    QTest::newRow("tier 3 of draw 12") << 12 << 3 << QStringLiteral("12=3");
    QTest::newRow("tier 5, long draw number") << 10234 << 5 << QStringLiteral("10234=5");
}

void TestCheckRun::winText()
{
    QFETCH(int, draw);
    QFETCH(int, tier);
    QFETCH(QString, text);
    QCOMPARE(kz::winText(Win{draw, tier}), text);
}

void TestCheckRun::checksEveryRowInDrawOrder()
{
    const QString d = drawText({1, 8, 13, 25, 30, 41}, 22);
    const QString e = drawText({2, 9, 14, 26, 31, 42}, 23);
    const DrawHistory h = historyOf({d, e, d});
    const CheckRun run =
            checkRows(h, {combo({1, 8, 13, 25, 30, 22}), QString(), combo({2, 9, 14, 26, 1, 3})});
    QCOMPARE(run.maxn, 3);
    QCOMPARE(run.wins[0], (Wins{{1, 2}, {3, 2}}));
    QCOMPARE(run.wins[1], Wins());
    QCOMPARE(run.wins[2], (Wins{{2, 4}}));
    for (size_t k = 3; k < 10; ++k) {
        QCOMPARE(run.combinations[k], QString());
        QCOMPARE(run.wins[k], Wins());
    }
}

void TestCheckRun::reversalTurnsEveryRowAndBack()
{
    CheckRun run;
    run.wins[0] = {{3, 5}, {40, 4}, {77, 3}};
    run.wins[4] = {{5, 1}};
    const CheckRun once = reversedRun(run);
    QCOMPARE(once.wins[0], (Wins{{77, 3}, {40, 4}, {3, 5}}));
    QCOMPARE(once.wins[4], (Wins{{5, 1}}));
    QCOMPARE(once.wins[1], Wins());
    QCOMPARE(reversedRun(once).wins, run.wins);
}

void TestCheckRun::resultTextIsTheGridsText()
{
    CheckRun run;
    run.wins[0] = {{3, 5}, {40, 4}};
    run.wins[2] = {{12, 3}};
    const QStringList sheet{combo({3, 11, 17, 25, 38, 43}), QString(), combo({1, 2, 3, 4, 5, 6})};
    // Every row as the grid holds it: the letter, the wins, then the first empty cell.
    const QString text = runResultText(sheet, run);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("\" 3,11,17,25,38,43\",\"3=5\",\"40=4\",\"\""));
    QCOMPARE(lines[1], QStringLiteral("\"\",\"\""));
    QCOMPARE(lines[2], QStringLiteral("\" 1, 2, 3, 4, 5, 6\",\"12=3\",\"\""));
    QCOMPARE(lines[3], QString());
}

QTEST_GUILESS_MAIN(TestCheckRun)
#include "tst_checkrun.moc"
