// kazumiru-cli backtest: a fixed sheet walked over a small history, its
// figures held against a plain count; the errors and their exit statuses.
#include "../backtest/backtestfixture.h"
#include "../backtest/backtestref.h"
#include "../generators/generatorrules.h"
#include "actions/generate.h"
#include "base/textfile.h"
#include "cli/cli.h"
#include "generators/texts/generatortexts.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include <boost/math/distributions/poisson.hpp>

using namespace kz;

namespace {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Runs kazumiru-cli in dir with the fixture history (unless history is
// false) and the fixture files copied beside it.
Run backtest(const WorkDir &dir, const QStringList &arguments, bool history = true)
{
    for (const char *name : {"sheet.txt", "prizes_kaisai_sjis.csv", "prizes_chusen_utf8.csv"})
        QFile::copy(fixturePath(QStringLiteral("backtest/") + QLatin1String(name)),
                    dir.file(QLatin1String(name)));
    if (history)
        QFile::copy(fixturePath(QStringLiteral("backtest/history.txt")),
                    dir.file(QStringLiteral("atarigrp.txt")));
    CliStreams streams;
    Run run;
    run.code = runCli(QStringList{QStringLiteral("backtest")} + arguments, streams);
    run.out = QString::fromUtf8(streams.out);
    run.err = QString::fromUtf8(streams.err);
    return run;
}

// The value fields of the line that starts with key (and, for tiers, the tier).
QStringList fields(const QString &out, const QString &key)
{
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0) + (f.value(0) == QLatin1String("tier") ? QLatin1Char(' ') + f.value(1)
                                                              : QString()) ==
            key)
            return f.mid(key.startsWith(QLatin1String("tier")) ? 2 : 1);
    }
    return {};
}

} // namespace

class TestBacktestCli : public QObject
{
    Q_OBJECT
private slots:
    void sheetAgreesWithPlainCount_data();
    void sheetAgreesWithPlainCount();
    void rowsFileHoldsEveryRowPlayed();
    void rowsFileOnlyOfACommandThatSucceeded_data();
    void rowsFileOnlyOfACommandThatSucceeded();
    void listsDrawsCountedZero();
    void refusesWithItsStatus_data();
    void refusesWithItsStatus();
    void generatorRowsAreGenerateOnTheCutHistory_data();
    void generatorRowsAreGenerateOnTheCutHistory();
    void aDrawCanBeMadeAgainWithGenerate();
    void walkedRowsAreThoseOfAFreshProcess_data();
    void walkedRowsAreThoseOfAFreshProcess();
    void randomZeroKeepsTheOutput_data();
    void randomZeroKeepsTheOutput();
    void randomLinesFollowTheFigures_data();
    void randomLinesFollowTheFigures();
};

void TestBacktestCli::sheetAgreesWithPlainCount_data()
{
    QTest::addColumn<QString>("prizes"); // empty: no money figures
    QTest::addColumn<int>("from");
    QTest::newRow("wins only, from 11") << QString() << 11;
    QTest::newRow("開催回 prizes, from 11") << "prizes_kaisai_sjis.csv" << 11;
    QTest::newRow("抽せん回 prizes, from 11") << "prizes_chusen_utf8.csv" << 11;
    QTest::newRow("抽せん回 prizes, from 1") << "prizes_chusen_utf8.csv" << 1;
    QTest::newRow("開催回 prizes, from 22") << "prizes_kaisai_sjis.csv" << 22;
}

