#include "cli/cli.h"
#include "importsamples.h"
#include "testutil.h"

#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace kz;

namespace {

const QByteArray &kOne = samples::kOneDraw;
const QByteArray &kThree = samples::kThreeDraws;
const QByteArray kAltered =
        "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\n"
        "1,2000/10/5,2,8,10,13,27,30,38\n";

} // namespace

class TestImportCli : public QObject
{
    Q_OBJECT
private slots:
    void importsAndReports_data();
    void importsAndReports();
    void goldenHistories_data();
    void goldenHistories();
    void fileSizeLimitIsReported_data();
    void fileSizeLimitIsReported();
    void readOnlyHistoryIsRefused();
};

void TestImportCli::importsAndReports_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no history file
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("after");
    const QByteArray published =
            readBytes(fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv")));
    QTest::newRow("on top of the history") << kOne << published << QStringList() << 0
                                           << "2 回分の当選番号を追加しました: 第2回～第3回\n"
                                           << QString() << kThree;
    QTest::newRow("into an empty folder")
            << QByteArray() << published << QStringList() << 0
            << "3 回分の当選番号を追加しました: 第1回～第3回\n"
            << QString()
            << QByteArray("[ Kazumiru \x82\xcc\x93\x96\x91\x49\x94\xd4\x8d\x86\xcc\xa7\xb2\xd9 "
                          "]\r\n") +
                       kThree.mid(kOne.indexOf('\n') + 1);
    QTest::newRow("again")
            << kThree << published << QStringList() << 0
            << "新しい当選番号はありません（ファイルの 3 回分はすべて履歴と同じです）\n"
            << QString() << kThree;
    QTest::newRow("dry run")
            << kOne << published << QStringList{"--dry-run"} << 0
            << "2 回分の当選番号を追加できます（書き込んでいません）: 第2回～第3回\n"
            << "第2回= 1, 9,16,20,21,43, 5\n第3回= 1, 5,15,31,36,38,13\n"
            << kOne;
    QTest::newRow("held draw altered")
            << kOne << kAltered << QStringList() << 1
            << "取り込めません。履歴は変更していません。\n第1回: 履歴は「 2, 8,10,13,27,30,39」、"
               "CSV（2行目）は「 2, 8,10,13,27,30,38」で、数字が違います\n"
            << QString() << kOne;
    QTest::newRow("dry run of a refused file")
            << kOne << kAltered << QStringList{"--dry-run"} << 1
            << "取り込めません。履歴は変更していません。\n第1回: 履歴は「 2, 8,10,13,27,30,39」、"
               "CSV（2行目）は「 2, 8,10,13,27,30,38」で、数字が違います\n"
            << QString() << kOne;
}

void TestImportCli::importsAndReports()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, err);
    QFETCH(QString, out);
    QFETCH(QByteArray, after);
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    if (!before.isEmpty())
        QVERIFY(writeBytes(history, before));
    QVERIFY(writeBytes(dir.file(QStringLiteral("results.csv")), csv));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{"--dir", dir.path(), "import", "results.csv"} + options, streams),
             code);
    QCOMPARE(QString::fromUtf8(streams.err), err);
    QCOMPARE(QString::fromUtf8(streams.out), out);
    QCOMPARE(readBytes(history), after);
    // A copy of the previous file only where one was replaced.
    const bool replaced = !before.isEmpty() && after != before;
    QCOMPARE(QFile::exists(dir.file(QStringLiteral("atarigrp.txt.bak"))), replaced);
    if (replaced)
        QCOMPARE(readBytes(dir.file(QStringLiteral("atarigrp.txt.bak"))), before);
}

// Each published layout taken into a history, against the history's bytes as
// they must come out (tests/data/import: the history before, the history after).
void TestImportCli::goldenHistories_data()
{
    QTest::addColumn<QString>("before"); // empty: no history yet
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("after");
    QTest::newRow("開催回, Shift-JIS CR LF, into an empty folder")
            << QString() << "import/kaisai_sjis_crlf.csv"
            << "import/new_from_kaisai_sjis_crlf.txt";
    QTest::newRow("抽せん回, UTF-8 with BOM, LF, onto a UTF-8 LF history")
            << "import/utf8_lf_before.txt"
            << "import/chusen_utf8bom_lf.csv"
            << "import/utf8_lf_after_chusen.txt";
    QTest::newRow("回, UTF-8 CR, onto a Shift-JIS CR history") << "import/sjis_cr_before.txt"
                                                               << "import/kai_utf8_cr.csv"
                                                               << "import/sjis_cr_after_kai.txt";
}

