// kazumiru-cli summary and fairness: the window's figures as lines for scripts.
#include "cli/cli.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

using namespace kz;

namespace {

void useHistory(const WorkDir &dir, const QString &fixture)
{
    QVERIFY(QFile::copy(fixturePath(fixture), dir.file(QStringLiteral("atarigrp.txt"))));
}

} // namespace

class TestHonestCli : public QObject
{
    Q_OBJECT
private slots:
    void summaryPrintsTheTable();
    void summaryRefuses_data();
    void summaryRefuses();
    void fairnessPrintsFourLines_data();
    void fairnessPrintsFourLines();
    void fairnessRefuses_data();
    void fairnessRefuses();
};

void TestHonestCli::summaryPrintsTheTable()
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

void TestHonestCli::summaryRefuses_data()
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

void TestHonestCli::summaryRefuses()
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
void TestHonestCli::fairnessPrintsFourLines_data()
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

void TestHonestCli::fairnessPrintsFourLines()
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

void TestHonestCli::fairnessRefuses_data()
{
    QTest::addColumn<QByteArray>("history"); // empty: no file
    QTest::addColumn<QStringList>("window");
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
}

void TestHonestCli::fairnessRefuses()
{
    QFETCH(QByteArray, history);
    QFETCH(QStringList, window);
    QFETCH(int, exit);
    QFETCH(QString, told);
    WorkDir dir;
    if (!history.isEmpty())
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), history));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("fairness")} +
                            window,
                    streams),
             exit);
    QCOMPARE(streams.out, QByteArray());
    QVERIFY2(QString::fromUtf8(streams.err).contains(told), streams.err.constData());
}

QTEST_GUILESS_MAIN(TestHonestCli)
#include "tst_honestcli.moc"
