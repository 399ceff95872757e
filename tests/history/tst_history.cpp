#include "base/errortext.h"
#include "fakeplatform.h"
#include "models/form1.h"
#include "testutil.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kz;

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void drawTable_data();
    void drawTable();
    void numbersInCommonMatchesTextComparison_data();
    void numbersInCommonMatchesTextComparison();
    void failedReadingKeepsTheTable_data();
    void failedReadingKeepsTheTable();
    void editsCountFromTheNextReading();
    void browserShowsNewestFirst();
    void browserWithHeadingOnly();
    void browserBeyondSixteenBits();
    void registrationStartsTheEditor_data();
    void registrationStartsTheEditor();
    void registrationFailureIsReported();
};

void TestHistory::drawTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("heading only") << QByteArray("head") << QStringList{"head"};
    QTest::newRow("two equals") << QByteArray("h\r\n1= 1, 2, 3, 4, 5, 6= 7\r\n")
                                << QStringList{"h", " 1, 2, 3, 4, 5, 6= 7"};
    QTest::newRow("no equals") << QByteArray("h\r\n 1, 2, 3, 4, 5, 6, 7")
                               << QStringList{"h", " 1, 2, 3, 4, 5, 6, 7"};
    QTest::newRow("empty line shifts")
            << QByteArray("h\r\n\r\nx=a\r\n") << QStringList{"h", "", "a"};
    QTest::newRow("lf alone") << QByteArray("h\na=1\nb=2\n") << QStringList{"h", "1", "2"};
    QTest::newRow("lf and crlf mixed")
            << QByteArray("h\r\na=1\nb=2\r\n\nc=3") << QStringList{"h", "1", "2", "", "3"};
    QTest::newRow("cr then lf is one end")
            << QByteArray("h\r\r\na=1\n\r") << QStringList{"h", "", "1", ""};
    QTest::newRow("lone cr") << QByteArray("h\ra=1\rb=2") << QStringList{"h", "1", "2"};
}

void TestHistory::drawTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), file));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    QVERIFY(form.tdataread());
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(form.tdata.texts(), texts);
    QCOMPARE(form.maxn(), texts.size() - 1);
}

void TestHistory::numbersInCommonMatchesTextComparison_data()
{
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("combination");
    QTest::newRow("well-formed") << " 1, 8,13,25,30,41,22"
                                 << " 1, 8,13,22,31,40";
    QTest::newRow("leading zero") << "01, 8,13,25,30,41,22"
                                  << " 1, 8,13,22,31,40";
    QTest::newRow("repeated number") << "13,13,13,25,30,41,22"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("short") << " 1, 8"
                           << " 1, 8,13,22,31,40";
    QTest::newRow("empty") << ""
                           << " 1, 8,13,22,31,40";
    QTest::newRow("one char pieces") << "1,8,3,2,3,4,5"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("space separators") << " 1  8 13 25 30 41 22"
                                      << " 1, 8,13,25,30,41";
    QTest::newRow("sloppy combination") << " 1, 8,13,25,30,41,22"
                                        << "1,8,13,25,30,41";
}

void TestHistory::numbersInCommonMatchesTextComparison()
{
    QFETCH(QString, draw);
    QFETCH(QString, combination);
    const DrawHistory h =
            DrawHistory::fromLines({QStringLiteral("h"), QStringLiteral("x=") + draw});
    int expected = 0;
    for (int p = 1; p <= 6; ++p) {
        const QString pc = draw.mid(3 * p - 3, 2);
        if (!pc.isEmpty() && combination.contains(pc))
            ++expected;
    }
    QCOMPARE(numbersInCommon(h, 1, combination, occurrenceMask(combination)), expected);
}

void TestHistory::failedReadingKeepsTheTable_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("missing") << "missing" << QStringList{historyPlacingMessage()};
    QTest::newRow("empty file") << "empty"
                                << QStringList{withFile(errorText(OsError::EmptyFile)),
                                               historyPlacingMessage()};
    QTest::newRow("folder") << "folder"
                            << QStringList{withFile(errorText(OsError::IsADirectory)),
                                           historyPlacingMessage()};
    // A file refused for its size is where it belongs: no hint to put it there.
    QTest::newRow("3 GB without a line end")
            << "huge"
            << QStringList{withFile(
                       QStringLiteral("ファイルが大きすぎます（読み込めるのは 256 MB まで）。"))};
    QTest::newRow("a draw line over 1 MB")
            << "long line"
            << QStringList{withFile(
                       QStringLiteral("1 行が長すぎます（読み込めるのは 1 行 1 MB まで）。"))};
    QTest::newRow("link to itself")
            << "loop"
            << QStringList{withFile(QStringLiteral("シンボリックリンクが循環しています。")),
                           historyPlacingMessage()};
    QTest::newRow("named pipe")
            << "pipe"
            << QStringList{
                       withFile(QStringLiteral(
                               "通常のファイルではありません（デバイスや名前付きパイプなど）。")),
                       historyPlacingMessage()};
}

void TestHistory::failedReadingKeepsTheTable()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, boxes);
    WorkDir dir;
    const QString path = dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    QVERIFY(form.tdataread());
    QFile::remove(path);
    if (damage == QLatin1String("empty"))
        QVERIFY(writeBytes(path, QByteArray()));
    else if (damage == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("atarigrp.txt")));
    else if (damage == QLatin1String("loop"))
        QVERIFY(QFile::link(QStringLiteral("atarigrp.txt"), path));