void TestBacktestCli::sheetAgreesWithPlainCount()
{
    QFETCH(QString, prizes);
    QFETCH(int, from);
    WorkDir dir;
    QStringList arguments{QStringLiteral("--sheet"), dir.file(QStringLiteral("sheet.txt")),
                          QStringLiteral("--from"), QString::number(from)};
    if (!prizes.isEmpty())
        arguments << QStringLiteral("--prizes") << dir.file(prizes);
    const Run run = backtest(dir, arguments);
    QCOMPARE(run.code, int(ExitOk));

    const QStringList sheet = backtestSheet();
    const ref::Walk plain = ref::walk(
            backtestHistoryLines(), from, [&](int, const QStringList &) { return sheet; },
            ref::fixturePrizes());
    QCOMPARE(fields(run.out, QStringLiteral("draws")), QStringList{QString::number(plain.draws)});
    QCOMPARE(fields(run.out, QStringLiteral("tickets")),
             QStringList{QString::number(plain.tickets)});
    for (int t = 1; t <= 5; ++t) {
        const QStringList f = fields(run.out, QStringLiteral("tier ") + QString::number(t));
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0], QString::number(plain.wins[size_t(t - 1)]));
        QCOMPARE(f[1], ref::expected(plain.tickets, t));
        // The smallest counts whose cumulative probabilities reach 2.5 % and 97.5 %.
        const boost::math::poisson dist(f[1].toDouble());
        for (const auto &[field, level] : {std::pair(2, 0.025), std::pair(3, 0.975)}) {
            const int k = f[field].toInt();
            QVERIFY(boost::math::cdf(dist, k) >= level);
            QVERIFY(k == 0 || boost::math::cdf(dist, k - 1) < level);
        }
    }
    const int lines = 7 + (prizes.isEmpty() ? 0 : 5);
    QCOMPARE(run.out.count(QLatin1Char('\n')), lines);
    if (prizes.isEmpty()) {
        QVERIFY(fields(run.out, QStringLiteral("cost")).isEmpty());
        return;
    }
    const long long cost = plain.tickets * 200;
    QCOMPARE(fields(run.out, QStringLiteral("cost")), QStringList{QString::number(cost)});
    QCOMPARE(fields(run.out, QStringLiteral("won")), QStringList{QString::number(plain.won)});
    QCOMPARE(fields(run.out, QStringLiteral("chance")), QStringList{ref::fixed(plain.chance, 2)});
    QCOMPARE(fields(run.out, QStringLiteral("return")),
             QStringList{ref::fixed(100.0L * plain.won / cost, 2)});
    QCOMPARE(fields(run.out, QStringLiteral("chancereturn")),
             QStringList{ref::fixed(100.0L * plain.chance / cost, 2)});
}

void TestBacktestCli::rowsFileHoldsEveryRowPlayed()
{
    WorkDir dir;
    const Run run = backtest(dir, {QStringLiteral("--sheet"), dir.file(QStringLiteral("sheet.txt")),
                                   QStringLiteral("--from"), QStringLiteral("28"),
                                   QStringLiteral("--rows"), dir.file(QStringLiteral("rows.txt"))});
    QCOMPARE(run.code, int(ExitOk));
    const QStringList sheet = backtestSheet().mid(0, 7);
    QByteArray expected;
    for (int n = 28; n <= 30; ++n) {
        for (const QString &row : sheet)
            expected += QByteArray::number(n) + '\t' + row.toLatin1() + '\n';
    }
    QCOMPARE(readBytes(dir.file(QStringLiteral("rows.txt"))), expected);
}

void TestBacktestCli::rowsFileOnlyOfACommandThatSucceeded_data()
{
    QTest::addColumn<QString>("output"); // "file", "closed"; "held" runs in this process
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("output into a file") << "file" << true;
    QTest::newRow("output into a closed stream") << "closed" << false;
    QTest::newRow("held, then the output written") << "held" << true;
    QTest::newRow("held, then the output lost") << "held" << false;
}