void TestImportCli::goldenHistories()
{
    QFETCH(QString, before);
    QFETCH(QString, csv);
    QFETCH(QString, after);
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    if (!before.isEmpty())
        QVERIFY(writeBytes(history, readBytes(dataPath(before))));
    QVERIFY(writeBytes(dir.file(QStringLiteral("results.csv")), readBytes(fixturePath(csv))));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{"--dir", dir.path(), "import", "results.csv"}, streams), 0);
    const QByteArray expected = readBytes(dataPath(after));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(readBytes(history), expected);
    if (!before.isEmpty())
        QCOMPARE(readBytes(dir.file(QStringLiteral("atarigrp.txt.bak"))),
                 readBytes(dataPath(before)));
}

void TestImportCli::fileSizeLimitIsReported_data()
{
    QTest::addColumn<bool>("copyFits"); // else the limit is below the old history's size
    QTest::addColumn<QString>("said");
    QTest::newRow("the copy is over the limit")
            << false
            << "atarigrp.txt.bak に元の履歴を残せないため、何も書き込んでいません。\n"
               "ファイルの大きさの上限を超えるため書き込めません。";
    QTest::newRow("the new history is over the limit")
            << true
            << "atarigrp.txt に書き込めません。履歴は元のままです。\n"
               "ファイルの大きさの上限を超えるため書き込めません。";
}

void TestImportCli::fileSizeLimitIsReported()
{
#ifndef Q_OS_UNIX
    QSKIP("file-size limits are a Unix feature");
#else
    QFETCH(bool, copyFits);
    QFETCH(QString, said);
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    // A long heading makes the history larger than the lock file, which the
    // limit leaves room for; the two new lines add 56 bytes.
    const QByteArray before = "[ " + QByteArray(3000, 'h') + kOne.mid(kOne.indexOf(" ]"));
    QVERIFY(writeBytes(history, before));
    const int limit = copyFits ? int(before.size()) + 28 : 1024;
    QVERIFY(writeBytes(dir.file(QStringLiteral("results.csv")),
                       readBytes(fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv")))));
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    // The signal as a shell leaves it: the program itself must keep it from ending it.
    cli.setChildProcessModifier([limit] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit rl{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &rl);
    });
    cli.start(QStringLiteral(KZ_CLI_PATH),
              {QStringLiteral("--dir"), dir.path(), QStringLiteral("import"),
               QStringLiteral("results.csv")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), int(ExitRefused));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.startsWith(said), qPrintable(err));
    QCOMPARE(readBytes(history), before);
    // The copy takes its name only with the new history: none is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("atarigrp.txt"), QStringLiteral("results.csv")}));
#endif
}

void TestImportCli::readOnlyHistoryIsRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(history, kOne));
    QCOMPARE(::chmod(QFile::encodeName(history).constData(), 0444), 0);
    QVERIFY(writeBytes(dir.file(QStringLiteral("results.csv")),
                       readBytes(fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv")))));
    CliStreams streams;
    QCOMPARE(runCli(QStringList{"--dir", dir.path(), "import", "results.csv"}, streams),
             int(ExitRefused));
    QCOMPARE(QString::fromUtf8(streams.err),
             QStringLiteral("atarigrp.txt に書き込めないため、取り込めません。履歴は変更していま"
                            "せん。\nアクセスが拒否されました。\n(") +
                     history + QStringLiteral(")\n"));
    // A dry run only reads: it goes on.
    CliStreams dry;
    QCOMPARE(runCli(QStringList{"--dir", dir.path(), "import", "results.csv", "--dry-run"}, dry),
             int(ExitOk));
    QCOMPARE(readBytes(history), kOne);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("atarigrp.txt"), QStringLiteral("results.csv")}));
#endif
}

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
