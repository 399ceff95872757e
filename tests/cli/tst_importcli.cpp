#include "cli/cli.h"
#include "importsamples.h"
#include "testutil.h"

#include <QtTest>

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

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
