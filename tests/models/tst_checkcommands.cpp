// What the user does with the check results: row clicks, the reversal, the
// result text, the CSV file and the hand-off to the spreadsheet program.
#include "base/errortext.h"
#include "check/handoff.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "fulldisk.h"
#include "lockeddir.h"
#include "models/form1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace kz;

namespace {

struct Env : FormFixture
{
    QStringList results(int k) const { return resultCells(form, k); }
    // A check of rows A to J against draws where row A (1..6) wins 3=5,
    // 40=4 and 77=3 and row C (10..15) wins 12=1.
    void checkWithKnownWins()
    {
        QStringList draws;
        for (int j = 1; j <= 80; ++j)
            draws << drawText({20, 24, 26, 29, 32, 34}, 36);
        draws[2] = drawText({1, 2, 3, 40, 41, 42}, 43);
        draws[39] = drawText({1, 2, 3, 4, 41, 42}, 43);
        draws[76] = drawText({1, 2, 3, 4, 5, 42}, 43);
        draws[11] = drawText({10, 11, 12, 13, 14, 15}, 43);
        history(draws);
        setSheet(form, {combo({1, 2, 3, 4, 5, 6}), QString(), combo({10, 11, 12, 13, 14, 15})});
        form.MnuYdatachk_Click();
        QCOMPARE(results(1), strs({"3=5", "40=4", "77=3"}));
        QCOMPARE(results(3), strs({"12=1"}));
        fake.clearRecords();
    }
    // Makes an executable file standing in for the spreadsheet program.
    QString program(const QString &name = QStringLiteral("calc")) const
    {
        const QString path = dir.file(name);
        writeBytes(path, QByteArrayLiteral("#!/bin/sh\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString tmpcsv() const { return dir.file(QStringLiteral("tmptxt.csv")); }
};

const QByteArray kRowAOnly = QByteArrayLiteral("\" 1, 2, 3, 4, 5, 6\",\"3=5\",\"\"\n"
                                               "\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n"
                                               "\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n"
                                               "\"\",\"\"\n\r\n");

// The results file of checkWithKnownWins: rows A and C with their wins, the
// other eight rows empty, then the closing CR LF.
const QByteArray kKnownWinsCsv =
        QByteArrayLiteral("\" 1, 2, 3, 4, 5, 6\",\"3=5\",\"40=4\",\"77=3\",\"\"\n"
                          "\"\",\"\"\n"
                          "\"10,11,12,13,14,15\",\"12=1\",\"\"\n"
                          "\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n"
                          "\"\",\"\"\n\"\",\"\"\n\"\",\"\"\n\r\n");

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void rowClickSelectsRowAndSheet_data();
    void rowClickSelectsRowAndSheet();
    void reversalTurnsEveryRow();
    void reversalOfWideRows();
    void resultTextLines();
    void resultTextOfClearedGrid();
    void resultTextFollowsShownOrder();
    void csvSaveWritesFile();
    void csvSaveDialog_data();
    void csvSaveDialog();
    void csvSaveCancelled();
    void csvSaveFailureReported_data();
    void csvSaveFailureReported();
    void csvSaveKeepsOldFileOnFailure();
    void csvSaveOnAFullDisk();
    void popupMenu_data();
    void popupMenu();
    void handoffStartsProgram();
    void handoffReplacesOldFile();
    void handoffWithoutProgram_data();
    void handoffWithoutProgram();
    void handoffStartFailure();
    void handoffHeldFile();
    void handoffMessages_data();
    void handoffMessages();
};

void TestResults::rowClickSelectsRowAndSheet_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("A") << 1;
    QTest::newRow("D") << 4;
    QTest::newRow("J") << 10;
}

void TestResults::rowClickSelectsRowAndSheet()
{
    QFETCH(int, row);
    Env env;
    env.checkWithKnownWins();
    Grid &g = env.form.MSFlexGrid1;
    // The grid has made the clicked cell current before the click event.
    g.setRow(row);
    g.setCol(5);
    env.form.MSFlexGrid1_Click();
    QCOMPARE(g.row(), row);
    QCOMPARE(g.rowSel(), row);
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.colSel(), env.form.resultColumns());
    QCOMPARE(env.form.MSFlexGrid2.row(), row);
    QCOMPARE(env.form.MSFlexGrid2.col(), 1);
    QCOMPARE(env.fake.boxes.size(), 0);
}

void TestResults::reversalTurnsEveryRow()
{
    Env env;
    env.checkWithKnownWins();
    env.form.Command2_Click();
    QCOMPARE(env.results(1), strs({"77=3", "40=4", "3=5"}));
    QCOMPARE(env.results(2), QStringList());
    QCOMPARE(env.results(3), strs({"12=1"}));
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 4), QString());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 0), QStringLiteral("A"));
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(0, 1), QStringLiteral("1"));
    QCOMPARE(env.fake.busyDepth, 0);
    QVERIFY(env.fake.busyCalls >= 2);
    env.form.Command2_Click();
    QCOMPARE(env.results(1), strs({"3=5", "40=4", "77=3"}));
    QCOMPARE(env.results(3), strs({"12=1"}));
    for (int k = 4; k <= 10; ++k)
        QCOMPARE(env.results(k), QStringList());
}