void TestBacktestCli::rowsFileOnlyOfACommandThatSucceeded()
{
    QFETCH(QString, output);
    QFETCH(bool, succeeded);
    WorkDir dir;
    const QString rows = dir.file(QStringLiteral("rows.txt"));
    const QStringList arguments{QStringLiteral("backtest"),
                                QStringLiteral("--sheet"),
                                dir.file(QStringLiteral("sheet.txt")),
                                QStringLiteral("--from"),
                                QStringLiteral("30"),
                                QStringLiteral("--rows"),
                                rows};
    if (output == QLatin1String("held")) {
        QFile::copy(fixturePath(QStringLiteral("backtest/sheet.txt")),
                    dir.file(QStringLiteral("sheet.txt")));
        QFile::copy(fixturePath(QStringLiteral("backtest/history.txt")),
                    dir.file(QStringLiteral("atarigrp.txt")));
        CliStreams streams;
        streams.holdFiles = true;
        QCOMPARE(runCli(QStringList{QStringLiteral("--dir"), dir.path()} + arguments, streams),
                 int(ExitOk));
        // Nothing is in its place before the output is out.
        QVERIFY(!QFileInfo::exists(rows));
        QVERIFY(finishHeldFiles(streams, succeeded));
        QVERIFY(streams.held.isEmpty());
    } else {
#ifndef Q_OS_UNIX
        QSKIP("needs a way to close a child's output");
#else
        backtest(dir, {QStringLiteral("--help")}); // the fixture files, beside the history
        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (output == QLatin1String("file"))
            process.setStandardOutputFile(dir.file(QStringLiteral("out.txt")));
        else
            process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        process.start(QStringLiteral(KZ_CLI_PATH), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), succeeded ? int(ExitOk) : int(ExitRefused));
#endif
    }
    QByteArray expected;
    for (const QString &row : backtestSheet().mid(0, 7))
        expected += "30\t" + row.toLatin1() + '\n';
    QCOMPARE(QFileInfo::exists(rows), succeeded);
    if (succeeded)
        QCOMPARE(readBytes(rows), expected);
    // No staged copy is left beside it either.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        QVERIFY2(!name.contains(QLatin1String("rows")) || name == QLatin1String("rows.txt"),
                 qPrintable(names.join(QLatin1Char(' '))));
}

void TestBacktestCli::listsDrawsCountedZero()
{
    WorkDir dir;
    // A prizes file of draws 25 to 30 minus 27, with nothing won in tier 3 of 26.
    QByteArray csv = "抽選回,数字1,数字2,数字3,数字4,数字5,数字6,数字B,1等賞金,2等賞金,"
                     "3等賞金,4等賞金,5等賞金\n";
    const QStringList history = backtestHistoryLines();
    for (int n = 25; n <= 30; ++n) {
        if (n == 27)
            continue;
        const QString d = history[n].mid(history[n].indexOf(QLatin1Char('=')) + 1);
        csv += QByteArray::number(n) + ',' + d.toLatin1() + ",0,9000000," +
               (n == 26 ? "" : "500000") + ",8000,1000\n";
    }
    QVERIFY(writeBytes(dir.file(QStringLiteral("few.csv")), csv));
    const Run run =
            backtest(dir, {QStringLiteral("--sheet"), dir.file(QStringLiteral("sheet.txt")),
                           QStringLiteral("--from"), QStringLiteral("24"),
                           QStringLiteral("--prizes"), dir.file(QStringLiteral("few.csv"))});
    QCOMPARE(run.code, int(ExitOk));
    QCOMPARE(run.err, QStringLiteral("賞金の CSV にない回 (0 円として計算): 24 27\n"
                                     "1等の賞金が 0 または空の回 (0 円として計算): 25 26 28 29 30\n"
                                     "3等の賞金が 0 または空の回 (0 円として計算): 26\n"));
    QCOMPARE(fields(run.out, QStringLiteral("cost")), QStringList{QStringLiteral("9800")});
}

