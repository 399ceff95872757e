// The window's game: the ◇ ゲーム menu switches it, asking before it erases a
// filled sheet; the title bar names a chosen game; the choice is remembered
// in the user's settings store; a check then reads the game's own history.
#include "base/game.h"
#include "base/textfile.h"
#include "gui/backtestwindow.h"
#include "gui/gamechoice.h"
#include "gui/gridview.h"
#include "gui/memoedit.h"
#include "gui/numberchartwindow.h"
#include "gui/wheelwindow.h"
#include "guifixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

#ifdef KZ_HAVE_CHARTS
#include <QBarSet>
#include <QChartView>
#else
#include <QTableWidget>
#endif

using namespace kz;

// Drives a real main window through its menu actions and reads the outcome back from the form's
// grids, the widgets' places, the tool windows and the message boxes the fixture's fake records. A
// window test builds its own GuiFixture, puts any history files into that folder, starts the
// window, drops the records of the start, and only then acts and compares. Answers to boxes are
// queued before the action that asks. Tests share just the settings store, which is emptied before
// each of them. The last test needs no window: it calls the argument parser directly.
class TestGameWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuOffersTheGames();
    // Qt Test pairs a slot with its table by name: the slot ending in _data runs first, and the
    // test then runs once for each row. Renaming one of the two without the other cuts the link.
    void switchAsksBeforeErasingTheSheet_data();
    void switchAsksBeforeErasingTheSheet();
    void checkReadsTheSevenNumberHistory();
    void switchForgetsTheLastGamesResults();
    void threeGamesFromOneFolder();
    void sixNumbersKeepTheirPlaces();
    void textsFitTheirPlaces_data();
    void textsFitTheirPlaces();
    void numberChartOfEachGame_data();
    void numberChartOfEachGame();
    void toolWindowsSpeakOfTheGame_data();
    void toolWindowsSpeakOfTheGame();
    void gameArgumentIsTaken_data();
    void gameArgumentIsTaken();

private:
    // Created with the test object and removed with it, so the folder outlives every fixture of
    // the run.
    QTemporaryDir m_settings;
};

// Qt Test calls this once, before the first test. The path has to be set before a QSettings object
// for that store exists, since later changes do not reach objects already made.
void TestGameWindow::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // The user's settings store of this test lies in its own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void TestGameWindow::init()
{
    // Runs before every test and every data row. A game remembered by one row would otherwise
    // still be there for the next, and the checks that rememberedGame() is null would depend on
    // the order of the tests. The application's name serves as both organisation and application.
    QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()).clear();
}

void TestGameWindow::menuOffersTheGames()
{
    GuiFixture fx;
    QVERIFY(fx.start());
    fx.fake.clearRecords(); // the start's own boxes
    MainWindow &window = *fx.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kazumiru"));
    const QMenu *menu = window.findChild<QMenu *>(QStringLiteral("MnuGame"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("◇ ゲーム"));
    QStringList captions;
    // The order of the actions counts as well as their captions, because the whole list is
    // compared.
    for (const QAction *act : menu->actions())
        captions << act->text();
    QCOMPARE(captions,
             (QStringList{QStringLiteral("6数字 (1～43)"), QStringLiteral("7数字 (1～37)"),
                          QStringLiteral("5数字 (1～31)")}));
    QVERIFY(window.action(QStringLiteral("MnuGame6of43"))->isChecked());
    QVERIFY(!window.action(QStringLiteral("MnuGame7of37"))->isChecked());
    QVERIFY(window.action(QStringLiteral("MnuGame7of37"))->isEnabled());
    QVERIFY(window.action(QStringLiteral("MnuGame5of31"))->isEnabled());
    // Choosing the game already played changes nothing, the title included.
    window.action(QStringLiteral("MnuGame6of43"))->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("Kazumiru"));
    QCOMPARE(rememberedGame(), nullptr);
    QVERIFY(fx.fake.boxes.isEmpty());
}

void TestGameWindow::switchAsksBeforeErasingTheSheet_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switched");
    // The answer of this row is Cancel on purpose: if the empty sheet did raise a question, the
    // switch would be refused and the row would fail on the game too, not just on the box.
    QTest::newRow("empty sheet: no question") << false << int(AnswerCancel) << true;
    QTest::newRow("filled, OK") << true << int(AnswerOk) << true;
    QTest::newRow("filled, Cancel") << true << int(AnswerCancel) << false;
}

