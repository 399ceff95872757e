// The fairness test of the history: which draws it counts, its statistic and
// p-value against values computed independently, and how it reads them.
#include "history/drawhistory.h"
#include "stats/fairness.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

namespace {

DrawHistory fixtureHistory(const QString &name)
{
    const HistoryRead read = readHistoryFile(fixturePath(name), kGame6of43);
    return read.ok() ? read.history : DrawHistory();
}

bool near(double got, double want)
{
    return qAbs(got - want) <= 1e-9 * qAbs(want) + 1e-300;
}

} // namespace

Q_DECLARE_METATYPE(kz::FairnessWindow)

class TestFairness : public QObject
{
    Q_OBJECT
private slots:
    void matchesIndependentValues_data();
    void matchesIndependentValues();
    void countsMainNumbersOfWellFormedDrawsOnly();
    void oneDrawIsExactlyTheMean();
    void readings_data();
    void readings();
    void figures();
    void cautionBelowThirtyDraws_data();
    void cautionBelowThirtyDraws();
    void noWellFormedDraws_data();
    void noWellFormedDraws();
};

// The expected values come from a separate computation (the regularized upper
// incomplete gamma function, 40 digits) over the same files.
void TestFairness::matchesIndependentValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FairnessWindow>("window");
    QTest::addColumn<int>("windowDraws");
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("chi2");
    QTest::addColumn<double>("p");
    const QString mixed = QStringLiteral("fairness_mixed.txt");
    const QString biased = QStringLiteral("fairness_biased.txt");
    const QString damaged = QStringLiteral("damaged_history.txt");
    QTest::newRow("mixed, all") << mixed << FairnessWindow::All << 121 << 114 << 54.207681365576102
                                << 0.098113251040304432;
    QTest::newRow("mixed, last 20") << mixed << FairnessWindow::Last20 << 20 << 19
                                    << 45.285917496443812 << 0.33653511320386087;
    QTest::newRow("mixed, last 10") << mixed << FairnessWindow::Last10 << 10 << 10
                                    << 42.52972972972973 << 0.44816372153947095;
    QTest::newRow("biased, all") << biased << FairnessWindow::All << 40 << 40 << 799.37162162162162
                                 << 1.2278415182508272e-140;
    QTest::newRow("biased, last 20") << biased << FairnessWindow::Last20 << 20 << 20
                                     << 413.71891891891892 << 1.3594893772278216e-62;
    QTest::newRow("biased, last 10") << biased << FairnessWindow::Last10 << 10 << 10
                                     << 218.24864864864865 << 1.1670156856303848e-25;
    QTest::newRow("damaged, all") << damaged << FairnessWindow::All << 21 << 6 << 78.45045045045045
                                  << 0.00054972750003908947;
    QTest::newRow("damaged, last 10") << damaged << FairnessWindow::Last10 << 10 << 3
                                      << 39.225225225225225 << 0.59346285660688844;
}

void TestFairness::matchesIndependentValues()
{
    QFETCH(QString, file);
    QFETCH(FairnessWindow, window);
    QFETCH(int, windowDraws);
    QFETCH(int, draws);
    QFETCH(double, chi2);
    QFETCH(double, p);
    const DrawHistory history = fixtureHistory(file);
    QVERIFY(!history.isEmpty());
    const FairnessTest test = fairnessTest(history, window);
    QVERIFY(test.hasResult());
    QCOMPARE(test.windowDraws, windowDraws);
    QCOMPARE(test.draws, draws);
    QCOMPARE(test.df, 42);
    QVERIFY2(near(test.expected, 6.0 * draws / 43.0), qPrintable(QString::number(test.expected)));
    QVERIFY2(near(test.chi2, chi2), qPrintable(QString::number(test.chi2, 'g', 17)));
    QVERIFY2(near(test.p, p), qPrintable(QString::number(test.p, 'g', 17)));
}

