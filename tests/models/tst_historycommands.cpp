#include "base/errortext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kz;

// The history commands of the main window: the reading of the draw table, the
// history browser and the registration of new draws in the editor.
class TestHistoryCommands : public QObject
{
    Q_OBJECT
private slots:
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

void TestHistoryCommands::failedReadingKeepsTheTable_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("missing") << "missing" << QStringList{historyPlacingMessage(kGame6of43)};
    QTest::newRow("empty file") << "empty"
                                << QStringList{withFile(errorText(OsError::EmptyFile)),
                                               historyPlacingMessage(kGame6of43)};
    QTest::newRow("folder") << "folder"
                            << QStringList{withFile(errorText(OsError::IsADirectory)),
                                           historyPlacingMessage(kGame6of43)};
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
                           historyPlacingMessage(kGame6of43)};
    QTest::newRow("named pipe")
            << "pipe"
            << QStringList{
                       withFile(QStringLiteral(
                               "通常のファイルではありません（デバイスや名前付きパイプなど）。")),
                       historyPlacingMessage(kGame6of43)};
}

void TestHistoryCommands::failedReadingKeepsTheTable()
{
    FormFixture env;
    QFETCH(QString, damage);
    QFETCH(QStringList, boxes);
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    QVERIFY(env.form.tdataread());
    QFile::remove(path);
    if (damage == QLatin1String("empty"))
        QVERIFY(writeBytes(path, QByteArray()));
    else if (damage == QLatin1String("folder"))
        QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("atarigrp.txt")));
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
    QVERIFY(!env.form.tdataread());
    QCOMPARE(env.fake.boxTexts(), namingFile(boxes, path));
    for (const auto &box : env.fake.boxes)
        QCOMPARE(box.style, int(MsgOkOnly));
    QCOMPARE(env.form.maxn(), 1);
    QVERIFY(!env.form.quitRequested);
    // The next reading works as soon as the file is back.
    QDir(env.dir.path()).rmdir(QStringLiteral("atarigrp.txt"));
    QFile::remove(path);
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7),
                                           drawText({1, 2, 3, 4, 5, 8}, 7)})));
    QVERIFY(env.form.tdataread());
    QCOMPARE(env.form.maxn(), 2);
}

void TestHistoryCommands::editsCountFromTheNextReading()
{
    FormFixture env;
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    QStringList draws;
    for (int i = 0; i < 100; ++i)
        draws << drawText({1, 2, 3, 4, 5, 6 + i % 30}, 40);
    QVERIFY(writeBytes(path, historyBytes(draws)));
    env.form.HScroll1_Change(1);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第100回:") + draws[99]);
    draws << drawText({7, 8, 9, 10, 11, 12}, 13);
    QVERIFY(writeBytes(path, historyBytes(draws)));
    env.form.HScroll1_Change(1);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第101回:") + draws[100]);
}

void TestHistoryCommands::browserShowsNewestFirst()
{
    FormFixture env;
    QStringList draws;
    for (int i = 0; i < 100; ++i)
        draws << drawText({1 + i % 30, 32, 33, 34, 35, 36}, 37);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
    QCOMPARE(env.form.HScroll1.value, 0);
    QCOMPARE(env.form.HScroll1.max, 32767);
    env.form.HScroll1_Change(1); // the right arrow, once
    QCOMPARE(env.form.HScroll1.min, 1);
    QCOMPARE(env.form.HScroll1.max, 100);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第100回:") + draws[99]);
    env.form.HScroll1_Change(100); // the thumb at the right end
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第1回:") + draws[0]);
    env.form.HScroll1_Change(32767); // beyond the range: moved back to its end
    QCOMPARE(env.form.HScroll1.value, 100);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第1回:") + draws[0]);
    QVERIFY(env.fake.boxes.isEmpty());
}

void TestHistoryCommands::browserWithHeadingOnly()
{
    FormFixture env;
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), QByteArray("heading\r\n")));
    env.form.Label4.caption = QStringLiteral("before");
    env.form.HScroll1_Change(1);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("before"));
}

void TestHistoryCommands::browserBeyondSixteenBits()
{
    FormFixture env;
    QByteArray bytes = "h\r\n";
    for (int i = 1; i <= 40000; ++i)
        bytes += "d=" + QByteArray::number(i) + "\r\n";
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), bytes));
    env.form.HScroll1_Change(1);
    QCOMPARE(env.form.HScroll1.max, 40000);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第40000回:40000"));
    env.form.HScroll1_Change(40000);
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第1回:1"));
}

void TestHistoryCommands::registrationStartsTheEditor_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("ownEditor");
    QTest::newRow("empty: default application") << QString() << false;
    QTest::newRow("missing file: default application")
            << QStringLiteral("/no/such/editor") << false;
    QTest::newRow("existing editor") << QStringLiteral("EDITOR") << true;
}

void TestHistoryCommands::registrationStartsTheEditor()
{
    FormFixture env;
    QFETCH(QString, editor);
    QFETCH(bool, ownEditor);
    const QString folder = env.dir.file(QStringLiteral("with space"));
    QVERIFY(QDir().mkpath(folder));
    if (editor == QLatin1String("EDITOR")) {
        editor = env.dir.file(QStringLiteral("my editor"));
        QVERIFY(writeBytes(editor, "#!/bin/sh\n"));
    }
    env.form.startdir = folder;
    env.form.editdir = editor;
    env.form.MnuTbantoroku_Click();
    QCOMPARE(env.fake.starts.size(), 1);
    QCOMPARE(env.fake.starts[0].program, ownEditor ? editor : QString());
    // The path goes as one argument, spaces and all.
    QCOMPARE(env.fake.starts[0].arguments, QStringList{folder + QStringLiteral("/atarigrp.txt")});
    QVERIFY(env.fake.boxes.isEmpty());
}

void TestHistoryCommands::registrationFailureIsReported()
{
    FormFixture env;
    env.form.startdir = QStringLiteral("/tmp");
    env.fake.nextStart = StartResult{false, errorText(OsError::NotAProgram)};
    env.form.MnuTbantoroku_Click();
    QCOMPARE(env.fake.boxTexts(),
             (QStringList{errorText(OsError::NotAProgram), historyPlacingMessage(kGame6of43)}));
}

QTEST_GUILESS_MAIN(TestHistoryCommands)
#include "tst_historycommands.moc"