void TestGameWindow::switchAsksBeforeErasingTheSheet()
{
    QFETCH(bool, filled);
    QFETCH(int, answer);
    QFETCH(bool, switched);
    GuiFixture fx;
    QVERIFY(fx.start());
    fx.fake.clearRecords(); // the start's own boxes
    MainWindow &window = *fx.window;
    // Only the second row is filled and the first stays blank, so the question must come from
    // looking over the sheet and not from its first row alone.
    if (filled)
        window.form().MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    // Queued ahead, because the box is opened and answered while trigger() is still running.
    fx.fake.boxAnswers << answer;
    window.action(QStringLiteral("MnuGame7of37"))->trigger();
    if (filled) {
        QCOMPARE(fx.fake.boxes.size(), 1);
        QCOMPARE(fx.fake.boxes[0].text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
        QCOMPARE(fx.fake.boxes[0].style, 33);
    } else {
        QVERIFY(fx.fake.boxes.isEmpty());
    }
    // What must be in play afterwards. Cancel has to leave everything as it was: the game, the
    // rows, the checked menu entry and the title.
    const Game &played = switched ? kGame7of37 : kGame6of43;
    QCOMPARE(*window.form().game, played);
    // True only for the filled sheet with Cancel. After OK the rows are gone, and the empty sheet
    // had none to keep.
    QCOMPARE(window.form().sheethasdata(), filled && !switched);
    QVERIFY(window.action(QStringLiteral("MnuGame7of37"))->isChecked() == switched);
    QVERIFY(window.action(QStringLiteral("MnuGame6of43"))->isChecked() == !switched);
    QCOMPARE(window.windowTitle(),
             switched ? QStringLiteral("Kazumiru - 7数字 (1～37)") : QStringLiteral("Kazumiru"));
    // The pointers are compared, so rememberedGame() has to return the address of the shared game
    // constant, or null when nothing was chosen.
    QCOMPARE(rememberedGame(), switched ? &kGame7of37 : nullptr);
    // Never in Kazumiru.ini: its lines stay those the start wrote.
    const QByteArray ini = readBytes(fx.dir.file(QStringLiteral("Kazumiru.ini")));
    QVERIFY(!ini.contains("7of37"));

    // Back to 6 of 43: chosen now, so the title names it.
    if (switched) {
        // No answer is needed here, since the sheet is empty after the first switch. The game is
        // the same one the window started with, yet the title now has a suffix: it follows the
        // choice having been made, not the game itself.
        window.action(QStringLiteral("MnuGame6of43"))->trigger();
        QCOMPARE(window.windowTitle(), QStringLiteral("Kazumiru - 6数字 (1～43)"));
        QCOMPARE(rememberedGame(), &kGame6of43);
    }
}

void TestGameWindow::checkReadsTheSevenNumberHistory()
{
    GuiFixture fx;
    // Both histories in the folder; after the switch only the 7-number one counts.
    QVERIFY(fx.writeHistory(QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")}));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("games/atarigrp7.txt")),
                        fx.dir.file(QStringLiteral("atarigrp7.txt"))));
    QVERIFY(fx.start());
    fx.fake.clearRecords(); // the start's own boxes
    MainWindow &window = *fx.window;
    // A check in 6 of 43 first: its table must not carry over.
    window.form().MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    window.action(QStringLiteral("MnuYdatachk"))->trigger();
    settle(window);
    // A result cell reads draw=tier: all six numbers of draw 1 give tier 1, hence 1=1.
    QCOMPARE(window.form().MSFlexGrid1.textMatrix(1, 1), QStringLiteral("1=1"));
    // The sheet holds a row by now, so the switch will ask.
    fx.fake.boxAnswers << int(AnswerOk);
    window.action(QStringLiteral("MnuGame7of37"))->trigger();
    QVERIFY(!window.form().MSFlexGrid1.visible());

    window.form().MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 2, 3, 4, 9,14,36"));
    window.form().MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral(" 2, 8,10,13,21,27,33"));
    window.refresh();
    window.action(QStringLiteral("MnuYdatachk"))->trigger();
    settle(window);
    const Grid &results = window.form().MSFlexGrid1;
    QVERIFY(results.visible());
    // Four of draw 1 is tier 5, three of draw 2 with both bonus numbers tier 6;
    // six of draw 4 and its bonus number tier 2.
    QCOMPARE(results.textMatrix(1, 1), QStringLiteral("1=5"));
    QCOMPARE(results.textMatrix(1, 2), QStringLiteral("2=6"));
    // Hits fill a row's cells from the left, so an empty cell after the last expected one shows
    // there are no further wins, nor any left over from the earlier check.
    QCOMPARE(results.textMatrix(1, 3), QString());
    QCOMPARE(results.textMatrix(2, 1), QStringLiteral("4=2"));
    QCOMPARE(results.textMatrix(2, 2), QString());
    QCOMPARE(window.form().maxn(), 4);
}