void TestBacktestCli::refusesWithItsStatus_data()
{
    QTest::addColumn<QStringList>("arguments"); // SHEET and DIR stand for the fixture's
    QTest::addColumn<QByteArray>("history");    // "fixture" for the fixture's
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("told"); // a part of the message on standard error
    const QByteArray fixture("fixture");
    const QStringList sheet{QStringLiteral("--sheet"), QStringLiteral("SHEET")};
    QTest::newRow("nothing to play") << QStringList{QStringLiteral("--from"), QStringLiteral("3")}
                                     << fixture << 2 << "GENERATOR か --sheet FILE";
    QTest::newRow("from 0") << sheet + strs({"--from", "0"}) << fixture << 2 << "1～30 の範囲";
    QTest::newRow("from past the last")
            << sheet + strs({"--from", "31"}) << fixture << 2 << "1～30 の範囲";
    QTest::newRow("default from past the last") << sheet << fixture << 2 << "1～30 の範囲";
    QTest::newRow("from not a number")
            << sheet + strs({"--from", "x1"}) << fixture << 2 << "--from は数字";
    QTest::newRow("seed not a number")
            << sheet + strs({"--from", "1", "--seed", "-"}) << fixture << 2 << "--seed は数字";
    QTest::newRow("random ways not a number") << sheet + strs({"--from", "1", "--random", "x"})
                                              << fixture << 2 << "--random は 0～1000000 の数字で";
    QTest::newRow("random ways below 0") << sheet + strs({"--from", "1", "--random", "-1"})
                                         << fixture << 2 << "--random は 0～1000000 の数字で";
    QTest::newRow("too many random ways") << sheet + strs({"--from", "1", "--random", "1000001"})
                                          << fixture << 2 << "--random は 0～1000000 の数字で";
    QTest::newRow("unknown option")
            << sheet + strs({"--lucky"}) << fixture << 2 << "不明なオプションです: --lucky";
    QTest::newRow("no such prizes file")
            << sheet + strs({"--from", "1", "--prizes", "DIR/none.csv"}) << fixture << 1
            << "賞金の CSV DIR/none.csv: ";
    QTest::newRow("prizes file without prizes")
            << sheet + strs({"--from", "1", "--prizes", "DIR/atarigrp.txt"}) << fixture << 1
            << "賞金の CSV DIR/atarigrp.txt: ";
    QTest::newRow("prizes file past its limit")
            << sheet + strs({"--from", "1", "--prizes", "DIR/large.csv"}) << fixture << 1
            << "賞金の CSV DIR/large.csv: ファイルが大きすぎます（読み込めるのは 16 MB まで）。";
    QTest::newRow("prizes file with a bad line")
            << sheet + strs({"--from", "1", "--prizes", "DIR/bad.csv"}) << fixture << 1
            << "賞金の CSV DIR/bad.csv: 3行目: 2等賞金「?」";
    QTest::newRow("faulty sheet row") << strs({"--sheet", "DIR/faulty.txt", "--from", "1"})
                                      << fixture << 1 << " データ B に、入力ミスがあります。";
    QTest::newRow("empty sheet") << strs({"--sheet", "DIR/empty.txt", "--from", "1"}) << fixture
                                 << 1 << "組合せデータがありません。";
    QTest::newRow("no sheet file")
            << strs({"--sheet", "DIR/none.txt", "--from", "1"}) << fixture << 1 << "none.txt";
    QTest::newRow("no history") << sheet + strs({"--from", "1"}) << QByteArray() << 1
                                << "atarigrp.txt";
    QTest::newRow("unknown generator")
            << strs({"lucky", "--from", "1"}) << fixture << 2 << "GENERATOR が不明です: lucky";
    QTest::newRow("generator and sheet") << strs({"strong1", "--sheet", "SHEET", "--from", "1"})
                                         << fixture << 2 << "どちらか一方";
    QTest::newRow("two generators")
            << strs({"strong1", "weak1", "--from", "1"}) << fixture << 2 << "引数の数が違います。";
    QTest::newRow("odd and even") << strs({"oneortwo", "--odd", "--even", "--from", "1"}) << fixture
                                  << 2 << "両立しないオプションです。";
    QTest::newRow("limits without a comma")
            << strs({"strong2", "--limits", "abc", "--from", "1"}) << fixture << 2
            << "--limits の値 \"abc\" は受け付けられません。";
    QTest::newRow("no fixed numbers") << strs({"semi", "--fixed", "", "--from", "1"}) << fixture
                                      << 2 << "--fixed の値 \"\" は受け付けられません。";
    QTest::newRow("fixed numbers refused")
            << strs({"semi", "--fixed", "99", "--from", "1"}) << fixture << 2 << "入力ミス";
    QTest::newRow("generator without history")
            << strs({"strong1", "--from", "1"}) << QByteArray() << 1 << "atarigrp.txt";
    QTest::newRow("heading only") << sheet + strs({"--from", "1"}) << QByteArray("[ heading ]\r\n")
                                  << 1 << "atarigrp.txt に当選番号がありません。";
}

