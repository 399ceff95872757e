#include "cli/cli.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void unreadableHistoryIsRefused();
    void outputForPeopleFollowsTheTerminal();
};

static int run(const QStringList &args, CliStreams &streams)
{
    return runCli(args, streams);
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("missing file") << QStringList{"check"};
    QTest::newRow("extra argument") << QStringList{"lint", "x"};
    QTest::newRow("unknown option") << QStringList{"check", "f.txt", "--fast"};
    QTest::newRow("dir without value") << QStringList{"--dir"};
    QTest::newRow("dir not a folder") << QStringList{"--dir", "/no/such/folder", "lint"};
    QTest::newRow("odd and even") << QStringList{"generate", "oneortwo", "--odd", "--even"};
    QTest::newRow("bad generator") << QStringList{"generate", "lucky"};
    QTest::newRow("bad window") << QStringList{"stats", "--window", "5"};
    QTest::newRow("bad row") << QStringList{"paste", "--row", "11"};
    QTest::newRow("bad seed") << QStringList{"generate", "strong1", "--seed", "x"};
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitUsage));
    QVERIFY(streams.out.isEmpty());
    QVERIFY(!streams.err.isEmpty());
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("使い方: kazumiru-cli [--dir DIR]");
    QTest::newRow("version") << QStringList{"--version"} << QStringLiteral("kazumiru-cli ");
    for (const char *command : {"check", "generate", "stats", "validate", "order", "paste", "lint"})
        QTest::newRow(command) << QStringList{QString::fromLatin1(command), "--help"}
                               << QStringLiteral("使い方: kazumiru-cli ") + QString::fromLatin1(command);
}

void TestCli::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitOk));
    QVERIFY2(QString::fromUtf8(streams.out).startsWith(expected), streams.out.constData());
    QVERIFY(streams.err.isEmpty());
}

void TestCli::unreadableHistoryIsRefused()
{
    WorkDir dir;
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("--dir"), dir.path(), QStringLiteral("lint")}, streams), int(ExitRefused));
    QCOMPARE(QString::fromUtf8(streams.err),
             QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n"));
}

void TestCli::outputForPeopleFollowsTheTerminal()
{
    WorkDir dir;
    CliStreams streams;
    streams.utf8Terminal = false;
    QCOMPARE(run({QStringLiteral("lint")}, streams), int(ExitRefused));
    QCOMPARE(streams.err, encodeFileText(QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n")));
    QVERIFY(streams.err != QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n").toUtf8());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