// Runs a check with summary in 6 of 43, switches, and runs it again in 7 of 37. In between, the
// stored check, the summary's figures and the summary table must all be gone, and the second table
// must be laid out for the new game's tiers.
void TestGameWindow::switchForgetsTheLastGamesResults()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")}));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("games/atarigrp7.txt")),
                        fx.dir.file(QStringLiteral("atarigrp7.txt"))));
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    MainWindow &window = *fx.window;
    window.form().MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    window.action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(window);
    QCOMPARE(window.form().summary.last.maxn, 1);
    QVERIFY(window.form().lastCheck.has_value());
    auto *summary = window.findChild<QTableWidget *>(QStringLiteral("summary"));
    QVERIFY(summary);
    // Row, combination, five tiers and the total.
    QCOMPARE(summary->columnCount(), 8);

    fx.fake.boxAnswers << int(AnswerOk);
    window.action(QStringLiteral("MnuGame7of37"))->trigger();
    settle(window);
    QVERIFY(!window.form().lastCheck.has_value());
    QCOMPARE(window.form().summary.last.maxn, 0);
    // findChild also returns hidden widgets, so null means the table has left the window and was
    // not merely hidden.
    QVERIFY(!window.findChild<QTableWidget *>(QStringLiteral("summary")));

    window.form().MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 2, 3, 4, 9,14,36"));
    window.action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(window);
    // Looked up afresh: the earlier pointer belonged to the table the switch did away with and
    // must not be used again.
    summary = window.findChild<QTableWidget *>(QStringLiteral("summary"));
    QVERIFY(summary);
    // The seven-number game's six tiers.
    QCOMPARE(summary->columnCount(), 9);
    // Columns count from 0: row, combination, then tiers 1 to 6 in columns 2 to 7, and the total
    // in column 8. Column 7 is therefore the sixth tier.
    QCOMPARE(summary->horizontalHeaderItem(7)->text(), QStringLiteral("6等"));
    QCOMPARE(window.form().summary.last.maxn, 4);
}

namespace {

// The three histories of one data folder, each in its own file.
const QStringList kDraws6{QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"),
                          QStringLiteral("10,11,12,13,14,15,16")};
// Five main numbers and one bonus number to a draw. The row 1,27,28,29,30 used below has four main
// numbers of draw 2 and its bonus number 1, which makes 2=2. Draw 3 shares no number with either
// row, so it only raises the draw count.
const QStringList kDraws5{QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral("27,28,29,30,31, 1"),
                          QStringLiteral(" 7, 8, 9,10,11,12")};

// The places of the controls, in pixels.
QRect placeOf(const MainWindow &window, const char *name)
{
    // The geometry is relative to the widget's parent, so places inside a frame count from that
    // frame's corner. A name that is not found gives a null rectangle, not a crash.
    const auto *widget = window.findChild<QWidget *>(QString::fromLatin1(name));
    return widget ? widget->geometry() : QRect();
}

// The hand-off file's lines, as the spreadsheet reads them.
QStringList handoffLines(const WorkDir &dir)
{
    return decodeFileText(readBytes(dir.file(QStringLiteral("tmptxt.csv"))))
            .split(QStringLiteral("\n"));
}

} // namespace