void TestResults::reversalOfWideRows()
{
    // More wins than result columns: the reversal sees every one of them.
    Env env;
    QStringList draws;
    for (int j = 1; j <= 25; ++j)
        draws << drawText({1, 2, 3, 4, 5, 6}, 7);
    env.history(draws);
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.results(1).size(), 25);
    QVERIFY(env.form.MSFlexGrid1.cols() > 26);
    env.form.Command2_Click();
    const QStringList reversed = env.results(1);
    QCOMPARE(reversed.size(), 25);
    QCOMPARE(reversed.first(), QStringLiteral("25=1"));
    QCOMPARE(reversed.last(), QStringLiteral("1=1"));
    QVERIFY(env.form.resulttext().startsWith(QStringLiteral("\" 1, 2, 3, 4, 5, 6\",\"25=1\",")));
    QVERIFY(env.form.resulttext().contains(QStringLiteral(",\"1=1\",\"\"\n")));
}

void TestResults::resultTextLines()
{
    Env env;
    env.checkWithKnownWins();
    const QString text = env.form.resulttext();
    const QString expected = QStringLiteral("\" 1, 2, 3, 4, 5, 6\",\"3=5\",\"40=4\",\"77=3\",\"\"\n"
                                            "\"\",\"\"\n"
                                            "\"10,11,12,13,14,15\",\"12=1\",\"\"\n") +
                             QStringLiteral("\"\",\"\"\n").repeated(7);
    QCOMPARE(text, expected);
}

void TestResults::resultTextOfClearedGrid()
{
    // With the labels gone (a cleared grid) a line is the combination and a comma.
    Env env;
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MSFlexGrid1.clear();
    QCOMPARE(env.form.resulttext(),
             QStringLiteral("\" 1, 2, 3, 4, 5, 6\",") + QStringLiteral("\"\",").repeated(9));
}

void TestResults::resultTextFollowsShownOrder()
{
    Env env;
    env.checkWithKnownWins();
    env.form.Command2_Click();
    QVERIFY(env.form.resulttext().startsWith(
            QStringLiteral("\" 1, 2, 3, 4, 5, 6\",\"77=3\",\"40=4\",\"3=5\",\"\"\n")));
}

void TestResults::csvSaveWritesFile()
{
    Env env;
    const QString miss = drawText({20, 24, 26, 29, 32, 34}, 36);
    env.history({miss, miss, drawText({1, 2, 3, 20, 21, 22}, 23)});
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MnuYdatachk_Click();
    QDir().mkpath(env.dir.file(QStringLiteral("out")));
    const QString path = env.dir.file(QStringLiteral("out/results.csv"));
    env.fake.saveAnswers << path;
    env.form.pmnu3save_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(readBytes(path), kRowAOnly);
    // The full path is used: nothing lands in the current directory.
    QVERIFY(!QFile::exists(env.dir.file(QStringLiteral("results.csv"))));
}

void TestResults::csvSaveDialog_data()
{
    QTest::addColumn<QString>("datadir");
    QTest::newRow("no data folder") << QString();
    QTest::newRow("data folder") << QStringLiteral("/some/folder");
}

void TestResults::csvSaveDialog()
{
    QFETCH(QString, datadir);
    Env env;
    env.checkWithKnownWins();
    env.form.datadir = datadir;
    env.form.pmnu3save_Click();
    QCOMPARE(env.fake.saveDialogs.size(), 1);
    const FileDialogSpec &shown = env.fake.saveDialogs[0];
    QCOMPARE(shown.initDir, datadir);
    QCOMPARE(shown.filters, strs({"csv (*.csv)", "全て (*.*)"}));
    QCOMPARE(shown.filterIndex, 0);
    QCOMPARE(shown.defaultSuffix, QStringLiteral("csv"));
    QVERIFY(shown.overwritePrompt);
}