void TestFairness::countsMainNumbersOfWellFormedDrawsOnly()
{
    // The bonus is always 43 and never counts; the damaged lines would add 1
    // to 7 and 20 to 25 if they counted.
    const DrawHistory history = historyOf({
            drawText({1, 2, 3, 4, 5, 6}, 43),
            QStringLiteral(" 7, 8, 9,10,11,12,43,"), // bonus missing
            drawText({1, 2, 3, 10, 11, 12}, 43),
            QStringLiteral(" 1, 2, 3, 4, 5, 6,43\n"), // a line joined to a lone line feed
            QStringLiteral("20,21,22,23,24,25, 1"),   // well-formed
            QStringLiteral("25,24,23,22,21,20,43"),   // not in ascending order
            QString(),                                // an empty draw
            QStringLiteral("20,21,22,23,24,25,25"),   // bonus equal to a main number
    });
    const FairnessTest test = fairnessTest(history, FairnessWindow::All);
    QCOMPARE(test.windowDraws, 8);
    QCOMPARE(test.draws, 3);
    std::array<int, 44> want{};
    for (const int n : {1, 2, 3, 1, 2, 3, 4, 5, 6, 10, 11, 12, 20, 21, 22, 23, 24, 25})
        ++want[size_t(n)];
    for (int n = 1; n <= 43; ++n)
        QVERIFY2(test.counts[size_t(n)] == want[size_t(n)], qPrintable(QString::number(n)));
}

// One draw: six numbers once and 37 never make a plain statistic of exactly
// 37, so the corrected one is the mean of the distribution, 42.
void TestFairness::oneDrawIsExactlyTheMean()
{
    const FairnessTest test =
            fairnessTest(historyOf({drawText({5, 9, 13, 30, 31, 43}, 1)}), FairnessWindow::All);
    QCOMPARE(test.draws, 1);
    QVERIFY(near(test.chi2, 42.0));
    QVERIFY(near(test.p, 0.4709743638677097));
}

void TestFairness::readings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FairnessWindow>("window");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("caution");
    const QString fewDraws = QStringLiteral(
            "ただし、%1回分の抽選では少なすぎて、この検定からはほとんど何も言えません。");
    QTest::newRow("fair, many draws") << QStringLiteral("fairness_mixed.txt") << FairnessWindow::All
                                      << QStringLiteral("偏りは見られません") << QString();
    QTest::newRow("fair, few draws")
            << QStringLiteral("fairness_mixed.txt") << FairnessWindow::Last20
            << QStringLiteral("偏りは見られません") << fewDraws.arg(19);
    QTest::newRow("uneven, many draws")
            << QStringLiteral("fairness_biased.txt") << FairnessWindow::All
            << QStringLiteral("数字の出方は、公平な抽選では珍しいほど偏っています。"
                              "最も多いのは 1、2、3（40回）、最も少ないのは 4、24、32（0回）です。")
            << QString();
    QTest::newRow("uneven, few draws")
            << QStringLiteral("damaged_history.txt") << FairnessWindow::All
            << QStringLiteral(
                       "数字の出方は、公平な抽選では珍しいほど偏っています。"
                       "最も多いのは 3、25（4回）、最も少ないのは 9、12、14、15、16、18、19、21、"
                       "22、23、24、26、27、28、29、31、32、33、34、35、36、37、39、42（0回）です"
                       "。")
            << fewDraws.arg(6);
    QTest::newRow("uneven, ten draws")
            << QStringLiteral("fairness_biased.txt") << FairnessWindow::Last10
            << QStringLiteral(
                       "数字の出方は、公平な抽選では珍しいほど偏っています。"
                       "最も多いのは 1、2、3（10回）、最も少ないのは 4、6、8、9、14、21、22、"
                       "24、25、27、31、32、34、35、37、39、40、42（0回）です。")
            << fewDraws.arg(10);
}

void TestFairness::readings()
{
    QFETCH(QString, file);
    QFETCH(FairnessWindow, window);
    QFETCH(QString, reading);
    QFETCH(QString, caution);
    const FairnessTest test = fairnessTest(fixtureHistory(file), window);
    QCOMPARE(fairnessReading(test), reading);
    QCOMPARE(fairnessCaution(test), caution);
}