// Walks one window through 6, 7, 5 and again 6 numbers, with all three histories in the folder.
// Every step first proves that nothing of the previous game is left, then fills, checks, hands off
// and opens the input board. The sheet is left filled at the end of a step because the next switch
// is expected to ask about it.
void TestGameWindow::threeGamesFromOneFolder()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(kDraws6));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("games/atarigrp7.txt")),
                        fx.dir.file(QStringLiteral("atarigrp7.txt"))));
    QVERIFY(writeBytes(fx.dir.file(QStringLiteral("atarigrp5.txt")), historyBytes(kDraws5)));
    const QStringList files{QStringLiteral("atarigrp.txt"), QStringLiteral("atarigrp7.txt"),
                            QStringLiteral("atarigrp5.txt")};
    // Taken before the window starts, so the comparison at the end of each step covers the start
    // as well as the checks.
    QList<QByteArray> bytes;
    for (const QString &file : files)
        bytes << readBytes(fx.dir.file(file));
    QVERIFY(fx.start());
    fx.fake.clearRecords(); // the start's own boxes
    MainWindow &window = *fx.window;
    Form1 &form = window.form();

    // One game's turn: how to get there and what must then be seen.
    struct Step
    {
        const Game *game;
        // Null for the first step, which plays the game the window starts with and so switches
        // nothing.
        const char *action;
        QString title;
        int maxn;
        QStringList rows;    // rows A and B of the sheet
        QStringList results; // their first result each
        QString newest;      // the draw browser after the check
        // 2520 for seven numbers, 2160 for six and also for five: the shorter text does not narrow
        // the column.
        int textColumn;      // the sheet's text column, in twips
        // The board runs ten numbers down each column, so 43 numbers need five columns, and 37 or
        // 31 need four.
        int boardColumns;
    };
    // Each game's rows win in its own history only: two of the same rows in
    // another game would be faulty or win other prizes.
    const QList<Step> steps{
            {&kGame7of37,
             "MnuGame7of37",
             QStringLiteral("Kazumiru - 7数字 (1～37)"),
             4,
             {QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"), QStringLiteral(" 2, 8,10,13,21,27,33")},
             {QStringLiteral("1=1"), QStringLiteral("4=2")},
             QStringLiteral("第4回: 2, 8,10,13,21,27,30, 5,33"),
             2520,
             4},
            {&kGame5of31,
             "MnuGame5of31",
             QStringLiteral("Kazumiru - 5数字 (1～31)"),
             3,
             {QStringLiteral(" 1, 2, 3, 4, 5"), QStringLiteral(" 1,27,28,29,30")},
             {QStringLiteral("1=1"), QStringLiteral("2=2")},
             QStringLiteral("第3回: 7, 8, 9,10,11,12"),
             2160,
             4},
            {&kGame6of43,
             "MnuGame6of43",
             QStringLiteral("Kazumiru - 6数字 (1～43)"),
             2,
             {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral("10,11,12,13,14,20")},
             {QStringLiteral("1=1"), QStringLiteral("2=3")},
             QStringLiteral("第2回:10,11,12,13,14,15,16"),
             2160,
             5},
    };
    // 6 of 43 first, as the window starts; then 7, 5 and 6 again.
    const Step first{&kGame6of43,
                     nullptr,
                     QStringLiteral("Kazumiru"),
                     2,
                     steps[2].rows,
                     steps[2].results,
                     steps[2].newest,
                     2160,
                     5};
    // The opening step borrows rows, results and newest draw from the last one, so 6 of 43 must
    // give the same answers before and after the other games. Only the title differs, since at
    // first no game has been chosen.
    QList<Step> all{first};
    all << steps;
    for (const Step &step : all) {
        // Built from pointer and length, so the id need not end in a null character.
        const QString game = QString::fromLatin1(step.game->id.data(), step.game->id.size());
        if (step.action) {
            // The last game's sheet is filled: the switch asks, and erases it.
            fx.fake.boxAnswers << int(AnswerOk);
            window.action(QString::fromLatin1(step.action))->trigger();
            settle(window);
            // Exactly one question, and no other box. The records are then cleared so that the
            // check below can demand that there are none.
            QCOMPARE(fx.fake.boxTexts(), QStringList{QStringLiteral("ﾃﾞｰﾀを消去しますか？")});
            fx.fake.clearRecords();
        }
        QCOMPARE(*form.game, *step.game);
        QCOMPARE(window.windowTitle(), step.title);
        QVERIFY2(window.action(QStringLiteral("MnuGame") + game)->isChecked(), qPrintable(game));
        // Nothing of the game left: no rows, no results, no draw, no check.
        QVERIFY(!form.sheethasdata());
        QVERIFY(!form.MSFlexGrid1.visible());
        QVERIFY(!window.gridView(1)->isVisible());
        QCOMPARE(form.MSFlexGrid1.textMatrix(1, 1), QString());
        QVERIFY(!form.lastCheck && !form.shownCheck);
        QCOMPARE(form.summary.last.maxn, 0);
        QCOMPARE(window.label(4)->text(), QString());
        QCOMPARE(form.MSFlexGrid5.textMatrix(0, 0), QString());
        QCOMPARE(form.MSFlexGrid2.colWidth(1), step.textColumn);

        // The sheet of this game's rows, checked against this game's history.
        form.MSFlexGrid2.setTextMatrix(1, 1, step.rows[0]);
        form.MSFlexGrid2.setTextMatrix(2, 1, step.rows[1]);
        window.refresh();
        window.action(QStringLiteral("MnuYdatachk"))->trigger();
        settle(window);
        // The texts of any boxes become the failure message, which shows what the check complained
        // about.
        QVERIFY2(fx.fake.boxes.isEmpty(), qPrintable(fx.fake.boxTexts().join(QLatin1Char('|'))));
        // The draw counts are 4, 3 and 2, different for each game, so reading the wrong history
        // shows up here at once.
        QCOMPARE(form.maxn(), step.maxn);
        QVERIFY(window.gridView(1)->isVisible());
        QCOMPARE(form.MSFlexGrid1.textMatrix(1, 1), step.results[0]);
        // In 7 of 37, row B has 2,8,10,13,21,27 among the main numbers of draw 4 and 33 among its
        // bonus numbers 5 and 33, hence 4=2. In 6 of 43 it has five main numbers of draw 2 but not
        // the bonus number 16, hence 2=3.
        QCOMPARE(form.MSFlexGrid1.textMatrix(2, 1), step.results[1]);
        QCOMPARE(form.MSFlexGrid1.textMatrix(1, 2), QString());
        QCOMPARE(form.MSFlexGrid1.textMatrix(2, 2), QString());
        QCOMPARE(window.label(4)->text(), step.newest);
        // The hand-off takes this game's rows and results.
        form.pmnu3prt_Click();
        fx.fake.clearRecords(); // no spreadsheet program is set
        const QStringList lines = handoffLines(fx.dir);
        // For 5 of 31 the first line is " 1, 2, 3, 4, 5","1=1","" with the quotes in the file.
        // They keep the commas of the row inside one field. value() yields an empty string for a
        // missing line, so a short file fails the comparison and does not index past the end.
        QCOMPARE(lines.value(0), QLatin1Char('"') + step.rows[0] + QStringLiteral("\",\"") +
                                         step.results[0] + QStringLiteral("\",\"\""));
        QCOMPARE(lines.value(1), QLatin1Char('"') + step.rows[1] + QStringLiteral("\",\"") +
                                         step.results[1] + QStringLiteral("\",\"\""));
        // The input board of the game's numbers.
        fx.fake.boxAnswers << int(AnswerNo); // keep the rows
        window.action(QStringLiteral("MnuHdmake"))->trigger();
        settle(window);
        fx.fake.clearRecords();
        QCOMPARE(form.MSFlexGrid3.cols(), step.boardColumns);
        // Row and column of the highest number, counted from 0: 43 gives 42 % 10 = 2 and 42 / 10 =
        // 4, while 31 gives row 0 of column 3.
        QCOMPARE(form.MSFlexGrid3.textMatrix((step.game->highestNumber - 1) % 10,
                                             (step.game->highestNumber - 1) / 10),
                 QString::number(step.game->highestNumber));
        // The bottom cell of the last column is free for the key, because none of the three
        // highest numbers is a multiple of ten.
        QCOMPARE(form.MSFlexGrid3.textMatrix(9, step.boardColumns - 1), QStringLiteral("AC"));
        QCOMPARE(form.sheethasdata(), true);
        // Reading and checking never write to any game's history.
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(readBytes(fx.dir.file(files[i])), bytes[i]);
    }
}

