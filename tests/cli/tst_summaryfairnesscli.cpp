// kazumiru-cli summary and fairness: the window's figures as lines for scripts.
#include "cli/cli.h"
#include "testutil.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

// An address-space limit does not work under AddressSanitizer, which
// reserves far more than any such limit at its start.
#if defined(__SANITIZE_ADDRESS__)
#define KZ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KZ_ADDRESS_SANITIZER 1
#endif
#endif

using namespace kz;

namespace {

void useHistory(const WorkDir &dir, const QString &fixture)
{
    QVERIFY(QFile::copy(fixturePath(fixture), dir.file(QStringLiteral("atarigrp.txt"))));
}

// The Benjamini-Hochberg adjustment written straight from its definition: the
// smallest p_j m / rank_j over the tests j whose p is at least p_i, capped at 1.
QList<double> adjustedFromDefinition(const QList<double> &p)
{
    QList<double> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    QList<double> out;
    for (double pi : p) {
        double best = 1;
        for (qsizetype r = 0; r < sorted.size(); ++r) {
            if (sorted[r] >= pi)
                best = qMin(best, sorted[r] * double(p.size()) / double(r + 1));
        }
        out << best;
    }
    return out;
}

} // namespace

class TestSummaryFairnessCli : public QObject
{
    Q_OBJECT
private slots:
    void commandsWithoutMemoryAreRefused_data();
    void commandsWithoutMemoryAreRefused();
    void summaryPrintsTheTable();
    void summaryRefuses_data();
    void summaryRefuses();
    void fairnessPrintsFourLines_data();
    void fairnessPrintsFourLines();
    void fairnessRefuses_data();
    void fairnessRefuses();
    void fairnessReport_data();
    void fairnessReport();
    void fairnessReportSameTwice();
};

void TestSummaryFairnessCli::summaryPrintsTheTable()
{
    WorkDir dir;
    useHistory(dir, QStringLiteral("damaged_history.txt"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")),
                       " 3,11,17,25,38,43\r\n\r\n 3,11,17,25,40,41\r\n\r\n 7,10,20,30,40,43\r\n"));
    CliStreams streams;
    QCOMPARE(runCli({QStringLiteral("--dir"), dir.path(), QStringLiteral("summary"),
                     dir.file(QStringLiteral("mine.txt"))},
                    streams),
             int(ExitOk));
    QCOMPARE(streams.err, QByteArray());
    // Tiers from an independent count of the check over the 21 lines, counts as
    // whole numbers; the
    // expectations 21 x (1, 6, 216, 9990, 155400) / 6096454, once and for 3 rows.
    const QString expected = QStringLiteral("行\t組合せ\t1等\t2等\t3等\t4等\t5等\t計\n"
                                            "A\t 3,11,17,25,38,43\t7\t3\t3\t1\t1\t15\n"
                                            "B\t\t0\t0\t0\t0\t0\t0\n"
                                            "C\t 3,11,17,25,40,41\t2\t1\t1\t8\t3\t15\n"
                                            "D\t\t0\t0\t0\t0\t0\t0\n"
                                            "E\t 7,10,20,30,40,43\t1\t1\t0\t0\t0\t2\n"
                                            "F\t\t0\t0\t0\t0\t0\t0\n"
                                            "G\t\t0\t0\t0\t0\t0\t0\n"
                                            "H\t\t0\t0\t0\t0\t0\t0\n"
                                            "I\t\t0\t0\t0\t0\t0\t0\n"
                                            "J\t\t0\t0\t0\t0\t0\t0\n"
                                            "シート合計\t\t10\t5\t4\t9\t4\t32\n"
                                            "偶然の期待値\t\t0.000003\t0.000021\t0.000744\t"
                                            "0.034412\t0.535295\t0.570475\n"
                                            "記入した3組の期待値\t\t0.000010\t0.000062\t0.002232\t"
                                            "0.103235\t1.605884\t1.711424\n");
    QCOMPARE(QString::fromUtf8(streams.out), expected);
}

void TestSummaryFairnessCli::summaryRefuses_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("told"); // a part of the message on standard error
    QTest::newRow("empty file") << QByteArray("\r\n\r\n") << true
                                << QStringLiteral("組合せデータがありません。");
    QTest::newRow("faulty row") << QByteArray(" 3,11,17,25,38,43\r\n 1, 2, 3\r\n") << true
                                << QStringLiteral("B");
    QTest::newRow("no history") << QByteArray(" 3,11,17,25,38,43\r\n") << false
                                << QStringLiteral("atarigrp.txt");
}

