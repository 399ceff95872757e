// The detailed fairness report over history files: its figures against an
// independent computation, the same report on every run and thread count,
// and how it reads a fair and a biased history.
#include "history/drawhistory.h"
#include "stats/fairnessreport.h"
#include "stats/multipletesting.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

namespace {

DrawHistory fixtureHistory(const QString &name)
{
    const HistoryRead read = readHistoryFile(fixturePath(name), kGame6of43);
    return read.ok() ? read.history : DrawHistory();
}

bool near(double got, double want, double tolerance)
{
    return qAbs(got - want) <= tolerance * qMax(1.0, qAbs(want));
}

void compareReports(const FairnessReport &a, const FairnessReport &b)
{
    QCOMPARE(a.draws, b.draws);
    for (int i = 0; i < kFairnessChecks; ++i) {
        QCOMPARE(a.checks[size_t(i)].statistic, b.checks[size_t(i)].statistic);
        QCOMPARE(a.checks[size_t(i)].p, b.checks[size_t(i)].p);
        QCOMPARE(a.checks[size_t(i)].adjusted, b.checks[size_t(i)].adjusted);
    }
    QCOMPARE(a.detectableBias, b.detectableBias);
}

} // namespace

Q_DECLARE_METATYPE(kz::FairnessWindow)

class TestFairnessReport : public QObject
{
    Q_OBJECT
private slots:
    void matchesIndependentValues_data();
    void matchesIndependentValues();
    void adjustedFromItsOwnP();
    void sameReportTwice_data();
    void sameReportTwice();
    void seedMovesOnlyTheSimulatedP();
    void countsWellFormedDrawsOfTheWindow();
    void readings_data();
    void readings();
    void detectableBiasInWords_data();
    void detectableBiasInWords();
    void biasedHistoryNamesWhatItShows();
    void noWellFormedDraws();
    void singleDraw();
};

// The figures of a separate program (tools/fairness_reference.py): the
// history read and judged anew, the statistics from their definitions, the
// p-values at 30 digits, and the Monte Carlo p-values estimated from 4,000
// fair histories of its own random numbers.
void TestFairnessReport::matchesIndependentValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FairnessWindow>("window");
    QTest::addColumn<int>("draws");
    // mains, bonus, pairs, gaps, repeats, sum
    QTest::addColumn<QList<double>>("statistic");
    // the exact p-values of mains, bonus, repeats and sum; the estimated ones
    // of pairs and gaps
    QTest::addColumn<QList<double>>("p");
    QTest::addColumn<double>("power");
    const QString small = QStringLiteral("fairness_small.txt");
    const QString mixed = QStringLiteral("fairness_mixed.txt");
    const QString biased = QStringLiteral("fairness_biased.txt");
    QTest::newRow("small") << small << FairnessWindow::All << 4
                           << QList<double>{66.310810810811, 39.0,
                                            1113.9,          29.126126126126,
                                            46.956052741733, -5.152347333661}
                           << QList<double>{0.009776818724, 0.603416709954, 0.0025,
                                            0.0337,         0.000000000355, 0.000000257246}
                           << 7.578629760375;
    QTest::newRow("mixed, all") << mixed << FairnessWindow::All << 114
                                << QList<double>{54.207681365576, 39.894736842105, 968.371929824549,
                                                 23.049036280092, 1.591386644916,  -0.269183988804}
                                << QList<double>{0.098113251040, 0.563768019182, 0.0685,
                                                 0.2719,         0.661344413489, 0.787788100773}
                                << 1.419607420960;
    QTest::newRow("mixed, last 20")
            << mixed << FairnessWindow::Last20 << 19
            << QList<double>{45.285917496444, 55.684210526316, 896.821052631577,
                             27.847019435867, 2.498825966305,  -1.785105843028}
            << QList<double>{0.336535113204, 0.076767681658, 0.4314,
                             0.3739,         0.475503294887, 0.074244150398}
            << 3.477313816419;
    QTest::newRow("mixed, last 10")
            << mixed << FairnessWindow::Last10 << 10
            << QList<double>{42.529729729730, 41.6,           909.52,
                             21.979303563827, 2.851837196674, -2.250006824996}
            << QList<double>{0.448163721539, 0.488394222671, 0.3229,
                             0.5651,         0.415037527759, 0.024448512067}
            << 4.793146317184;
    QTest::newRow("biased, all") << biased << FairnessWindow::All << 40
                                 << QList<double>{799.371621621622,  46.0,
                                                  8947.72,           393.431282685338,
                                                  1396.646392493343, -13.095483072578}
                                 << QList<double>{0, 0.310100451329, 0.0002, 0.0002, 0, 0}
                                 << 2.396573158592;
    QTest::newRow("biased, last 20")
            << biased << FairnessWindow::Last20 << 20
            << QList<double>{413.718918918919, 40.2,           4871.18, 218.506442578695,
                             680.417473265988, -9.044375992888}
            << QList<double>{0, 0.550209790886, 0.0002, 0.0002, 0, 0} << 3.389266264100;
}