void TestGameWindow::sixNumbersKeepTheirPlaces()
{
    GuiFixture fx;
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    MainWindow &window = *fx.window;
    // In pixels: the places the window has always had for six numbers.
    const QList<std::pair<const char *, QRect>> places{
            {"MSFlexGrid2", QRect(13, 90, 173, 215)},   {"MSFlexGrid1", QRect(195, 90, 589, 234)},
            {"Command2", QRect(198, 93, 23, 19)},       {"Frame1", QRect(204, 90, 64, 214)},
            {"Frame2", QRect(204, 90, 64, 214)},        {"MSFlexGrid3", QRect(288, 108, 121, 196)},
            {"MSFlexGrid4", QRect(288, 108, 121, 196)}, {"Label2", QRect(288, 75, 121, 22)},
            {"Frame3", QRect(13, 12, 255, 55)},         {"Label4", QRect(3, 16, 249, 22)},
            {"HScroll1", QRect(0, 39, 253, 15)},        {"Text1", QRect(13, 340, 255, 147)},
    };
    // A failing QVERIFY2 returns from the lambda only. The failure is recorded under the control's
    // name, but the test function itself goes on.
    auto compareAll = [&] {
        for (const auto &[name, rect] : places)
            QVERIFY2(placeOf(window, name) == rect, name);
    };
    compareAll();
    // And again after a trip through the other games.
    window.action(QStringLiteral("MnuGame7of37"))->trigger();
    // Shows that the trip does move the sheet; if it stayed put, finding it in its old place
    // afterwards would prove nothing.
    QVERIFY(placeOf(window, "MSFlexGrid2") != places[0].second);
    window.action(QStringLiteral("MnuGame5of31"))->trigger();
    window.action(QStringLiteral("MnuGame6of43"))->trigger();
    compareAll();
    QCOMPARE(window.centralWidget()->size(), QSize(796, 509));
}