void TestBacktestCli::refusesWithItsStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, history);
    QFETCH(int, code);
    QFETCH(QString, told);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("faulty.txt")),
                       " 3,11,17,25,38,43\r\n 3,11,17,25,38\r\n"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("empty.txt")), "\r\n\r\n"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("bad.csv")),
                       "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                       "1等賞金,2等賞金,3等賞金,4等賞金,5等賞金\n"
                       "1, 2, 9,12,16,29,40, 8,0,1,2,3,4\n"
                       "2, 4, 6,15,18,23,42,21,0,?,2,3,4\n"));
    if (!history.isEmpty() && history != "fixture")
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), history));
    // One byte over 16 MB, held as a hole: it is refused for its size alone.
    QFile large(dir.file(QStringLiteral("large.csv")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024 + 1));
    large.close();
    for (QString &a : arguments) {
        a.replace(QStringLiteral("SHEET"), dir.file(QStringLiteral("sheet.txt")));
        a.replace(QStringLiteral("DIR"), dir.path());
    }
    told.replace(QStringLiteral("DIR"), dir.path());
    const Run run = backtest(dir, arguments, history == "fixture");
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(told), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void TestBacktestCli::generatorRowsAreGenerateOnTheCutHistory_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("generator"); // a Generator
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<bool>("even");
    QTest::addColumn<bool>("fromTopTwenty");
    QTest::addColumn<quint64>("seed");
    const QString limits = gentext::winLimitDefault();
    const QString fixed = gentext::fixedNumbersDefault();
    auto add = [&](const char *name, Generator g, const QStringList &options, const QString &l,
                   const QString &f, bool even, bool top20, quint64 seed) {
        QTest::newRow(name)
                << (QStringList{QString::fromUtf8(name).section(QLatin1Char(' '), 0, 0)} + options)
                << int(g) << l << f << even << top20 << seed;
    };
    add("semi", Generator::SemiAuto, {}, limits, fixed, false, false, 1);
    add("semi --fixed", Generator::SemiAuto, strs({"--fixed", " 3,40", "--seed", "9"}), limits,
        QStringLiteral(" 3,40"), false, false, 9);
    add("strong1", Generator::Strong1, {}, limits, fixed, false, false, 1);
    add("strong2 --limits", Generator::Strong2, strs({"--limits", "1,2"}), QStringLiteral("1,2"),
        fixed, false, false, 1);
    add("weak1", Generator::Weak1, strs({"--seed", "4"}), limits, fixed, false, false, 4);
    add("weak2", Generator::Weak2, {}, limits, fixed, false, false, 1);
    add("amazing", Generator::Amazing, {}, limits, fixed, false, false, 1);
    add("recommended --top20", Generator::Recommended, strs({"--top20"}), limits, fixed, false,
        true, 1);
    add("recommended", Generator::Recommended, {}, limits, fixed, false, false, 1);
    add("oneortwo --even", Generator::OneOrTwo, strs({"--even", "--seed", "0"}), limits, fixed,
        true, false, 0);
}

