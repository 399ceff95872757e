// The window's game: the ◇ ゲーム menu switches it, asking before it erases a
// filled sheet; the title bar names a chosen game; the choice is remembered
// in the user's settings store; a check then reads the game's own history.
#include "base/game.h"
#include "gui/gamechoice.h"
#include "guifixture.h"

#include <QMenu>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

using namespace kz;

class TestGameWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuOffersTheGames();
    void switchAsksBeforeErasingTheSheet_data();
    void switchAsksBeforeErasingTheSheet();
    void checkReadsTheSevenNumberHistory();
    void switchForgetsTheLastGamesResults();
    void gameArgumentIsTaken_data();
    void gameArgumentIsTaken();

private:
    QTemporaryDir m_settings;
};

void TestGameWindow::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // The user's settings store of this test lies in its own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void TestGameWindow::init()
{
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
    for (const QAction *act : menu->actions())
        captions << act->text();
    QCOMPARE(captions,
             (QStringList{QStringLiteral("6数字 (1～43)"), QStringLiteral("7数字 (1～37)"),
                          QStringLiteral("5数字 (1～31)")}));
    QVERIFY(window.action(QStringLiteral("MnuGame6of43"))->isChecked());
    QVERIFY(!window.action(QStringLiteral("MnuGame7of37"))->isChecked());
    QVERIFY(window.action(QStringLiteral("MnuGame7of37"))->isEnabled());
    QVERIFY(!window.action(QStringLiteral("MnuGame5of31"))->isEnabled());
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
    if (filled)
        window.form().MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    fx.fake.boxAnswers << answer;
    window.action(QStringLiteral("MnuGame7of37"))->trigger();
    if (filled) {
        QCOMPARE(fx.fake.boxes.size(), 1);
        QCOMPARE(fx.fake.boxes[0].text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
        QCOMPARE(fx.fake.boxes[0].style, 33);
    } else {
        QVERIFY(fx.fake.boxes.isEmpty());
    }
    const Game &played = switched ? kGame7of37 : kGame6of43;
    QCOMPARE(*window.form().game, played);
    QCOMPARE(window.form().sheethasdata(), filled && !switched);
    QVERIFY(window.action(QStringLiteral("MnuGame7of37"))->isChecked() == switched);
    QVERIFY(window.action(QStringLiteral("MnuGame6of43"))->isChecked() == !switched);
    QCOMPARE(window.windowTitle(),
             switched ? QStringLiteral("Kazumiru - 7数字 (1～37)") : QStringLiteral("Kazumiru"));
    QCOMPARE(rememberedGame(), switched ? &kGame7of37 : nullptr);
    // Never in Kazumiru.ini: its lines stay those the start wrote.
    const QByteArray ini = readBytes(fx.dir.file(QStringLiteral("Kazumiru.ini")));
    QVERIFY(!ini.contains("7of37"));

    // Back to 6 of 43: chosen now, so the title names it.
    if (switched) {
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
    QCOMPARE(window.form().MSFlexGrid1.textMatrix(1, 1), QStringLiteral("1=1"));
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
    QCOMPARE(results.textMatrix(1, 3), QString());
    QCOMPARE(results.textMatrix(2, 1), QStringLiteral("4=2"));
    QCOMPARE(results.textMatrix(2, 2), QString());
    QCOMPARE(window.form().maxn(), 4);
}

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
    QVERIFY(!window.findChild<QTableWidget *>(QStringLiteral("summary")));

    window.form().MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 2, 3, 4, 9,14,36"));
    window.action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(window);
    summary = window.findChild<QTableWidget *>(QStringLiteral("summary"));
    QVERIFY(summary);
    // The seven-number game's six tiers.
    QCOMPARE(summary->columnCount(), 9);
    QCOMPARE(summary->horizontalHeaderItem(7)->text(), QStringLiteral("6等"));
    QCOMPARE(window.form().summary.last.maxn, 4);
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
    QCOMPARE(taken.game ? QString::fromLatin1(taken.game->id.data(), taken.game->id.size())
                        : QString(),
             game);
    QCOMPARE(taken.rest, rest);
    QCOMPARE(!taken.error.isEmpty(), error);
    if (game.isEmpty() && error && args.contains(QStringLiteral("6of45")))
        QCOMPARE(taken.error, QStringLiteral("不明なゲームです: 6of45 (6of43, 7of37, 5of31 "
                                             "のどれかを指定して下さい。)"));
}

QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