void TestGameWindow::textsFitTheirPlaces_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("browserTitle");
    QTest::newRow("6 of 43") << "6of43" << QStringLiteral("当選番号：右端は,ボーナス数字");
    QTest::newRow("7 of 37") << "7of37" << QStringLiteral("当選番号：右端の2つは,ボーナス数字");
    QTest::newRow("5 of 31") << "5of31" << QStringLiteral("当選番号：右端は,ボーナス数字");
}

// Measures the game's widest possible texts in the fonts actually used and compares them with the
// room the controls give, then checks that the controls keep clear of each other. The limits come
// from the running style and font, apart from the fixed right edge and window size.
void TestGameWindow::textsFitTheirPlaces()
{
    QFETCH(QString, game);
    QFETCH(QString, browserTitle);
    const Game &played = *gameById(game.toStdString());
    GuiFixture fx;
    // Set before the start, so the window comes up in this game and no menu switch is involved.
    fx.window->setGame(played, true);
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    MainWindow &window = *fx.window;
    QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("Frame3"))->title(), browserTitle);
    GridView *sheet = window.gridView(2);
    // The widest text of the game: its numbers all of the widest digit pair.
    auto widest = [](const QFontMetrics &metrics, int numbers, const QString &before) {
        // Digits may differ in width in a proportional font, so each is tried in turn: for six
        // numbers the texts run from 00,00,00,00,00,00 to 99,99,99,99,99,99, and the widest
        // counts. The text put before them is measured along with them.
        int most = 0;
        for (int d = 0; d <= 9; ++d) {
            const QString number(2, QChar(u'0' + d));
            QStringList texts(numbers, number);
            most = std::max(most, metrics.horizontalAdvance(before + texts.join(QLatin1Char(','))));
        }
        return most;
    };
    // An item view keeps a margin on both sides of a cell's text.
    const int margin =
            2 * (sheet->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sheet) + 1);
    // A sheet row holds only the numbers of a ticket, seven in 7 of 37, while the draw browser
    // below also shows the bonus numbers, nine in all.
    const int text = widest(QFontMetrics(sheet->font()), played.numbersPerTicket, QString());
    QVERIFY2(sheet->columnWidth(0) >= text + margin,
             qPrintable(QStringLiteral("%1 < %2").arg(sheet->columnWidth(0)).arg(text + margin)));
    // The column is the sheet's own width, less its row letters and frame.
    QCOMPARE(sheet->columnWidth(0), sheet->viewport()->width());
    // The draw browser: the caption of a draw of four figures.
    const QLabel *browser = window.label(4);
    const int caption = widest(QFontMetrics(browser->font()), played.numbersPerDraw(),
                               QStringLiteral("第9999回:"));
    QVERIFY2(browser->contentsRect().width() >= caption,
             qPrintable(
                     QStringLiteral("%1 < %2").arg(browser->contentsRect().width()).arg(caption)));
    // Compared with the frame's width and not its right edge, because the label's place counts
    // from the frame's own corner.
    QVERIFY(browser->geometry().right() < placeOf(window, "Frame3").width());

    // Nothing overlaps its neighbour, and all stays inside the window.
    const QRect sheetPlace = placeOf(window, "MSFlexGrid2");
    // QRect::right() is left + width - 1, the last pixel inside, so < lets neighbours touch but
    // not overlap. For six numbers the sheet ends at 13 + 173 - 1 = 185, and the results begin at
    // 195.
    QVERIFY(sheetPlace.right() < placeOf(window, "MSFlexGrid1").left());
    QVERIFY(sheetPlace.right() < placeOf(window, "Command2").left());
    QVERIFY(sheetPlace.right() < placeOf(window, "Frame1").left());
    QVERIFY(placeOf(window, "Frame1").right() < placeOf(window, "MSFlexGrid3").left());
    QVERIFY(placeOf(window, "MSFlexGrid3").right() < placeOf(window, "MSFlexGrid5").left());
    QVERIFY(placeOf(window, "Frame3").right() < placeOf(window, "Label1").left());
    QCOMPARE(placeOf(window, "Text1").right(), placeOf(window, "Frame3").right());
    // The right edge stays at 195 + 589 - 1 = 783 in every game, so a wider sheet must take its
    // room from the results grid's left side and not push it outwards.
    QCOMPARE(placeOf(window, "MSFlexGrid1").right(), QRect(195, 90, 589, 234).right());
    const QRect surface(QPoint(0, 0), window.centralWidget()->size());
    for (const char *name : {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3", "Frame3", "Text1"})
        QVERIFY2(surface.contains(placeOf(window, name)), name);
    QCOMPARE(window.centralWidget()->size(), QSize(796, 509));

    // The board's numbers in cells wide enough for them and the keys.
    fx.fake.boxAnswers << int(AnswerOk);
    window.action(QStringLiteral("MnuHdmake"))->trigger();
    settle(window);
    GridView *board = window.gridView(3);
    const QFontMetrics boardMetrics(board->font());
    for (int c = 0; c < board->model()->columnCount(); ++c)
        QVERIFY(board->columnWidth(c) >=
                boardMetrics.horizontalAdvance(QStringLiteral("88")) + margin);
    int columns = 0;
    for (int c = 0; c < board->model()->columnCount(); ++c)
        columns += board->columnWidth(c);
    // Together the columns fill the board exactly, whether the game has four of them or five.
    QCOMPARE(columns, board->viewport()->width());
}

void TestGameWindow::numberChartOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QString>("counted"); // what the note says the test counts
    // The single draw of each row includes its bonus numbers, here 22, while the expected note
    // speaks of the six main numbers only.
    QTest::newRow("6 of 43") << "6of43" << QStringList{" 1, 8,13,25,30,41,22"}
                             << QStringLiteral("下の検定は本数字6個だけを数えます。");
    QTest::newRow("7 of 37") << "7of37" << QStringList{" 1, 8,13,25,30,36,37, 2, 3"}
                             << QStringLiteral("下の検定は本数字7個だけを数えます。");
    QTest::newRow("5 of 31") << "5of31" << QStringList{" 1, 8,13,25,31, 2"}
                             << QStringLiteral("下の検定は本数字5個だけを数えます。");
}

