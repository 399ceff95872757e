// kazumiru-cli wins: one line per win count that occurs, ascending, with the
// number of combinations that have it, counted here again by brute force.
#include "cli/cli.h"
#include "testutil.h"

#include "../generators/generatorrules.h"

#include <QtTest>

#include <map>

using namespace kz;

namespace {

// (win count, combinations) from the tool's lines; empty when a line is malformed.
std::map<int, std::uint64_t> parse(const QByteArray &out)
{
    std::map<int, std::uint64_t> rows;
    int last = -1;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split('\t');
        bool ok1 = false, ok2 = false;
        const int w = f.value(0).toInt(&ok1);
        const std::uint64_t n = f.value(1).toULongLong(&ok2);
        if (f.size() != 2 || !ok1 || !ok2 || w <= last || n == 0)
            return {};
        rows[w] = n;
        last = w;
    }
    return rows;
}

} // namespace

class TestWinsCommand : public QObject
{
    Q_OBJECT

private slots:
    void everyCombinationCounted();
    void oneStartNumber_data();
    void oneStartNumber();
    void refusedStartNumbers_data();
    void refusedStartNumbers();
};

void TestWinsCommand::everyCombinationCounted()
{
    // Each well-formed draw shares three or more numbers with 165,613 combinations.
    WorkDir dir;
    const QStringList draws = rules::randomDraws(500, 3);
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
    CliStreams streams;
    QCOMPARE(runCli({QStringLiteral("wins")}, streams), int(ExitOk));
    QVERIFY(streams.err.isEmpty());
    const auto rows = parse(streams.out);
    QVERIFY(!rows.empty());
    std::uint64_t combinations = 0, wins = 0;
    for (const auto &[w, n] : rows) {
        combinations += n;
        wins += std::uint64_t(w) * n;
    }
    QCOMPARE(combinations, std::uint64_t(6096454));
    QCOMPARE(wins, std::uint64_t(165613) * 500);
}

void TestWinsCommand::oneStartNumber_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("draws");
    QTest::newRow("33 over 300 draws") << 33 << rules::randomDraws(300, 5);
    QTest::newRow("38 over 300 draws") << 38 << rules::randomDraws(300, 6);
    QStringList damaged = rules::randomDraws(60, 7);
    damaged << QStringLiteral("34,34,35,39,40,41, 2") << QStringLiteral("36,37,38,4 ,41,42, 1")
            << QString() << QStringLiteral("3,,4,,3,,9,,4,,1");
    QTest::newRow("30 with damaged lines") << 30 << damaged;
}

void TestWinsCommand::oneStartNumber()
{
    QFETCH(int, start);
    QFETCH(QStringList, draws);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
    CliStreams streams;
    QCOMPARE(runCli({QStringLiteral("wins"), QStringLiteral("--start"), QString::number(start)},
                    streams),
             int(ExitOk));
    // Every combination opening with start, compared with every line by text.
    std::map<int, std::uint64_t> expected;
    int n[6];
    n[0] = start;
    for (n[1] = start + 1; n[1] <= 39; ++n[1])
        for (n[2] = n[1] + 1; n[2] <= 40; ++n[2])
            for (n[3] = n[2] + 1; n[3] <= 41; ++n[3])
                for (n[4] = n[3] + 1; n[4] <= 42; ++n[4])
                    for (n[5] = n[4] + 1; n[5] <= 43; ++n[5]) {
                        QStringList parts;
                        for (int v : n)
                            parts << numberText(v);
                        ++expected[rules::winCount(draws, parts.join(QLatin1Char(',')))];
                    }
    QCOMPARE(parse(streams.out), expected);
}

void TestWinsCommand::refusedStartNumbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("0") << "0";
    QTest::newRow("39") << "39";
    QTest::newRow("letters") << "x";
}

void TestWinsCommand::refusedStartNumbers()
{
    QFETCH(QString, value);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes(rules::randomDraws(10, 1))));
    CliStreams streams;
    QCOMPARE(runCli({QStringLiteral("wins"), QStringLiteral("--start"), value}, streams),
             int(ExitUsage));
    QVERIFY(streams.out.isEmpty());
    QVERIFY(QString::fromUtf8(streams.err).contains(QStringLiteral("--start")));
}

QTEST_GUILESS_MAIN(TestWinsCommand)
#include "tst_winscommand.moc"