void TestBacktestCli::generatorRowsAreGenerateOnTheCutHistory()
{
    QFETCH(QStringList, options);
    QFETCH(int, generator);
    QFETCH(QString, limits);
    QFETCH(QString, fixed);
    QFETCH(bool, even);
    QFETCH(bool, fromTopTwenty);
    QFETCH(quint64, seed);
    WorkDir dir;
    const int from = 18;
    const Run run =
            backtest(dir, options + QStringList{QStringLiteral("--from"), QString::number(from),
                                                QStringLiteral("--rows"),
                                                dir.file(QStringLiteral("rows.txt"))});
    QCOMPARE(run.code, int(ExitOk));

    // Every draw made again from the history file cut before it.
    const QStringList lines = backtestHistoryLines();
    GenerateRequest request;
    request.generator = Generator(generator);
    request.limits = limits;
    request.fixed = fixed;
    request.parity = even ? StartParity::Even : StartParity::Odd;
    request.mode = fromTopTwenty ? RecommendedMode::FromTopTwenty : RecommendedMode::TopTen;
    QByteArray expectedRows;
    QList<int> unplayed;
    QHash<int, QStringList> played;
    for (int n = from; n < lines.size(); ++n) {
        const GenerateResult made = generateTen(DrawHistory::fromLines(lines.mid(0, n), kGame6of43),
                                                request, seed + quint64(n));
        if (!made.ok())
            unplayed << n;
        played.insert(n, made.rows);
        for (const QString &row : made.rows)
            expectedRows += QByteArray::number(n) + '\t' + row.toLatin1() + '\n';
    }
    QCOMPARE(readBytes(dir.file(QStringLiteral("rows.txt"))), expectedRows);
    if (unplayed.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QStringList numbers;
        for (const int n : unplayed)
            numbers << QString::number(n);
        QCOMPARE(run.err, QStringLiteral("組合せを作れず買わなかった回: ") +
                                  numbers.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    }

    // The tiers are those of its own rows, each against its draw alone.
    const ref::Walk plain =
            ref::walk(lines, from, [&](int n, const QStringList &) { return played.value(n); });
    QCOMPARE(fields(run.out, QStringLiteral("draws")), QStringList{QString::number(plain.draws)});
    QCOMPARE(fields(run.out, QStringLiteral("tickets")),
             QStringList{QString::number(plain.tickets)});
    QVERIFY(plain.tickets > 0);
    for (int t = 1; t <= 5; ++t) {
        const QStringList f = fields(run.out, QStringLiteral("tier ") + QString::number(t));
        QCOMPARE(f.value(0), QString::number(plain.wins[size_t(t - 1)]));
        QCOMPARE(f.value(1), ref::expected(plain.tickets, t));
    }
}

void TestBacktestCli::aDrawCanBeMadeAgainWithGenerate()
{
    WorkDir dir;
    const Run run = backtest(
            dir, strs({"weak2", "--limits", "0,3", "--seed", "40", "--from", "25", "--rows"}) +
                         QStringList{dir.file(QStringLiteral("rows.txt"))});
    QCOMPARE(run.code, int(ExitOk));
    // Draw 27 alone: the heading and draws 1 to 26 in a folder of their own,
    // kazumiru-cli generate with the seed 40 + 27.
    const QStringList lines = backtestHistoryLines();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cut")));
    QVERIFY(writeBytes(dir.file(QStringLiteral("cut/atarigrp.txt")),
                       encodeFileText(lines.mid(0, 27).join(QStringLiteral("\r\n")) +
                                      QStringLiteral("\r\n"))));
    QProcess generate;
    generate.start(QStringLiteral(KZ_CLI_PATH),
                   strs({"--dir", "cut", "generate", "weak2", "--limits", "0,3", "--seed", "67"}));
    QVERIFY(generate.waitForFinished(60000));
    QCOMPARE(generate.exitCode(), int(ExitOk));
    QByteArray made;
    for (const QByteArray &line : generate.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            made += "27\t" + line.chopped(line.endsWith('\r') ? 1 : 0) + '\n';
    }
    QCOMPARE(made.count('\n'), 10);
    QByteArray backtested;
    for (const QByteArray &line : readBytes(dir.file(QStringLiteral("rows.txt"))).split('\n')) {
        if (line.startsWith("27\t"))
            backtested += line + '\n';
    }
    QCOMPARE(backtested, made);
}

void TestBacktestCli::walkedRowsAreThoseOfAFreshProcess_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("plays");
    // On these 2,000 draws no combination wins as rarely as 0 to 7 times (the
    // walk decides from bounds of the counts), few from 0 to 32 or 30, none
    // from 90 to 100 times.
    QTest::newRow("strong2, no count that low") << strs({"strong2"}) << false;
    QTest::newRow("weak2, no count that low") << strs({"weak2"}) << false;
    QTest::newRow("strong2, rare counts") << strs({"strong2", "--limits", "0,32"}) << true;
    QTest::newRow("weak2, rare counts") << strs({"weak2", "--limits", "0,30"}) << true;
    QTest::newRow("strong2, no count that high")
            << strs({"strong2", "--limits", "90,100"}) << false;
    QTest::newRow("oneortwo") << strs({"oneortwo"}) << true;
}

