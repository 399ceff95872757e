// The check summary window and the fairness test under the number chart.
#include "formfixture.h"
#include "gui/fairnesssection.h"
#include "gui/gridview.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/summarywindow.h"
#include "guifixture.h"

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
    // Opens 出現ｸﾞﾗﾌ and chooses its window of draws (0: all, 1: the last 20, 2: the last 10).
    NumberChartWindow *chartOf(int draws)
    {
        window->action(QStringLiteral("MnuNumberChart"))->trigger();
        settle(*window);
        NumberChartWindow *chart = window->numberChartWindow();
        if (chart)
            chart->windowButton(draws)->click();
        return chart;
    }
};

} // namespace

class TestSummaryAndFairnessWindows : public QObject
{
    Q_OBJECT
private slots:
    void summaryOpens_data();
    void summaryOpens();
    void summaryShownAgainIsRedrawn();
    void resultsMenuItemsInTheirOrder();
    void chartShowsTheFairnessTest_data();
    void chartShowsTheFairnessTest();
    void chartShowsTheDetailedReport_data();
    void chartShowsTheDetailedReport();
};

void TestSummaryAndFairnessWindows::summaryOpens_data()
{
    QTest::addColumn<bool>("fromPopup");
    QTest::newRow("analysis menu") << false;
    QTest::newRow("results pop-up menu") << true;
}

void TestSummaryAndFairnessWindows::summaryOpens()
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
void TestSummaryAndFairnessWindows::summaryShownAgainIsRedrawn()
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
void TestSummaryAndFairnessWindows::resultsMenuItemsInTheirOrder()
{
    Env env(QStringLiteral("damaged_history.txt"));
    QStringList items;
    for (QAction *act : env.window->popup(Popup::Results)->actions()) {
        if (!act->isSeparator())
            items << act->text();
    }
    QCOMPARE(items, strs({"保存(csv形式)", "印刷(Excel等)", "成績集計", "キャンセル"}));
}

void TestSummaryAndFairnessWindows::chartShowsTheFairnessTest_data()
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

void TestSummaryAndFairnessWindows::chartShowsTheFairnessTest()
{
    QFETCH(QString, fixture);
    QFETCH(int, window);
    QFETCH(QString, text);
    Env env(fixture);
    NumberChartWindow *chart = env.chartOf(window);
    QVERIFY(chart);
    QCOMPARE(chart->fairness()->text(), text);
    QVERIFY(chart->fairness()->isVisible());
}

// The figures are those the report's own tests check against an independent
// computation; here they must reach the section of the window chosen.
void TestSummaryAndFairnessWindows::chartShowsTheDetailedReport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("mains"); // the row of the main numbers
    QTest::addColumn<QStringList>("sum");   // the row of the sum
    QTest::addColumn<bool>("found");        // whether the mains' row is marked
    QTest::addColumn<QString>("verdict");   // the start of it
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("caution");
    QTest::newRow("all draws") << QStringLiteral("fairness_mixed.txt") << 0
                               << strs({"本数字の出た回数", "54.2077", "42", "0.0981", "0.2943"})
                               << strs({"本数字の合計", "-0.2692", "-", "0.7878", "0.7878"})
                               << false << QStringLiteral("偏りは見られません")
                               << QStringLiteral("この回数では偏りを見分けられません") << QString();
    QTest::newRow("last 20, few draws")
            << QStringLiteral("fairness_mixed.txt") << 1
            << strs({"本数字の出た回数", "45.2859", "42", "0.3365"})
            << strs({"本数字の合計", "-1.7851", "-", "0.0742"}) << false
            << QStringLiteral("偏りは見られません")
            << QStringLiteral("この回数では偏りを見分けられません")
            << QStringLiteral("ただし、19回分の抽選では少なすぎて、"
                              "これらの検定からはほとんど何も言えません。");
    QTest::newRow("uneven") << QStringLiteral("fairness_biased.txt") << 0
                            << strs({"本数字の出た回数", "799.3716", "42", "0.0000", "0.0000"})
                            << strs({"本数字の合計", "-13.0955", "-", "0.0000", "0.0000"}) << true
                            << QStringLiteral(
                                       "次の検定で、公平な抽選では珍しいほどの偏りが見られます")
                            << QStringLiteral("この回数では偏りを見分けられません") << QString();
}

void TestSummaryAndFairnessWindows::chartShowsTheDetailedReport()
{
    QFETCH(QString, fixture);
    QFETCH(int, window);
    QFETCH(QStringList, mains);
    QFETCH(QStringList, sum);
    QFETCH(bool, found);
    QFETCH(QString, verdict);
    QFETCH(QString, power);
    QFETCH(QString, caution);
    Env env(fixture);
    NumberChartWindow *chart = env.chartOf(window);
    QVERIFY(chart);
    FairnessSection *section = chart->fairnessSection();
    QVERIFY(section->isVisible());
    QCOMPARE(section->title(), QStringLiteral("詳しい検定"));
    // Below the charts, beside the fairness line.
#ifdef KZ_HAVE_CHARTS
    const QWidget *above = chart->findChild<QWidget *>(QStringLiteral("sinceChartView"));
#else
    const QWidget *above = chart->table();
#endif
    QVERIFY(above);
    QVERIFY(section->mapTo(chart, QPoint(0, 0)).y() >=
            above->mapTo(chart, QPoint(0, above->height())).y());
    QVERIFY(section->mapTo(chart, QPoint(0, 0)).x() >
            chart->fairness()->mapTo(chart, QPoint(chart->fairness()->width(), 0)).x() - 1);
    const QTableWidget *table = section->table();
    QCOMPARE(table->rowCount(), 6);
    const auto row = [table](int r, qsizetype n) {
        QStringList cells;
        for (int c = 0; c < n; ++c)
            cells << table->item(r, c)->text();
        return cells;
    };
    QCOMPARE(row(0, mains.size()), mains);
    QCOMPARE(row(5, sum.size()), sum);
    QVERIFY(table->item(2, 3)->text().endsWith(QLatin1Char('*'))); // a simulated p-value
    QCOMPARE(table->item(0, 1)->background().style() != Qt::NoBrush, found);
    QCOMPARE(table->item(1, 1)->background().style(), Qt::NoBrush); // the bonus looks fair
    QVERIFY2(section->verdict()->text().startsWith(verdict),
             qPrintable(section->verdict()->text()));
    QCOMPARE(section->power()->text(), power);
    QCOMPARE(section->caution()->text(), caution);
    QCOMPARE(section->caution()->isVisible(), !caution.isEmpty());
    // The section follows the window chosen.
    chart->windowButton(window == 0 ? 2 : 0)->click();
    QVERIFY(table->item(0, 1)->text() != mains[1]);
}

QTEST_MAIN(TestSummaryAndFairnessWindows)
#include "tst_summaryandfairnesswindows.moc"