void TestSummaryFairnessCli::summaryRefuses()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, history);
    QFETCH(QString, told);
    WorkDir dir;
    if (history)
        useHistory(dir, QStringLiteral("damaged_history.txt"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), sheet));
    CliStreams streams;
    QCOMPARE(runCli({QStringLiteral("--dir"), dir.path(), QStringLiteral("summary"),
                     dir.file(QStringLiteral("mine.txt"))},
                    streams),
             int(ExitRefused));
    QCOMPARE(streams.out, QByteArray());
    QVERIFY2(QString::fromUtf8(streams.err).contains(told), streams.err.constData());
}

// The expected lines come from a separate computation of the statistic and of
// the regularized upper incomplete gamma function, rounded to four decimals.
void TestSummaryFairnessCli::fairnessPrintsFourLines_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("window"); // the option, if any
    QTest::addColumn<QByteArray>("expected");
    const QString mixed = QStringLiteral("fairness_mixed.txt");
    const QString damaged = QStringLiteral("damaged_history.txt");
    const QString biased = QStringLiteral("fairness_biased.txt");
    const QString w = QStringLiteral("--window");
    QTest::newRow("mixed, no option")
            << mixed << QStringList()
            << QByteArray("chi2\t54.2077\ndf\t42\np\t0.0981\ndraws\t114\n");
    QTest::newRow("mixed, all") << mixed << QStringList{w, QStringLiteral("all")}
                                << QByteArray("chi2\t54.2077\ndf\t42\np\t0.0981\ndraws\t114\n");
    QTest::newRow("mixed, 20") << mixed << QStringList{w, QStringLiteral("20")}
                               << QByteArray("chi2\t45.2859\ndf\t42\np\t0.3365\ndraws\t19\n");
    QTest::newRow("mixed, 10") << mixed << QStringList{w, QStringLiteral("10")}
                               << QByteArray("chi2\t42.5297\ndf\t42\np\t0.4482\ndraws\t10\n");
    QTest::newRow("damaged, all") << damaged << QStringList()
                                  << QByteArray("chi2\t78.4505\ndf\t42\np\t0.0005\ndraws\t6\n");
    QTest::newRow("damaged, 20") << damaged << QStringList{w, QStringLiteral("20")}
                                 << QByteArray("chi2\t79.8378\ndf\t42\np\t0.0004\ndraws\t5\n");
    QTest::newRow("damaged, 10") << damaged << QStringList{QStringLiteral("--window=10")}
                                 << QByteArray("chi2\t39.2252\ndf\t42\np\t0.5935\ndraws\t3\n");
    QTest::newRow("biased, all") << biased << QStringList()
                                 << QByteArray("chi2\t799.3716\ndf\t42\np\t0.0000\ndraws\t40\n");
}

void TestSummaryFairnessCli::fairnessPrintsFourLines()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, window);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    useHistory(dir, fixture);
    CliStreams streams;
    QCOMPARE(runCli(QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("fairness")} +
                            window,
                    streams),
             int(ExitOk));
    QCOMPARE(streams.out, expected);
    QCOMPARE(streams.err, QByteArray());
}