void TestGameWindow::numberChartOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QStringList, draws);
    QFETCH(QString, counted);
    const Game &played = *gameById(game.toStdString());
    GuiFixture fx;
    // The file name comes from the game, so the draw lands in the history this game reads.
    QVERIFY(writeBytes(fx.dir.file(historyFileName(played)), historyBytes(draws)));
    fx.window->setGame(played, true);
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    fx.window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*fx.window);
    QVERIFY2(fx.fake.boxes.isEmpty(), qPrintable(fx.fake.boxTexts().join(QLatin1Char('|'))));
    const NumberChartWindow *chart = fx.window->numberChartWindow();
    QVERIFY(chart);
    // The sentence has to close the note; whatever stands before it is left open.
    QVERIFY2(chart->note()->text().endsWith(counted), qPrintable(chart->note()->text()));
#ifdef KZ_HAVE_CHARTS
    // One bar for every number of the game, drawn or not: 43, 37 or 31. Without charts, the table
    // must have as many rows.
    QCOMPARE(chart->countSet()->count(), played.highestNumber);
#else
    QCOMPARE(chart->table()->rowCount(), played.highestNumber);
#endif
}

void TestGameWindow::toolWindowsSpeakOfTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("lastTier");
    QTest::addColumn<QString>("poolExample");
    // The least pool is one number more than a ticket holds: 7, 8 and 6 for the three games. Each
    // example lists one more than that, and none of its numbers is above the game's highest.
    QTest::newRow("6 of 43") << "6of43" << QStringLiteral("5等")
                             << QStringLiteral("例 1,5,8,12,17,23,30,41 (7 個以上)");
    QTest::newRow("7 of 37") << "7of37" << QStringLiteral("6等")
                             << QStringLiteral("例 1,3,5,8,10,12,17,23,30 (8 個以上)");
    QTest::newRow("5 of 31") << "5of31" << QStringLiteral("4等")
                             << QStringLiteral("例 1,5,8,12,17,23,30 (6 個以上)");
}

