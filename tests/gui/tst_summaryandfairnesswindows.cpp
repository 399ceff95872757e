// The check summary window and the fairness test under the number chart.
#include "gui/gridview.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/summarywindow.h"
#include "guifixture.h"
#include "testutil.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace kz;

namespace {

// A window over a fixture history, started, under the modal watchdog.
struct Env : GuiFixture
{
    explicit Env(const QString &fixture)
    {
        QVERIFY(QFile::copy(fixturePath(fixture), historyPath()));
        QVERIFY(QFile::setPermissions(historyPath(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(start());
        fake.clearRecords();
    }
    QStringList tableRow(int row) const
    {
        QStringList cells;
        const QTableWidget *t = window->summaryWindow()->table();
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(row, c) ? t->item(row, c)->text() : QStringLiteral("(none)"));
        return cells;
    }
};

} // namespace

class TestHonestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void summaryOpens_data();
    void summaryOpens();
    void summaryShownAgainIsRedrawn();
    void resultsMenuItemsInTheirOrder();
    void chartShowsTheFairnessTest_data();
    void chartShowsTheFairnessTest();
};

void TestHonestNumbers::summaryOpens_data()
{
    QTest::addColumn<bool>("fromPopup");
    QTest::newRow("analysis menu") << false;
    QTest::newRow("results pop-up menu") << true;
}

void TestHonestNumbers::summaryOpens()
{
    QFETCH(bool, fromPopup);
    Env env(QStringLiteral("damaged_history.txt"));
    setSheet(env.window->form(),
             {combo({3, 11, 17, 25, 38, 43}), QString(), combo({3, 11, 17, 25, 40, 41})});
    env.window->refresh();
    QVERIFY(!env.window->summaryWindow());
    if (fromPopup) {
        env.window->action(QStringLiteral("MnuYdatachk"))->trigger();
        settle(*env.window);
        env.fake.popupAnswers << 2;
        emit env.window->gridView(1)->mouseDown(2);
    } else {
        env.window->action(QStringLiteral("MnuCheckSummary"))->trigger();
        settle(*env.window);
    }
    QVERIFY(env.fake.boxes.isEmpty());
    SummaryWindow *w = env.window->summaryWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(w->windowTitle(), QStringLiteral("成績集計"));
    // The check has run and its results stand in the main window.
    QVERIFY(env.window->gridView(1)->isVisible());
    QCOMPARE(w->heading()->text(),
             QStringLiteral("回数ﾁｪｯｸの等級別当選回数（第1回～第21回、21回の抽選）"));
    QCOMPARE(w->table()->rowCount(), 13);
    QCOMPARE(env.tableRow(0), strs({"A", " 3,11,17,25,38,43", "7", "3", "3", "1", "1", "15"}));
    QCOMPARE(env.tableRow(1), strs({"B", "", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(env.tableRow(2), strs({"C", " 3,11,17,25,40,41", "2", "1", "1", "8", "3", "15"}));
    QCOMPARE(env.tableRow(10), strs({"シート合計", "", "9", "4", "4", "9", "4", "30"}));
    QCOMPARE(env.tableRow(11), strs({"偶然の期待値", "", "0.000003", "0.000021", "0.000744",
                                     "0.034412", "0.535295", "0.570475"}));
    QCOMPARE(env.tableRow(12), strs({"記入した2組の期待値", "", "0.000007", "0.000041", "0.001488",
                                     "0.068824", "1.070590", "1.140949"}));
    QCOMPARE(w->note()->text(),
             QStringLiteral("「偶然の期待値」は、どの1組でも過去21回の抽選で偶然に当たると期待でき"
                            "る回数です。どの10組を選んでも期待値は同じで、過去によく当たった組合せ"
                            "でも、次の抽選で当たる確率は変わりません。"));
}

// A second summary, after the history grew, shows in the same window, redrawn.
void TestHonestNumbers::summaryShownAgainIsRedrawn()
{
    Env env(QStringLiteral("damaged_history.txt"));
    setSheet(env.window->form(), {combo({3, 11, 17, 25, 38, 43})});
    env.window->action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(*env.window);
    SummaryWindow *first = env.window->summaryWindow();
    QVERIFY(first && first->isVisible());
    QCOMPARE(env.tableRow(0), strs({"A", " 3,11,17,25,38,43", "7", "3", "3", "1", "1", "15"}));
    QVERIFY(env.writeHistory(QStringList{drawText({3, 11, 17, 25, 38, 43}, 1),
                                         drawText({3, 11, 17, 30, 31, 32}, 1)}));
    // The rows on the sheet change, so the check runs again over the new history.
    setSheet(env.window->form(), {combo({3, 11, 17, 25, 38, 42})});
    env.window->action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(*env.window);
    QCOMPARE(env.window->summaryWindow(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(env.tableRow(0), strs({"A", " 3,11,17,25,38,42", "0", "0", "1", "0", "1", "2"}));
    QVERIFY(first->heading()->text().contains(QStringLiteral("第2回")));
    QVERIFY(env.watchdog.unexpected().isEmpty());
}

// The model answers the pop-up by the item's place: the window lists them so.
void TestHonestNumbers::resultsMenuItemsInTheirOrder()
{
    Env env(QStringLiteral("damaged_history.txt"));
    QStringList items;
    for (QAction *act : env.window->popup(Popup::Results)->actions()) {
        if (!act->isSeparator())
            items << act->text();
    }
    QCOMPARE(items, strs({"保存(csv形式)", "印刷(Excel等)", "成績集計", "キャンセル"}));
}

void TestHonestNumbers::chartShowsTheFairnessTest_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("text");
    QTest::newRow("all draws") << QStringLiteral("fairness_mixed.txt") << 0
                               << QStringLiteral("偏りの検定：カイ二乗値 54.2077（自由度 42）、p値 "
                                                 "0.0981　全回の正しい形の当選番号 114回分の本数字"
                                                 "（ボーナス数字を除く）\n偏りは見られません");
    QTest::newRow("last 20, few draws")
            << QStringLiteral("fairness_mixed.txt") << 1
            << QStringLiteral(
                       "偏りの検定：カイ二乗値 45.2859（自由度 42）、p値 0.3365　最近20回の正"
                       "しい形の当選番号 19回分の本数字（ボーナス数字を除く）\n偏りは見られません"
                       "\nただし、19回分の抽選では少なすぎて、この検定からはほとんど何も言えませ"
                       "ん。");
    QTest::newRow("uneven") << QStringLiteral("fairness_biased.txt") << 0
                            << QStringLiteral("偏りの検定：カイ二乗値 799.3716（自由度 42）、p値 "
                                              "0.0000　全回の正しい形の当選番号 40回分の本数字（ボ"
                                              "ーナス数字を除く）\n数字の出方は、公平な抽選では珍し"
                                              "いほど偏っています。最も多いのは 1、2、3（40回）、"
                                              "最も少ないのは 4、24、32（0回）です。");
}

void TestHonestNumbers::chartShowsTheFairnessTest()
{
    QFETCH(QString, fixture);
    QFETCH(int, window);
    QFETCH(QString, text);
    Env env(fixture);
    env.window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*env.window);
    NumberChartWindow *chart = env.window->numberChartWindow();
    QVERIFY(chart);
    chart->windowButton(window)->click();
    QCOMPARE(chart->fairness()->text(), text);
    QVERIFY(chart->fairness()->isVisible());
}

QTEST_MAIN(TestHonestNumbers)
#include "tst_summaryandfairnesswindows.moc"