void TestSummaryFairnessCli::fairnessRefuses_data()
{
    QTest::addColumn<QByteArray>("history"); // empty: no file
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("told");
    const QByteArray damagedOnly = "[ heading ]\r\n\r\n 1, 2, 3\r\n 1, 2, 3, 4, 5, 6, 6\r\n";
    QTest::newRow("no well-formed draw")
            << damagedOnly << QStringList() << int(ExitRefused)
            << QStringLiteral("全回の中に正しい形の当選番号がないため、偏りの検定はできません。");
    QTest::newRow("none among the last 10")
            << QByteArray("[ heading ]\r\n 1, 2, 3, 4, 5, 6, 7\r\n") +
                       QByteArray("\r\n").repeated(10)
            << QStringList{QStringLiteral("--window"), QStringLiteral("10")} << int(ExitRefused)
            << QStringLiteral("最近10回の中に正しい形の当選番号がないため");
    QTest::newRow("heading only") << QByteArray("[ heading ]\r\n") << QStringList()
                                  << int(ExitRefused) << QStringLiteral("偏りの検定はできません");
    QTest::newRow("no history") << QByteArray() << QStringList() << int(ExitRefused)
                                << QStringLiteral("atarigrp.txt");
    QTest::newRow("unknown window")
            << damagedOnly << QStringList{QStringLiteral("--window"), QStringLiteral("30")}
            << int(ExitUsage) << QStringLiteral("--window");
    const QString report = QStringLiteral("--report");
    const QByteArray fine = "[ heading ]\r\n 1, 2, 3, 4, 5, 6, 7\r\n";
    QTest::newRow("report, no well-formed draw")
            << damagedOnly << QStringList{report} << int(ExitRefused)
            << QStringLiteral("全回の中に正しい形の当選番号がないため、偏りの検定はできません。");
    QTest::newRow("report, none among the last 20")
            << QByteArray("[ heading ]\r\n 1, 2, 3, 4, 5, 6, 7\r\n") +
                       QByteArray("\r\n").repeated(20)
            << QStringList{report, QStringLiteral("--window"), QStringLiteral("20")}
            << int(ExitRefused) << QStringLiteral("最近20回の中に正しい形の当選番号がないため");
    QTest::newRow("report, no history") << QByteArray() << QStringList{report} << int(ExitRefused)
                                        << QStringLiteral("atarigrp.txt");
    QTest::newRow("report, seed not a number")
            << fine << QStringList{report, QStringLiteral("--seed"), QStringLiteral("x")}
            << int(ExitUsage) << QStringLiteral("--seed は数字で指定して下さい。");
    QTest::newRow("report, unknown window")
            << fine << QStringList{report, QStringLiteral("--window"), QStringLiteral("5")}
            << int(ExitUsage) << QStringLiteral("--window");
    // Without --report a seed has nothing to seed.
    QTest::newRow("seed without report")
            << fine << QStringList{QStringLiteral("--seed"), QStringLiteral("3")} << int(ExitUsage)
            << QStringLiteral("--seed は --report と一緒に指定して下さい。");
}

void TestSummaryFairnessCli::fairnessRefuses()
{
    QFETCH(QByteArray, history);
    QFETCH(QStringList, options);
    QFETCH(int, exit);
    QFETCH(QString, told);
    WorkDir dir;
    if (!history.isEmpty())
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), history));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("fairness")} +
                            options,
                    streams),
             exit);
    QCOMPARE(streams.out, QByteArray());
    QVERIFY2(QString::fromUtf8(streams.err).contains(told), streams.err.constData());
}

// The statistics, the exact p-values and the bias the draws could show, from a
// separate computation (tools/fairness_reference.py) rounded to four decimals;
// "~" marks a Monte Carlo p-value that separate program estimated from 4,000
// fair histories of its own, which the program's 2,000 must come within 0.05
// of. The adjusted column is checked against the program's own p-values.
void TestSummaryFairnessCli::fairnessReport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");
    const QString w = QStringLiteral("--window");
    QTest::newRow("mixed, all") << QStringLiteral("fairness_mixed.txt") << QStringList()
                                << strs({"mains\t54.2077\t42\t0.0981", "bonus\t39.8947\t42\t0.5638",
                                         "pairs\t968.3719\t902\t~0.0685",
                                         "gaps\t23.0490\t19\t~0.2719", "repeats\t1.5914\t3\t0.6613",
                                         "sum\t-0.2692\t-\t0.7878", "power\t1.4196", "draws\t114"});
    QTest::newRow("mixed, last 20")
            << QStringLiteral("fairness_mixed.txt") << QStringList{w, QStringLiteral("20")}
            << strs({"mains\t45.2859\t42\t0.3365", "bonus\t55.6842\t42\t0.0768",
                     "pairs\t896.8211\t902\t~0.4314", "gaps\t27.8470\t19\t~0.3739",
                     "repeats\t2.4988\t3\t0.4755", "sum\t-1.7851\t-\t0.0742", "power\t3.4773",
                     "draws\t19"});
    QTest::newRow("biased, all, another seed")
            << QStringLiteral("fairness_biased.txt")
            << QStringList{QStringLiteral("--seed"), QStringLiteral("99")}
            << strs({"mains\t799.3716\t42\t0.0000", "bonus\t46.0000\t42\t0.3101",
                     "pairs\t8947.7200\t902\t~0.0002", "gaps\t393.4313\t19\t~0.0002",
                     "repeats\t1396.6464\t3\t0.0000", "sum\t-13.0955\t-\t0.0000", "power\t2.3966",
                     "draws\t40"});
    QTest::newRow("four draws, last 10")
            << QStringLiteral("fairness_small.txt") << QStringList{w, QStringLiteral("10")}
            << strs({"mains\t66.3108\t42\t0.0098", "bonus\t39.0000\t42\t0.6034",
                     "pairs\t1113.9000\t902\t~0.0025", "gaps\t29.1261\t19\t~0.0337",
                     "repeats\t46.9561\t3\t0.0000", "sum\t-5.1523\t-\t0.0000", "power\t7.5786",
                     "draws\t4"});
}