void TestGameWindow::toolWindowsSpeakOfTheGame()
{
    QFETCH(QString, game);
    QFETCH(QString, lastTier);
    QFETCH(QString, poolExample);
    GuiFixture fx;
    fx.window->setGame(*gameById(game.toStdString()), true);
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    fx.window->action(QStringLiteral("MnuBacktest"))->trigger();
    const BacktestWindow *backtest = fx.window->backtestWindow();
    QVERIFY(backtest);
    // Beside all tiers, the curve of the game's last tier, under its name.
#ifdef KZ_HAVE_CHARTS
    const auto *view = backtest->findChild<QChartView *>(QStringLiteral("fifthChart"));
    QVERIFY(view);
    QCOMPARE(view->chart()->title(), lastTier);
#else
    const auto *table = backtest->findChild<QTableWidget *>(QStringLiteral("curveTable"));
    QVERIFY(table);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), lastTier + QStringLiteral("の累計"));
#endif
    // The wheel's example pool: numbers of the game, enough for a wheel.
    fx.window->action(QStringLiteral("MnuWheel"))->trigger();
    QVERIFY(fx.window->wheelWindow());
    const auto *pool = fx.window->wheelWindow()->findChild<QLineEdit *>(QStringLiteral("pool"));
    QVERIFY(pool);
    QCOMPARE(pool->placeholderText(), poolExample);
}

void TestGameWindow::gameArgumentIsTaken_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("game"); // empty: none named
    QTest::addColumn<QStringList>("rest");
    QTest::addColumn<bool>("error");
    QTest::newRow("folder only") << QStringList{"data"} << "" << QStringList{"data"} << false;
    QTest::newRow("game and folder")
            << QStringList{"--game", "7of37", "data"} << "7of37" << QStringList{"data"} << false;
    QTest::newRow("folder, then game=")
            << QStringList{"data", "--game=5of31"} << "5of31" << QStringList{"data"} << false;
    // With an unknown game nothing is handed on, not even the folder. When the name is missing
    // altogether, as in the next row, the folder is kept. Both are errors.
    QTest::newRow("unknown") << QStringList{"--game", "6of45", "data"} << "" << QStringList{}
                             << true;
    QTest::newRow("no name") << QStringList{"data", "--game"} << "" << QStringList{"data"} << true;
}

void TestGameWindow::gameArgumentIsTaken()
{
    QFETCH(QStringList, args);
    QFETCH(QString, game);
    QFETCH(QStringList, rest);
    QFETCH(bool, error);
    const GameArguments taken = takeGameArgument(args);
    // Turns the absence of a game into an empty string, so one comparison serves the rows with a
    // game and those without.
    QCOMPARE(taken.game ? QString::fromLatin1(taken.game->id.data(), taken.game->id.size())
                        : QString(),
             game);
    QCOMPARE(taken.rest, rest);
    QCOMPARE(!taken.error.isEmpty(), error);
    // Only the unknown game has its message compared word for word, including the list of valid
    // ids; for a missing name it is enough that there is a message.
    if (game.isEmpty() && error && args.contains(QStringLiteral("6of45")))
        QCOMPARE(taken.error, QStringLiteral("不明なゲームです: 6of45 (6of43, 7of37, 5of31 "
                                             "のどれかを指定して下さい。)"));
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