void TestFairness::figures()
{
    const FairnessTest test = fairnessTest(fixtureHistory(QStringLiteral("fairness_mixed.txt")),
                                           FairnessWindow::Last20);
    QCOMPARE(fairnessFigures(test),
             QStringLiteral("偏りの検定：カイ二乗値 45.2859（自由度 42）、p値 0.3365　"
                            "最近20回の正しい形の当選番号 19回分の本数字（ボーナス数字を除く）"));

    // A long history's figures are grouped by thousands.
    FairnessTest many = test;
    many.draws = 1000000;
    QVERIFY2(fairnessFigures(many).endsWith(
                     QStringLiteral("1,000,000回分の本数字（ボーナス数字を除く）")),
             qPrintable(fairnessFigures(many)));
    for (int n = 1; n <= 43; ++n)
        many.counts[size_t(n)] = 139000;
    many.counts[5] = 141234;
    many.counts[7] = 136789;
    many.p = 0.001;
    QVERIFY2(fairnessReading(many).endsWith(QStringLiteral(
                     "最も多いのは 5（141,234回）、最も少ないのは 7（136,789回）です。")),
             qPrintable(fairnessReading(many)));
}

void TestFairness::cautionBelowThirtyDraws_data()
{
    QTest::addColumn<int>("goodDraws");
    QTest::addColumn<bool>("caution");
    QTest::newRow("29") << 29 << true;
    QTest::newRow("30") << 30 << false;
    QTest::newRow("31") << 31 << false;
}

// The draws counted decide, not the lines: a damaged line at the end is one
// line more but no draw more.
void TestFairness::cautionBelowThirtyDraws()
{
    QFETCH(int, goodDraws);
    QFETCH(bool, caution);
    QStringList draws;
    for (int k = 0; k < goodDraws; ++k) {
        const int a = k % 38 + 1;
        draws << drawText({a, a + 1, a + 2, a + 3, a + 4, a + 5}, (a + 10) % 43 + 1);
    }
    draws << QStringLiteral(" 1, 2, 3, 4, 5, 6");
    const FairnessTest test = fairnessTest(historyOf(draws), FairnessWindow::All);
    QCOMPARE(test.draws, goodDraws);
    QCOMPARE(!fairnessCaution(test).isEmpty(), caution);
}

void TestFairness::noWellFormedDraws_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<FairnessWindow>("window");
    QTest::addColumn<int>("windowDraws");
    QTest::newRow("heading only") << QStringList() << FairnessWindow::All << 0;
    QTest::newRow("damaged lines only")
            << strs({"", " 1, 2, 3", "07,11,17,25,38,43,12"}) << FairnessWindow::All << 3;
    // Eleven good draws, then ten damaged ones: the last 10 hold none.
    QStringList lateDamage;
    for (int k = 0; k < 11; ++k)
        lateDamage << drawText({1, 2, 3, 4, 5, 6}, 7);
    for (int k = 0; k < 10; ++k)
        lateDamage << QStringLiteral(" 1, 2, 3, 4, 5, 6, 6");
    QTest::newRow("last 10 all damaged") << lateDamage << FairnessWindow::Last10 << 10;
}

void TestFairness::noWellFormedDraws()
{
    QFETCH(QStringList, draws);
    QFETCH(FairnessWindow, window);
    QFETCH(int, windowDraws);
    const FairnessTest test = fairnessTest(historyOf(draws), window);
    QVERIFY(!test.hasResult());
    QCOMPARE(test.draws, 0);
    QCOMPARE(test.windowDraws, windowDraws);
    QCOMPARE(fairnessReading(test), fairnessNoDrawsMessage(window));
    QCOMPARE(fairnessFigures(test), fairnessNoDrawsMessage(window));
    QVERIFY(fairnessCaution(test).isEmpty());
    QVERIFY(fairnessNoDrawsMessage(window).startsWith(fairnessWindowName(window)));
}

QTEST_GUILESS_MAIN(TestFairness)
#include "tst_fairness.moc"