void TestSummaryFairnessCli::fairnessReport()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    WorkDir dir;
    useHistory(dir, fixture);
    CliStreams streams;
    QCOMPARE(runCli(QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("fairness"),
                                QStringLiteral("--report")} +
                            options,
                    streams),
             int(ExitOk));
    QCOMPARE(streams.err, QByteArray());
    QVERIFY(streams.out.endsWith('\n'));
    const QStringList lines = QString::fromUtf8(streams.out).chopped(1).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QList<double> p, adjusted;
    for (int i = 0; i < 6; ++i) {
        const QStringList got = lines[i].split(QLatin1Char('\t'));
        const QStringList want = expected[i].split(QLatin1Char('\t'));
        QCOMPARE(got.size(), 6);
        QCOMPARE(got[0], QStringLiteral("test"));
        QCOMPARE(got.mid(1, 3), want.mid(0, 3));
        if (want[3].startsWith(QLatin1Char('~')))
            QVERIFY2(qAbs(got[4].toDouble() - want[3].mid(1).toDouble()) <= 0.05,
                     qPrintable(lines[i]));
        else
            QCOMPARE(got[4], want[3]);
        QVERIFY(got[4].size() == 6 && got[5].size() == 6); // four decimals
        p << got[4].toDouble();
        adjusted << got[5].toDouble();
    }
    const QList<double> fromDefinition = adjustedFromDefinition(p);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(adjusted[i] - fromDefinition[i]) <= 0.0031, qPrintable(lines[i]));
    QCOMPARE(lines.mid(6), expected.mid(6));
}

void TestSummaryFairnessCli::fairnessReportSameTwice()
{
    WorkDir dir;
    useHistory(dir, QStringLiteral("fairness_mixed.txt"));
    const QStringList args = {QStringLiteral("--dir"), dir.path(), QStringLiteral("fairness"),
                              QStringLiteral("--report")};
    CliStreams first, again, seeded;
    QCOMPARE(runCli(args, first), int(ExitOk));
    QCOMPARE(runCli(args, again), int(ExitOk));
    QCOMPARE(again.out, first.out);
    // The default seed written out gives the same report; another one other
    // Monte Carlo p-values only.
    QCOMPARE(runCli(args + QStringList{QStringLiteral("--seed"), QStringLiteral("1")}, seeded),
             int(ExitOk));
    const QStringList a = QString::fromUtf8(first.out).split(QLatin1Char('\n'));
    const QStringList b = QString::fromUtf8(seeded.out).split(QLatin1Char('\n'));
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i].startsWith(QStringLiteral("test\tpairs")) &&
            !a[i].startsWith(QStringLiteral("test\tgaps")))
            QCOMPARE(b[i].section(QLatin1Char('\t'), 0, 4), a[i].section(QLatin1Char('\t'), 0, 4));
    }
    QVERIFY(seeded.out != first.out);
}

void TestSummaryFairnessCli::commandsWithoutMemoryAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("code");
    // Under 70 MB of address space, the program's libraries take some 55:
    // the wins of every combination need their table of 24 MB beside them.
    // The chi-square of the numbers needs next to nothing: it runs under a
    // limit that still refuses the wins, with room for machines whose
    // libraries or thread stacks take more.
    QTest::newRow("wins") << QStringList{QStringLiteral("wins")} << 70 << int(ExitRefused);
    QTest::newRow("fairness") << QStringList{QStringLiteral("fairness")} << 200 << int(ExitOk);
}

void TestSummaryFairnessCli::commandsWithoutMemoryAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, megabytes);
    QFETCH(int, code);
#if !defined(Q_OS_UNIX)
    QSKIP("needs an address-space limit for a child");
#elif defined(KZ_ADDRESS_SANITIZER)
    QSKIP("an address-space limit does not work under AddressSanitizer");
#else
    WorkDir dir;
    useHistory(dir, QStringLiteral("fairness_mixed.txt"));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setChildProcessModifier([megabytes] {
        const rlim_t bytes = rlim_t(megabytes) * 1024 * 1024;
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(KZ_CLI_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), code);
    const QByteArray out = process.readAllStandardOutput();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (code == ExitOk) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY(out.startsWith("chi2\t"));
    } else {
        // Nothing half made is printed.
        QCOMPARE(out, QByteArray());
        QCOMPARE(err, QStringLiteral("メモリが足りません。\n"));
    }
#endif
}

QTEST_GUILESS_MAIN(TestSummaryFairnessCli)
#include "tst_summaryfairnesscli.moc"
