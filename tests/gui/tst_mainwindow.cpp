#include "gui/gridview.h"
#include "gui/mainwindow.h"
#include "gui/memoedit.h"
#include "gui/twips.h"
#include "guifixture.h"
#include "testutil.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace kz;

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsStandWhereTheyBelong();
    void menusCarryCaptionsAndShortcuts_data();
    void menusCarryCaptionsAndShortcuts();
    void startShowsNoPanel();
    void menuActionRunsItsCommand();
    void scrollBarShowsADraw();
    void typingKeepsTheMemoInStep();

private:
    std::unique_ptr<GuiFixture> m_fx;
    FakePlatform *m_platform = nullptr;
    MainWindow *m_window = nullptr;
};

void TestMainWindow::init()
{
    m_fx = std::make_unique<GuiFixture>();
    QStringList draws;
    for (int i = 0; i < 30; ++i)
        draws << drawText({1 + i, 32, 33, 34, 35, 36}, 37);
    QVERIFY(m_fx->writeHistory(draws));
    QVERIFY(m_fx->start());
    m_window = m_fx->window.get();
    m_platform = &m_fx->fake;
}

void TestMainWindow::cleanup()
{
    m_fx.reset();
}

void TestMainWindow::controlsStandWhereTheyBelong()
{
    QCOMPARE(m_window->centralWidget()->size(), QSize(796, 509));
    QCOMPARE(m_window->gridView(2)->geometry(), twRect(195, 1350, 2600, 3225));
    QCOMPARE(m_window->gridView(1)->geometry(), twRect(2920, 1350, 8835, 3510));
    QCOMPARE(m_window->gridView(5)->geometry(), twRect(9840, 1125, 1530, 6090));
    QCOMPARE(m_window->command(1)->geometry(), twRect(240, 1395, 340, 290));
    QCOMPARE(m_window->command(1)->toolTip(), QStringLiteral("昇順に整列"));
    QCOMPARE(m_window->label(1)->text(), QStringLiteral("当選回数　（第ｍ回＝ｎ等）"));
    QCOMPARE(m_window->gridView(2)->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("組合せデータ"));
    QCOMPARE(m_window->gridView(2)->model()->headerData(9, Qt::Vertical).toString(),
             QStringLiteral("J"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Kazumiru"));
}

void TestMainWindow::menusCarryCaptionsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("open") << "MnuDopen" << QStringLiteral("ﾃﾞｰﾀ 呼出し") << "Ctrl+O";
    QTest::newRow("save") << "MnuDsave" << QStringLiteral("ﾃﾞｰﾀ 保存") << "Ctrl+S";
    QTest::newRow("exit") << "MnuFclose" << QStringLiteral("終　了") << "Ctrl+X";
    QTest::newRow("check") << "MnuYdatachk" << QStringLiteral("回数ﾁｪｯｸ") << "Ctrl+C";
    QTest::newRow("register") << "MnuTbantoroku" << QStringLiteral("番号登録") << "Ctrl+T";
    QTest::newRow("manual") << "MnuHdmake" << QStringLiteral("手　動") << "Ctrl+H";
    QTest::newRow("semi") << "MnuSemiatmk" << QStringLiteral("半自動") << "Ctrl+W";
    QTest::newRow("strong 1") << "mkrnd1" << QStringLiteral("強ランダム１") << "Ctrl+P";
    QTest::newRow("strong 2") << "mkrnd2" << QStringLiteral("強ランダム２") << "Ctrl+Q";
    QTest::newRow("weak 1") << "mkjrnd1" << QStringLiteral("弱ランダム１") << "Ctrl+I";
    QTest::newRow("weak 2") << "mkjrnd2" << QStringLiteral("弱ランダム２") << "Ctrl+J";
    QTest::newRow("amazing") << "mksprnd1" << QStringLiteral("驚異のﾗﾝﾀﾞﾑ") << "Ctrl+V";
    QTest::newRow("recommended") << "mkmyoso" << QStringLiteral("推奨ﾗﾝﾀﾞﾑ") << "Ctrl+Y";
    QTest::newRow("1 or 2") << "mk1or2" << QStringLiteral("1or2ﾗﾝﾀﾞﾑ") << "Ctrl+Z";
    QTest::newRow("mark sheet") << "MnuMs1b1" << QStringLiteral("Onebyone") << "Ctrl+M";
    QTest::newRow("settings") << "MnuKtoroku" << QStringLiteral("設定登録") << "Ctrl+K";
}

void TestMainWindow::menusCarryCaptionsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QAction *act = m_window->action(name);
    QVERIFY(act);
    QCOMPARE(act->text(), caption);
    QCOMPARE(act->shortcut(), QKeySequence(shortcut));
}

void TestMainWindow::startShowsNoPanel()
{
    QVERIFY(m_platform->boxes.size() == 1); // the first start's file-not-found box
    QVERIFY(!m_window->gridView(1)->isVisible());
    QVERIFY(!m_window->gridView(3)->isVisible());
    QVERIFY(!m_window->label(2)->isVisible());
    QVERIFY(!m_window->command(2)->isVisible());
    QVERIFY(m_window->gridView(2)->isVisible());
    QCOMPARE(m_window->label(4)->text(), QString());
    QStringList tops;
    for (QAction *act : m_window->menuBar()->actions())
        tops << act->text();
    QCOMPARE(
            tops.mid(0, 5),
            (QStringList{QStringLiteral("◇ ファイル(&F)"), QStringLiteral("◇ 当  選(&T)"),
                         QStringLiteral("◇ データ作成(&M)"), QStringLiteral("◇ マークシート図(&H)"),
                         QStringLiteral("◇ 環境設定･他(&K)")}));
}

void TestMainWindow::menuActionRunsItsCommand()
{
    m_platform->clearRecords();
    m_platform->boxAnswers << AnswerCancel;
    m_window->action(QStringLiteral("MnuFclose"))->trigger();
    settle(*m_window);
    QCOMPARE(m_platform->boxTexts(), QStringList{QStringLiteral(" 終了します。 よろしいですか？")});
    QVERIFY(m_window->isVisible());
    m_window->action(QStringLiteral("MnuTbantoroku"))->trigger();
    settle(*m_window);
    QCOMPARE(m_platform->starts.size(), 1);
    QCOMPARE(m_platform->starts[0].arguments, QStringList{m_fx->historyPath()});
}

void TestMainWindow::scrollBarShowsADraw()
{
    m_window->scrollBar()->setValue(1);
    QCOMPARE(m_window->label(4)->text(),
             QStringLiteral("第30回:") + drawText({30, 32, 33, 34, 35, 36}, 37));
    QCOMPARE(m_window->scrollBar()->maximum(), 30);
    m_window->scrollBar()->setValue(30);
    QCOMPARE(m_window->label(4)->text(),
             QStringLiteral("第1回:") + drawText({1, 32, 33, 34, 35, 36}, 37));
}

void TestMainWindow::typingKeepsTheMemoInStep()
{
    MemoEdit *memo = m_window->memo();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QCOMPARE(m_window->form().Text1.text, QStringLiteral("簡易メモ\r\nabc"));
    QCOMPARE(m_window->form().Text1.selStart, 9);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