#ifdef Q_OS_UNIX
    else if (damage == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    else if (damage == QLatin1String("long line"))
        QVERIFY(writeBytes(path, "h\r\n" + QByteArray(1024 * 1024 + 1, ',')));
    else if (damage == QLatin1String("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize(qint64(3) * 1024 * 1024 * 1024))
            QSKIP("this file system holds no file of 3 GB");
    }
    QVERIFY(!form.tdataread());
    QCOMPARE(platform.boxTexts(), namingFile(boxes, path));
    for (const auto &box : platform.boxes)
        QCOMPARE(box.style, int(MsgOkOnly));
    QCOMPARE(form.maxn(), 1);
    QVERIFY(!form.quitRequested);
    // The next reading works as soon as the file is back.
    QDir(dir.path()).rmdir(QStringLiteral("atarigrp.txt"));
    QFile::remove(path);
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7),
                                           drawText({1, 2, 3, 4, 5, 8}, 7)})));
    QVERIFY(form.tdataread());
    QCOMPARE(form.maxn(), 2);
}

void TestHistory::editsCountFromTheNextReading()
{
    WorkDir dir;
    const QString path = dir.file(QStringLiteral("atarigrp.txt"));
    QStringList draws;
    for (int i = 0; i < 100; ++i)
        draws << drawText({1, 2, 3, 4, 5, 6 + i % 30}, 40);
    QVERIFY(writeBytes(path, historyBytes(draws)));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.HScroll1_Change(1);
    QCOMPARE(form.Label4.caption, QStringLiteral("第100回:") + draws[99]);
    draws << drawText({7, 8, 9, 10, 11, 12}, 13);
    QVERIFY(writeBytes(path, historyBytes(draws)));
    form.HScroll1_Change(1);
    QCOMPARE(form.Label4.caption, QStringLiteral("第101回:") + draws[100]);
}

void TestHistory::browserShowsNewestFirst()
{
    WorkDir dir;
    QStringList draws;
    for (int i = 0; i < 100; ++i)
        draws << drawText({1 + i % 30, 32, 33, 34, 35, 36}, 37);
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    QCOMPARE(form.HScroll1.value, 0);
    QCOMPARE(form.HScroll1.max, 32767);
    form.HScroll1_Change(1); // the right arrow, once
    QCOMPARE(form.HScroll1.min, 1);
    QCOMPARE(form.HScroll1.max, 100);
    QCOMPARE(form.Label4.caption, QStringLiteral("第100回:") + draws[99]);
    form.HScroll1_Change(100); // the thumb at the right end
    QCOMPARE(form.Label4.caption, QStringLiteral("第1回:") + draws[0]);
    form.HScroll1_Change(32767); // beyond the range: moved back to its end
    QCOMPARE(form.HScroll1.value, 100);
    QCOMPARE(form.Label4.caption, QStringLiteral("第1回:") + draws[0]);
    QVERIFY(platform.boxes.isEmpty());
}

void TestHistory::browserWithHeadingOnly()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), QByteArray("heading\r\n")));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.Label4.caption = QStringLiteral("before");
    form.HScroll1_Change(1);
    QCOMPARE(form.Label4.caption, QStringLiteral("before"));
}

void TestHistory::browserBeyondSixteenBits()
{
    WorkDir dir;
    QByteArray bytes = "h\r\n";
    for (int i = 1; i <= 40000; ++i)
        bytes += "d=" + QByteArray::number(i) + "\r\n";
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), bytes));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.HScroll1_Change(1);
    QCOMPARE(form.HScroll1.max, 40000);
    QCOMPARE(form.Label4.caption, QStringLiteral("第40000回:40000"));
    form.HScroll1_Change(40000);
    QCOMPARE(form.Label4.caption, QStringLiteral("第1回:1"));
}

void TestHistory::registrationStartsTheEditor_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("ownEditor");
    QTest::newRow("empty: default application") << QString() << false;
    QTest::newRow("missing file: default application")
            << QStringLiteral("/no/such/editor") << false;
    QTest::newRow("existing editor") << QStringLiteral("EDITOR") << true;
}

void TestHistory::registrationStartsTheEditor()
{
    QFETCH(QString, editor);
    QFETCH(bool, ownEditor);
    WorkDir dir;
    const QString folder = dir.file(QStringLiteral("with space"));
    QVERIFY(QDir().mkpath(folder));
    if (editor == QLatin1String("EDITOR")) {
        editor = dir.file(QStringLiteral("my editor"));
        QVERIFY(writeBytes(editor, "#!/bin/sh\n"));
    }
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = folder;
    form.editdir = editor;
    form.MnuTbantoroku_Click();
    QCOMPARE(platform.starts.size(), 1);
    QCOMPARE(platform.starts[0].program, ownEditor ? editor : QString());
    // The path goes as one argument, spaces and all.
    QCOMPARE(platform.starts[0].arguments, QStringList{folder + QStringLiteral("/atarigrp.txt")});
    QVERIFY(platform.boxes.isEmpty());
}

void TestHistory::registrationFailureIsReported()
{
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = QStringLiteral("/tmp");
    platform.nextStart = StartResult{false, errorText(OsError::NotAProgram)};
    form.MnuTbantoroku_Click();
    QCOMPARE(platform.boxTexts(),
             (QStringList{errorText(OsError::NotAProgram), historyPlacingMessage()}));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