void TestBacktestCli::walkedRowsAreThoseOfAFreshProcess()
{
    // The walk carries what it measures with from one draw to the next; each
    // draw made again by kazumiru-cli generate in a process of its own, which
    // starts from nothing, on the history cut before it, gives the same rows
    // (or refuses where the walk played none).
    QFETCH(QStringList, options);
    QFETCH(bool, plays);
    constexpr int kDraws = 2000, kFrom = 1995;
    const QStringList draws = rules::randomDraws(kDraws, 41);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{QStringLiteral("backtest")} + options +
                            QStringList{QStringLiteral("--from"), QString::number(kFrom),
                                        QStringLiteral("--rows"),
                                        dir.file(QStringLiteral("rows.txt"))},
                    streams),
             int(ExitOk));
    QHash<int, QByteArray> walked;
    for (const QByteArray &line : readBytes(dir.file(QStringLiteral("rows.txt"))).split('\n'))
        if (!line.isEmpty())
            walked[line.split('\t').value(0).toInt()] += line.split('\t').value(1) + '\n';
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cut")));
    for (int n : {kFrom, kFrom + 1, kDraws}) {
        QVERIFY(writeBytes(dir.file(QStringLiteral("cut/atarigrp.txt")),
                           historyBytes(draws.mid(0, n - 1))));
        QProcess generate;
        generate.start(QStringLiteral(KZ_CLI_PATH),
                       QStringList{QStringLiteral("--dir"), dir.file(QStringLiteral("cut")),
                                   QStringLiteral("generate")} +
                               options +
                               QStringList{QStringLiteral("--seed"), QString::number(1 + n)});
        QVERIFY(generate.waitForFinished(600000));
        QByteArray made;
        for (const QByteArray &line : generate.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                made += line.chopped(line.endsWith('\r') ? 1 : 0) + '\n';
        QCOMPARE(walked.contains(n), plays);
        QCOMPARE(generate.exitCode() == int(ExitOk), plays);
        QCOMPARE(made, walked.value(n));
    }
}

void TestBacktestCli::randomZeroKeepsTheOutput_data()
{
    QTest::addColumn<QString>("prizes");
    QTest::newRow("wins only") << QString();
    QTest::newRow("with prizes") << "prizes_chusen_utf8.csv";
}

void TestBacktestCli::randomZeroKeepsTheOutput()
{
    QFETCH(QString, prizes);
    WorkDir dir;
    QStringList arguments{QStringLiteral("--sheet"), dir.file(QStringLiteral("sheet.txt")),
                          QStringLiteral("--from"), QStringLiteral("11")};
    if (!prizes.isEmpty())
        arguments << QStringLiteral("--prizes") << dir.file(prizes);
    const Run plain = backtest(dir, arguments);
    const Run zero = backtest(dir, arguments + strs({"--random", "0"}));
    QCOMPARE(zero.code, int(ExitOk));
    QCOMPARE(zero.out, plain.out);
    QCOMPARE(zero.err, plain.err);
    QVERIFY(!plain.out.contains(QLatin1String("random")));
    QVERIFY(!plain.out.contains(QLatin1String("rank")));
}