void TestResults::csvSaveCancelled()
{
    Env env;
    env.checkWithKnownWins();
    const QStringList before = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden);
    env.form.pmnu3save_Click();
    QCOMPARE(env.fake.saveDialogs.size(), 1);
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(env.form.MSFlexGrid1.visible());
}

void TestResults::csvSaveFailureReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("folder") << QStringLiteral("adir") << int(OsError::IsADirectory);
    QTest::newRow("missing folder")
            << QStringLiteral("nowhere/r.csv") << int(OsError::PathNotFound);
}

void TestResults::csvSaveFailureReported()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    Env env;
    env.checkWithKnownWins();
    QDir().mkpath(env.dir.file(QStringLiteral("adir")));
    env.fake.saveAnswers << env.dir.file(name);
    env.form.pmnu3save_Click();
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxTexts(),
             namingFile({withFile(errorText(OsError(error)))}, env.dir.file(name)));
    QCOMPARE(env.fake.boxes[0].style, 48);
}

void TestResults::csvSaveKeepsOldFileOnFailure()
{
    Env env;
    env.checkWithKnownWins();
    const QString folder = env.dir.file(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/r.csv");
    QVERIFY(writeBytes(path, QByteArrayLiteral("good old file")));
    LockedDir lock(folder);
    if (!lock.locked())
        QSKIP("cannot make a folder refuse changes here");
    env.fake.saveAnswers << path;
    env.form.pmnu3save_Click();
    lock.unlock();
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxes[0].style, 48);
    QCOMPARE(env.fake.boxes[0].text, QStringLiteral("アクセスが拒否されました。\n(") +
                                             QDir::toNativeSeparators(path) + QLatin1Char(')'));
    QCOMPARE(readBytes(path), QByteArrayLiteral("good old file"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("r.csv")});
}

void TestResults::csvSaveOnAFullDisk()
{
    Env env;
    env.checkWithKnownWins();
    FullDisk disk(env.dir.file(QStringLiteral("disk")));
    if (!disk.mounted())
        QSKIP("no right to mount a file system here");
    const QString path = disk.file(QStringLiteral("r.csv"));
    QVERIFY(writeBytes(path, QByteArrayLiteral("good old file")));
    QVERIFY(disk.fill());
    env.fake.saveAnswers << path;
    env.form.pmnu3save_Click();
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxes[0].style, 48);
    QCOMPARE(env.fake.boxTexts(), namingFile({withFile(errorText(OsError::DiskFull))}, path));
    QCOMPARE(readBytes(path), QByteArrayLiteral("good old file"));
    QCOMPARE(QDir(disk.file(QString())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral(".filler"), QStringLiteral("r.csv")}));
}

void TestResults::popupMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("saveDialogs");
    QTest::addColumn<bool>("handedOff");
    QTest::addColumn<bool>("summary");
    QTest::newRow("left button") << 1 << 0 << 0 << false << false;
    QTest::newRow("save") << 2 << 0 << 1 << false << false;
    QTest::newRow("spreadsheet") << 2 << 1 << 0 << true << false;
    QTest::newRow("summary") << 2 << 2 << 0 << false << true;
    QTest::newRow("cancel") << 2 << 3 << 0 << false << false;
    QTest::newRow("closed") << 2 << -1 << 0 << false << false;
}

void TestResults::popupMenu()
{
    QFETCH(int, button);
    QFETCH(int, choice);
    QFETCH(int, saveDialogs);
    QFETCH(bool, handedOff);
    QFETCH(bool, summary);
    Env env;
    env.checkWithKnownWins();
    env.form.calcdir = env.program();
    const QString before = env.form.resulttext();
    env.fake.popupAnswers << choice;
    env.form.MSFlexGrid1_MouseDown(button);
    QCOMPARE(env.fake.popups.size(), button == 2 ? 1 : 0);
    if (button == 2)
        QCOMPARE(env.fake.popups[0], Popup::Results);
    QCOMPARE(env.fake.saveDialogs.size(), saveDialogs);
    QCOMPARE(env.fake.starts.size(), handedOff ? 1 : 0);
    QCOMPARE(QFile::exists(env.tmpcsv()), handedOff);
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(env.form.resulttext(), before);
    QVERIFY(env.form.MSFlexGrid1.visible());
    QCOMPARE(env.form.summaryRequested, summary);
}