void TestFairnessReport::matchesIndependentValues()
{
    QFETCH(QString, file);
    QFETCH(FairnessWindow, window);
    QFETCH(int, draws);
    QFETCH(QList<double>, statistic);
    QFETCH(QList<double>, p);
    QFETCH(double, power);
    const FairnessReport report = fairnessReport(fixtureHistory(file), window);
    QCOMPARE(report.draws, draws);
    const int df[kFairnessChecks] = {42, 42, 902, 19, 3, 0};
    for (int i = 0; i < kFairnessChecks; ++i) {
        const FairnessCheckResult &c = report.checks[size_t(i)];
        const QByteArray name = fairnessCheckName(c.check).toUtf8();
        QCOMPARE(c.check, FairnessCheck(i));
        QCOMPARE(c.df, df[i]);
        QVERIFY2(near(c.statistic, statistic[i], 1e-9), name);
        if (c.simulated) // two estimates: the program's 2,000 and the reference's 4,000
            QVERIFY2(qAbs(c.p - p[i]) <= 0.05, name + ' ' + QByteArray::number(c.p));
        else
            QVERIFY2(qAbs(c.p - p[i]) <= 1e-11 + 1e-9 * p[i], name + ' ' + QByteArray::number(c.p));
    }
    QCOMPARE(report.result(FairnessCheck::Pairs).simulated, true);
    QCOMPARE(report.result(FairnessCheck::Gaps).simulated, true);
    QVERIFY(near(report.detectableBias, power, 1e-9));
}

void TestFairnessReport::adjustedFromItsOwnP()
{
    for (const QString &file :
         {QStringLiteral("fairness_mixed.txt"), QStringLiteral("fairness_biased.txt")}) {
        const FairnessReport report = fairnessReport(fixtureHistory(file), FairnessWindow::All);
        std::vector<double> p;
        for (const FairnessCheckResult &c : report.checks)
            p.push_back(c.p);
        const std::vector<double> adjusted = benjaminiHochberg(p);
        for (int i = 0; i < kFairnessChecks; ++i) {
            QCOMPARE(report.checks[size_t(i)].adjusted, adjusted[size_t(i)]);
            QVERIFY(report.checks[size_t(i)].adjusted >= report.checks[size_t(i)].p);
        }
    }
}

void TestFairnessReport::sameReportTwice_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
    QTest::newRow("five threads") << 5;
    QTest::newRow("every core") << 0;
}

void TestFairnessReport::sameReportTwice()
{
    QFETCH(int, threads);
    const DrawHistory history = fixtureHistory(QStringLiteral("fairness_mixed.txt"));
    const FairnessReport first = fairnessReport(history, FairnessWindow::All, kFairnessSeed, 1);
    const FairnessReport again =
            fairnessReport(history, FairnessWindow::All, kFairnessSeed, threads);
    compareReports(first, again);
}