void TestBacktestCli::randomLinesFollowTheFigures_data()
{
    QTest::addColumn<QString>("sheet"); // empty: the fixture's
    QTest::addColumn<QString>("prizes");
    QTest::addColumn<QString>("rank");
    // The fixture's sheet wins every tier from draw 11 on; the row below
    // shares at most two numbers with every draw, so it wins nothing.
    const QString losing = QStringLiteral(" 7,14,25,29,31,32");
    const QString csv = QStringLiteral("prizes_chusen_utf8.csv");
    QTest::newRow("winning sheet, by yen") << QString() << csv << "0.0";
    QTest::newRow("winning sheet, tier by tier") << QString() << QString() << "0.0";
    QTest::newRow("losing row, by yen: every way won as much") << losing << csv << "100.0";
    QTest::newRow("losing row, tier by tier") << losing << QString() << "100.0";
}

void TestBacktestCli::randomLinesFollowTheFigures()
{
    QFETCH(QString, sheet);
    QFETCH(QString, prizes);
    QFETCH(QString, rank);
    WorkDir dir;
    QString sheetFile = dir.file(QStringLiteral("sheet.txt"));
    QStringList rows = backtestSheet();
    if (!sheet.isEmpty()) {
        sheetFile = dir.file(QStringLiteral("one.txt"));
        QVERIFY(writeBytes(sheetFile, sheet.toLatin1() + "\r\n"));
        rows = QStringList{sheet};
        const ref::Walk never = ref::walk(backtestHistoryLines(), 11,
                                          [&](int, const QStringList &) { return rows; });
        QCOMPARE(never.wins, (std::array<int, kMaxTiers>{}));
    }
    QStringList arguments{QStringLiteral("--sheet"), sheetFile, QStringLiteral("--from"),
                          QStringLiteral("11")};
    if (!prizes.isEmpty())
        arguments << QStringLiteral("--prizes") << dir.file(prizes);
    const Run plain = backtest(dir, arguments);
    const Run random = backtest(dir, arguments + strs({"--random", "300"}));
    QCOMPARE(random.code, int(ExitOk));
    QCOMPARE(random.err, plain.err);
    // The figures as they are, then the new lines.
    QVERIFY(random.out.startsWith(plain.out));
    const QStringList added = random.out.mid(plain.out.size()).split(QLatin1Char('\n'));
    QCOMPARE(added.size(), prizes.isEmpty() ? 2 : 4); // the last empty after the line end
    QCOMPARE(added.last(), QString());
    QCOMPARE(added[added.size() - 2], QStringLiteral("rank\t") + rank);
    if (prizes.isEmpty())
        return;
    const QStringList won = added[0].split(QLatin1Char('\t'));
    const QStringList percent = added[1].split(QLatin1Char('\t'));
    QCOMPARE(won.mid(0, 2), strs({"random", "won"}));
    QCOMPARE(percent.mid(0, 2), strs({"random", "return"}));
    QCOMPARE(won.size(), 7);
    QCOMPARE(percent.size(), 7);
    const long long cost = 200LL * 20 * rows.size();
    QCOMPARE(fields(random.out, QStringLiteral("cost")), QStringList{QString::number(cost)});
    long long previous = 0;
    for (int q = 2; q < 7; ++q) {
        bool ok = false;
        const long long yen = won[q].toLongLong(&ok);
        QVERIFY(ok);
        QVERIFY(yen >= previous);
        previous = yen;
        QCOMPARE(percent[q], ref::fixed(100.0L * yen / cost, 2));
    }
    // Seven random tickets a draw, or one, over twenty draws: the median way
    // wins a few 5等 at most, far below the winning sheet.
    QVERIFY(won[4].toLongLong() < 50000);
}

QTEST_GUILESS_MAIN(TestBacktestCli)
#include "tst_backtestcli.moc"