void TestResults::handoffStartsProgram()
{
    Env env;
    const QString miss = drawText({20, 24, 26, 29, 32, 34}, 36);
    env.history({miss, miss, drawText({1, 2, 3, 20, 21, 22}, 23)});
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MnuYdatachk_Click();
    env.form.calcdir = env.program(QStringLiteral("my calc"));
    env.form.pmnu3prt_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(env.fake.starts.size(), 1);
    QCOMPARE(env.fake.starts[0].program, env.form.calcdir);
    // The path is one argument, spaces and all, with no shell in between.
    QCOMPARE(env.fake.starts[0].arguments, QStringList{QDir::toNativeSeparators(env.tmpcsv())});
    QCOMPARE(readBytes(env.tmpcsv()), kRowAOnly);
}

void TestResults::handoffReplacesOldFile()
{
    Env env;
    env.checkWithKnownWins();
    env.form.calcdir = env.program();
    QVERIFY(writeBytes(env.tmpcsv(), QByteArray(5000, 'x')));
    env.form.pmnu3prt_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(readBytes(env.tmpcsv()), kKnownWinsCsv);
}

void TestResults::handoffWithoutProgram_data()
{
    QTest::addColumn<QString>("calc");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing file") << QStringLiteral("no-such-program");
    QTest::newRow("folder") << QStringLiteral(".");
    QTest::newRow("not executable") << QStringLiteral("atarigrp.txt");
}

void TestResults::handoffWithoutProgram()
{
    QFETCH(QString, calc);
    Env env;
    env.checkWithKnownWins();
    env.form.calcdir = calc.isEmpty() ? QString() : env.dir.file(calc);
    env.form.pmnu3prt_Click();
    QCOMPARE(env.fake.boxTexts(), strs({"環境設定でﾊﾟｽの再設定をして下さい｡"}));
    QCOMPARE(env.fake.boxes[0].style, 0);
    QCOMPARE(env.fake.starts.size(), 0);
    // The file has still been written for the user to open by hand.
    QCOMPARE(readBytes(env.tmpcsv()), kKnownWinsCsv);
}

void TestResults::handoffStartFailure()
{
    Env env;
    env.checkWithKnownWins();
    env.form.calcdir = env.program();
    env.fake.nextStart = StartResult{false, QStringLiteral("起動できません")};
    env.form.pmnu3prt_Click();
    QCOMPARE(env.fake.boxTexts(), strs({"起動できません"}));
    QCOMPARE(env.fake.boxes[0].style, 0);
    QVERIFY(QFile::exists(env.tmpcsv()));
}

void TestResults::handoffHeldFile()
{
    // The spreadsheet still holds tmptxt.csv: it can be neither deleted nor
    // replaced. Each step says so, and the spreadsheet is started all the same.
    Env env;
    env.checkWithKnownWins();
    env.form.calcdir = env.program();
    QVERIFY(writeBytes(env.tmpcsv(), QByteArrayLiteral("open in the spreadsheet")));
    LockedDir lock(env.dir.path());
    if (!lock.locked())
        QSKIP("cannot make a folder refuse changes here");
    env.form.pmnu3prt_Click();
    lock.unlock();
    const QString held = QStringLiteral("別名ﾌｧｲﾙで保存し、tmptxt.csvを一旦閉じて下さい｡");
    QCOMPARE(env.fake.boxTexts(), (QStringList{held, held}));
    QCOMPARE(env.fake.starts.size(), 1);
    QCOMPARE(readBytes(env.tmpcsv()), QByteArrayLiteral("open in the spreadsheet"));
}

void TestResults::handoffMessages_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("held") << int(OsError::AccessDenied)
                          << QStringLiteral("別名ﾌｧｲﾙで保存し、tmptxt.csvを一旦閉じて下さい｡");
    QTest::newRow("no folder") << int(OsError::PathNotFound)
                               << QStringLiteral("パスが見つかりません。\n(/d/tmptxt.csv)");
    QTest::newRow("full disk") << int(OsError::DiskFull)
                               << QStringLiteral(
                                          "ディスクの空き容量が足りません。\n(/d/tmptxt.csv)");
}

void TestResults::handoffMessages()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(handoffFileMessage(OsError(error), QStringLiteral("/d/tmptxt.csv")), text);
}

QTEST_GUILESS_MAIN(TestResults)
#include "tst_checkcommands.moc"