void TestFairnessReport::seedMovesOnlyTheSimulatedP()
{
    const DrawHistory history = fixtureHistory(QStringLiteral("fairness_mixed.txt"));
    const FairnessReport a = fairnessReport(history, FairnessWindow::All, 1);
    const FairnessReport b = fairnessReport(history, FairnessWindow::All, 2);
    QCOMPARE(a.seed, quint64(1));
    for (int i = 0; i < kFairnessChecks; ++i) {
        QCOMPARE(a.checks[size_t(i)].statistic, b.checks[size_t(i)].statistic);
        if (!a.checks[size_t(i)].simulated)
            QCOMPARE(a.checks[size_t(i)].p, b.checks[size_t(i)].p);
    }
    QVERIFY(a.result(FairnessCheck::Pairs).p != b.result(FairnessCheck::Pairs).p ||
            a.result(FairnessCheck::Gaps).p != b.result(FairnessCheck::Gaps).p);
}

// damaged_history.txt: 21 lines, six of them well-formed (lines 1, 3, 9, 12,
// 13 and 16), with the bonuses 22, 12, 43, 3, 7 and 38.
void TestFairnessReport::countsWellFormedDrawsOfTheWindow()
{
    const DrawHistory history = fixtureHistory(QStringLiteral("damaged_history.txt"));
    const FairnessReport all = fairnessReport(history, FairnessWindow::All);
    QCOMPARE(all.windowDraws, history.maxn());
    QCOMPARE(all.draws, 6);
    NumberCounts bonuses{};
    for (int n : {22, 12, 43, 3, 7, 38})
        bonuses[size_t(n)] = 1;
    QCOMPARE(all.bonusCounts, bonuses);
    int mains = 0;
    for (int n = 1; n <= 43; ++n)
        mains += all.mainCounts[size_t(n)];
    QCOMPARE(mains, 36);
    QCOMPARE(all.mainCounts, fairnessTest(history, FairnessWindow::All).counts);
    const FairnessReport last10 = fairnessReport(history, FairnessWindow::Last10);
    QCOMPARE(last10.windowDraws, 10);
    QCOMPARE(last10.draws, fairnessTest(history, FairnessWindow::Last10).draws);
    int repeats = 0;
    for (int c : last10.repeatCounts)
        repeats += c;
    QCOMPARE(repeats, last10.draws - 1);
}

void TestFairnessReport::readings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FairnessWindow>("window");
    QTest::addColumn<bool>("fair");
    QTest::newRow("mixed, all") << QStringLiteral("fairness_mixed.txt") << FairnessWindow::All
                                << true;
    QTest::newRow("mixed, last 10")
            << QStringLiteral("fairness_mixed.txt") << FairnessWindow::Last10 << true;
    QTest::newRow("biased, all") << QStringLiteral("fairness_biased.txt") << FairnessWindow::All
                                 << false;
    QTest::newRow("biased, last 10")
            << QStringLiteral("fairness_biased.txt") << FairnessWindow::Last10 << false;
}

void TestFairnessReport::readings()
{
    QFETCH(QString, file);
    QFETCH(FairnessWindow, window);
    QFETCH(bool, fair);
    const FairnessReport report = fairnessReport(fixtureHistory(file), window);
    QCOMPARE(report.looksFair(), fair);
    const QString verdict = fairnessReportVerdict(report);
    if (fair)
        QCOMPARE(verdict, QStringLiteral("偏りは見られません"));
    else
        QVERIFY(verdict.startsWith(QStringLiteral("次の検定で、公平な抽選では珍しいほどの偏り")));
    // At most 121 draws: no bias under ±100 % can be told, and none is named.
    QVERIFY2(report.detectableBias > 1, qPrintable(QString::number(report.detectableBias)));
    QCOMPARE(detectableBiasSentence(report), QStringLiteral("この回数では偏りを見分けられません"));
}

void TestFairnessReport::detectableBiasInWords_data()
{
    QTest::addColumn<double>("bias");
    QTest::addColumn<QString>("sentence");
    const QString none = QStringLiteral("この回数では偏りを見分けられません");
    QTest::newRow("a quarter") << 0.25
                               << QStringLiteral("この回数では、ひとつの数字の出やすさが ±25.0 % "
                                                 "以上違わないと見分けられません");
    QTest::newRow("just 100 %") << 1.0
                                << QStringLiteral("この回数では、ひとつの数字の出やすさが ±100.0 % "
                                                  "以上違わないと見分けられません");
    QTest::newRow("just past 100 %") << 1.0004 << none;
    QTest::newRow("the last 20 draws") << 3.389 << none;
}

