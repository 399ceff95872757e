// The check summary window and the fairness test under the number chart.
#include "fakeplatform.h"
#include "gui/gridview.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/summarywindow.h"
#include "testutil.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace kz;

class TestHonestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void summaryOpens_data();
    void summaryOpens();
    void resultsMenuItemsInTheirOrder();
    void chartShowsTheFairnessTest_data();
    void chartShowsTheFairnessTest();

private:
    void useHistory(const QString &fixture);
    QStringList tableRow(int row) const;

    WorkDir *m_dir = nullptr;
    FakePlatform *m_platform = nullptr;
    MainWindow *m_window = nullptr;
};

void TestHonestNumbers::useHistory(const QString &fixture)
{
    const QString path = m_dir->file(QStringLiteral("atarigrp.txt"));
    QFile::remove(path);
    QVERIFY(QFile::copy(fixturePath(fixture), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

QStringList TestHonestNumbers::tableRow(int row) const
{
    QStringList cells;
    const QTableWidget *t = m_window->summaryWindow()->table();
    for (int c = 0; c < t->columnCount(); ++c)
        cells << (t->item(row, c) ? t->item(row, c)->text() : QStringLiteral("(none)"));
    return cells;
}

void TestHonestNumbers::init()
{
    m_dir = new WorkDir;
    useHistory(QStringLiteral("damaged_history.txt"));
    m_platform = new FakePlatform;
    m_window = new MainWindow(m_platform);
    QVERIFY(m_window->start());
    m_window->show();
    m_platform->clearRecords();
}

void TestHonestNumbers::cleanup()
{
    delete m_window;
    delete m_platform;
    delete m_dir;
}

void TestHonestNumbers::summaryOpens_data()
{
    QTest::addColumn<bool>("fromPopup");
    QTest::newRow("analysis menu") << false;
    QTest::newRow("results pop-up menu") << true;
}

void TestHonestNumbers::summaryOpens()
{
    QFETCH(bool, fromPopup);
    setSheet(m_window->form(),
             {combo({3, 11, 17, 25, 38, 43}), QString(), combo({3, 11, 17, 25, 40, 41})});
    m_window->refresh();
    QVERIFY(!m_window->summaryWindow());
    if (fromPopup) {
        m_window->action(QStringLiteral("MnuYdatachk"))->trigger();
        m_platform->popupAnswers << 2;
        emit m_window->gridView(1)->mouseDown(2);
    } else {
        m_window->action(QStringLiteral("MnuSeiseki"))->trigger();
    }
    QVERIFY(m_platform->boxes.isEmpty());
    SummaryWindow *w = m_window->summaryWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(w->windowTitle(), QStringLiteral("成績集計"));
    // The check has run and its results stand in the main window.
    QVERIFY(m_window->gridView(1)->isVisible());
    QCOMPARE(w->table()->rowCount(), 13);
    QCOMPARE(tableRow(0), strs({"A", " 3,11,17,25,38,43", "7", "3", "3", "1", "1", "15"}));
    QCOMPARE(tableRow(1), strs({"B", "", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(tableRow(2), strs({"C", " 3,11,17,25,40,41", "2", "1", "1", "8", "3", "15"}));
    QCOMPARE(tableRow(10), strs({"シート合計", "", "9", "4", "4", "9", "4", "30"}));
    QCOMPARE(tableRow(11), strs({"偶然の期待値", "", "0.000003", "0.000021", "0.000744", "0.034412",
                                 "0.535295", "0.570475"}));
    QCOMPARE(tableRow(12), strs({"記入した2組の期待値", "", "0.000007", "0.000041", "0.001488",
                                 "0.068824", "1.070590", "1.140949"}));
    QCOMPARE(w->note()->text(),
             QStringLiteral("「偶然の期待値」は、どの1組でも過去21回の抽選で偶然に当たると期待でき"
                            "る回数です。どの10組を選んでも期待値は同じで、過去によく当たった組合せ"
                            "でも、次の抽選で当たる確率は変わりません。"));
}

// The model answers the pop-up by the item's place: the window lists them so.
void TestHonestNumbers::resultsMenuItemsInTheirOrder()
{
    QStringList items;
    for (QAction *act : m_window->popup(Popup::Results)->actions()) {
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
    useHistory(fixture);
    m_window->action(QStringLiteral("MnuGraph"))->trigger();
    NumberChartWindow *chart = m_window->numberChartWindow();
    QVERIFY(chart);
    chart->windowButton(window)->click();
    QCOMPARE(chart->fairness()->text(), text);
    QVERIFY(chart->fairness()->isVisible());
}

QTEST_MAIN(TestHonestNumbers)
#include "tst_honestnumbers.moc"