void TestFairnessReport::detectableBiasInWords()
{
    QFETCH(double, bias);
    QFETCH(QString, sentence);
    FairnessReport report;
    report.draws = 500;
    report.detectableBias = bias;
    QCOMPARE(detectableBiasSentence(report), sentence);
}

// Every draw of fairness_biased.txt holds 1, 2 and 3: the mains, the pairs,
// the gaps, the repeats and the sum all find it; its bonuses look fair.
void TestFairnessReport::biasedHistoryNamesWhatItShows()
{
    const FairnessReport report = fairnessReport(
            fixtureHistory(QStringLiteral("fairness_biased.txt")), FairnessWindow::All);
    const QString verdict = fairnessReportVerdict(report);
    const QStringList lines = verdict.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6); // the heading and five findings
    QVERIFY2(lines[1].startsWith(
                     QStringLiteral("・本数字の出た回数（補正後p値 0.0000）：最も多いのは "
                                    "1、2、3（40回）")),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("・同じ回に出た2つの数字の組（補正後p値 0.0006）："
                                                "最も多い組は 1-2、1-3、2-3（40回）")),
             qPrintable(lines[2]));
    QVERIFY(lines[2].contains(QStringLiteral("（0回）")));
    QVERIFY(lines[2].contains(QStringLiteral(" など")));
    // 1, 2 and 3 alone give 3 x 39 gaps of one draw.
    QVERIFY2(lines[3].startsWith(QStringLiteral("・次に出るまでの間隔（補正後p値 0.0006）："
                                                "次に出るまでの間隔が 1回だったのが 124回")),
             qPrintable(lines[3]));
    QVERIFY2(lines[4].startsWith(QStringLiteral("・前回と同じ本数字の数（補正後p値 0.0000）："
                                                "前回と同じ本数字が 3個以上だった回が 39回")),
             qPrintable(lines[4]));
    QCOMPARE(lines[5], QStringLiteral("・本数字の合計（補正後p値 0.0000）：本数字の合計の平均は "
                                      "72.92で、公平な抽選の 132 より小さい。"));
    QVERIFY(!verdict.contains(QStringLiteral("ボーナス")));
    // 40 draws cannot tell a bias of ±239.7 %: no percentage is shown.
    QCOMPARE(detectableBiasSentence(report), QStringLiteral("この回数では偏りを見分けられません"));
}

void TestFairnessReport::noWellFormedDraws()
{
    const DrawHistory history = historyOf({QString(), QStringLiteral(" 1, 2, 3")});
    const FairnessReport report = fairnessReport(history, FairnessWindow::All);
    QVERIFY(!report.hasResult());
    QCOMPARE(report.windowDraws, 2);
    QCOMPARE(fairnessReportVerdict(report), fairnessNoDrawsMessage(FairnessWindow::All));
    QCOMPARE(detectableBiasSentence(report), QString());
    QVERIFY(!fairnessReport(DrawHistory(), FairnessWindow::Last20).hasResult());
}

// One draw: nothing to compare a draw with, no gap; the other tests still run.
void TestFairnessReport::singleDraw()
{
    const DrawHistory history = historyOf({drawText({1, 12, 20, 33, 40, 43}, 5)});
    const FairnessReport report = fairnessReport(history, FairnessWindow::All);
    QCOMPARE(report.draws, 1);
    QCOMPARE(report.result(FairnessCheck::Repeats).statistic, 0.0);
    QCOMPARE(report.result(FairnessCheck::Repeats).p, 1.0);
    QCOMPARE(report.result(FairnessCheck::Gaps).statistic, 0.0);
    QCOMPARE(report.result(FairnessCheck::Gaps).p, 1.0);
    // The sum 149: z = 17 / sqrt(814).
    QVERIFY(near(report.result(FairnessCheck::Sum).statistic, 17 / std::sqrt(814.0), 1e-12));
    QVERIFY(near(report.detectableBias, 15.1572595207499, 1e-8));
}

QTEST_GUILESS_MAIN(TestFairnessReport)
#include "tst_fairnessreport.moc"
