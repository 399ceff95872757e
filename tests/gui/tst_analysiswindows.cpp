#include "axislabels.h"
#include "formfixture.h"
#include "gui/analysiswindow.h"
#include "gui/historycheckwindow.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/summarywindow.h"
#include "guifixture.h"
#include "testutil.h"

#include "../generators/generatorrules.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

#ifdef KZ_HAVE_CHARTS
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#endif

using namespace kz;

class TestAnalysisWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void analysisMenuComesLast();
    void analysisItems_data();
    void analysisItems();
    void historyCheckListsFindings();
    void historyCheckRunsAgainFromItsWindow();
    void cleanHistoryOpensNoWindow();
    void longHistoryCountsAreGrouped();
    void oneWindowOfEachKind();
    void chartShowsFortyThreeBars();
    void chartRefreshesAfterAnEdit();
    void chartValuesGroupDigits_data();
    void chartValuesGroupDigits();
    void windowsShareTheirManners_data();
    void windowsShareTheirManners();
    void watchdogFailsOnAnUnexpectedBox();
    void importAsksForACsvFile();

private:
    AnalysisWindow *openWindow(const QString &item);
    // A text that changes with the drawing of the window's content.
    static QString contentText(AnalysisWindow *window);
    void writeHistory(const QStringList &drawTexts);
    QString historyPath() const { return m_fx->historyPath(); }

    std::unique_ptr<GuiFixture> m_fx;
    FakePlatform *m_platform = nullptr;
    MainWindow *m_window = nullptr;
};

void TestAnalysisWindows::writeHistory(const QStringList &drawTexts)
{
    QVERIFY(m_fx->writeHistory(drawTexts));
}

void TestAnalysisWindows::init()
{
    m_fx = std::make_unique<GuiFixture>();
    QVERIFY(m_fx->writeHistory(readBytes(fixturePath(QStringLiteral("history_slips.txt")))));
    QVERIFY(m_fx->start());
    m_window = m_fx->window.get();
    m_platform = &m_fx->fake;
    m_platform->clearRecords();
}

void TestAnalysisWindows::cleanup()
{
    m_fx.reset();
}

void TestAnalysisWindows::analysisMenuComesLast()
{
    const QList<QAction *> tops = m_window->menuBar()->actions();
    QStringList titles;
    for (QAction *act : tops)
        titles << act->text();
    // The existing menus keep their places; the analysis menu follows them,
    // and only the help menu stands to its right, at the end of the bar.
    QCOMPARE(titles, (QStringList{QStringLiteral("◇ ファイル(&F)"), QStringLiteral("◇ 当  選(&T)"),
                                  QStringLiteral("◇ データ作成(&M)"),
                                  QStringLiteral("◇ マークシート図(&H)"),
                                  QStringLiteral("◇ 環境設定･他(&K)"), QStringLiteral("◇ ゲーム"),
                                  QStringLiteral("◇ 分析(&A)"), QStringLiteral("◇ ヘルプ(&P)")}));
    QMenu *analysis = tops.at(tops.size() - 2)->menu();
    QVERIFY(analysis);
    QCOMPARE(analysis->objectName(), QStringLiteral("MnuAnalysis"));
    QStringList items;
    for (QAction *act : analysis->actions())
        items << (act->isSeparator() ? QStringLiteral("-") : act->text());
    QCOMPARE(items, (QStringList{QStringLiteral("履歴ﾁｪｯｸ"), QStringLiteral("-"),
                                 QStringLiteral("出現ｸﾞﾗﾌ"), QStringLiteral("-"),
                                 QStringLiteral("当選回数分布"), QStringLiteral("-"),
                                 QStringLiteral("成績集計"), QStringLiteral("-"),
                                 QStringLiteral("当選番号の取込..."), QStringLiteral("-"),
                                 QStringLiteral("ﾎｲｰﾙ作成..."), QStringLiteral("-"),
                                 QStringLiteral("成績の検証..."), QStringLiteral("-"),
                                 QStringLiteral("購入記録...")}));
}

void TestAnalysisWindows::analysisItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("history check") << "MnuHistoryCheck" << QStringLiteral("履歴ﾁｪｯｸ") << "Ctrl+L";
    QTest::newRow("number chart") << "MnuNumberChart" << QStringLiteral("出現ｸﾞﾗﾌ") << "Ctrl+G";
    QTest::newRow("results import")
            << "MnuResultsImport" << QStringLiteral("当選番号の取込...") << "";
    QTest::newRow("wheel") << "MnuWheel" << QStringLiteral("ﾎｲｰﾙ作成...") << "";
    QTest::newRow("backtest") << "MnuBacktest" << QStringLiteral("成績の検証...") << "";
    QTest::newRow("purchases") << "MnuPurchases" << QStringLiteral("購入記録...") << "";
}

void TestAnalysisWindows::analysisItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QAction *act = m_window->action(name);
    QVERIFY(act);
    QCOMPARE(act->text(), caption);
    QCOMPARE(act->shortcut(), QKeySequence(shortcut));
    // No other item of the window answers to the same keys.
    for (QAction *other : m_window->findChildren<QAction *>()) {
        if (other != act && !other->shortcut().isEmpty())
            QVERIFY2(other->shortcut() != act->shortcut(), qPrintable(other->objectName()));
    }
}

void TestAnalysisWindows::historyCheckListsFindings()
{
    QVERIFY(!m_window->historyCheckWindow());
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    QVERIFY(m_platform->boxes.isEmpty());
    HistoryCheckWindow *check = m_window->historyCheckWindow();
    QVERIFY(check);
    QVERIFY(check->isVisible());
    QVERIFY(check->isWindow());
    QVERIFY(!check->isModal());
    QVERIFY(check->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(check->parentWidget(), m_window);
    QCOMPARE(check->windowTitle(), QStringLiteral("履歴ﾁｪｯｸ"));
    QCOMPARE(check->status()->text(), QStringLiteral("問題のある行：13 件 (全 18 回)"));

    QTableWidget *table = check->table();
    QCOMPARE(table->rowCount(), 13);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("問題"));
    QStringList draws;
    for (int r = 0; r < table->rowCount(); ++r)
        draws << table->item(r, 0)->text();
    QCOMPARE(draws,
             (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "11", "12", "13", "14", "16"}));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("1番目の数字「07」は「 7」と書きます"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("第3回=07,08,13,25,30,41,22"));
    QCOMPARE(table->item(7, 2)->text(), QString());
    // The main window is not blocked: its commands still run.
    QVERIFY(m_window->isEnabled());
}

void TestAnalysisWindows::historyCheckRunsAgainFromItsWindow()
{
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    HistoryCheckWindow *check = m_window->historyCheckWindow();
    QVERIFY(check);

    // The user mends the file in an editor that ends its new line with a line
    // feed alone, and leaves one line without its bonus number.
    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22"),
                  QStringLiteral(" 2, 9,14,26,31,42,23\n第3回= 3,10,15,27,32,43")});
    QTest::mouseClick(check->recheckButton(), Qt::LeftButton);
    // The last findings go at once, while the lines are read again.
    QVERIFY(!check->resultsShown());
    settle(*m_window);
    QVERIFY(check->resultsShown());
    QVERIFY(m_platform->boxes.isEmpty());
    QCOMPARE(check->table()->rowCount(), 1);
    QCOMPARE(check->table()->item(0, 0)->text(), QStringLiteral("3"));
    QCOMPARE(check->table()->item(0, 2)->text(), QStringLiteral("第3回= 3,10,15,27,32,43"));
    QCOMPARE(check->table()->item(0, 1)->text(), QStringLiteral("ボーナス数字がありません"));

    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22"), QStringLiteral(" 2, 9,14,26,31,42,23")});
    QTest::mouseClick(check->recheckButton(), Qt::LeftButton);
    settle(*m_window);
    QCOMPARE(m_platform->boxTexts(),
             QStringList{QStringLiteral("履歴に問題はありません。(全 2 回)")});
    QCOMPARE(check->table()->rowCount(), 0);
    QCOMPARE(check->status()->text(), QStringLiteral("履歴に問題はありません。(全 2 回)"));
    QVERIFY(check->isVisible());

    // A history that cannot be read: the reading's messages, and the window says so.
    m_platform->clearRecords();
    QVERIFY(QFile::remove(historyPath()));
    QTest::mouseClick(check->recheckButton(), Qt::LeftButton);
    settle(*m_window);
    QVERIFY(check->resultsShown());
    QVERIFY(!m_platform->boxes.isEmpty());
    QCOMPARE(check->status()->text(), QStringLiteral("履歴を読めませんでした"));
    QCOMPARE(check->table()->rowCount(), 0);
}

void TestAnalysisWindows::cleanHistoryOpensNoWindow()
{
    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22")});
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    QCOMPARE(m_platform->boxTexts(),
             QStringList{QStringLiteral("履歴に問題はありません。(全 1 回)")});
    QCOMPARE(m_platform->boxes[0].style, int(MsgOkOnly));
    QVERIFY(!m_window->historyCheckWindow());
}

// 1,200 draws: the counts of the history check and of the summary are grouped
// by thousands; the numbers of draws, which name them, are not.
void TestAnalysisWindows::longHistoryCountsAreGrouped()
{
    QStringList draws(1200, QStringLiteral(" 1, 8,13,25,30,41,22"));
    draws[1199] = QStringLiteral(" 1, 8,13,25,30,41");
    writeHistory(draws);
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    HistoryCheckWindow *check = m_window->historyCheckWindow();
    QVERIFY(check);
    QCOMPARE(check->status()->text(), QStringLiteral("問題のある行：1 件 (全 1,200 回)"));
    QCOMPARE(check->table()->item(0, 0)->text(), QStringLiteral("1200"));

    draws[1199] = QStringLiteral(" 2, 9,14,26,31,42,23");
    writeHistory(draws);
    m_platform->clearRecords();
    QTest::mouseClick(check->recheckButton(), Qt::LeftButton);
    settle(*m_window);
    QCOMPARE(m_platform->boxTexts(),
             QStringList{QStringLiteral("履歴に問題はありません。(全 1,200 回)")});
    QCOMPARE(check->status()->text(), QStringLiteral("履歴に問題はありません。(全 1,200 回)"));

    m_platform->clearRecords();
    setSheet(m_window->form(), {combo({1, 8, 13, 25, 30, 41})});
    m_window->refresh();
    m_window->action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(*m_window);
    QVERIFY(m_platform->boxes.isEmpty());
    SummaryWindow *summary = m_window->summaryWindow();
    QVERIFY(summary);
    QCOMPARE(summary->heading()->text(),
             QStringLiteral("回数ﾁｪｯｸの等級別当選回数（第1回～第1200回、1,200回の抽選）"));
    QVERIFY2(summary->note()->text().startsWith(
                     QStringLiteral("「偶然の期待値」は、どの1組でも過去1,200回の抽選で")),
             qPrintable(summary->note()->text()));
    // The combination won the first tier in all but the last draw; the
    // figures of the table are grouped too, each shown whole.
    const QTableWidget *table = summary->table();
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1,199"));
    QCOMPARE(table->item(0, table->columnCount() - 1)->text(), QStringLiteral("1,199"));
    QCOMPARE(table->item(10, 2)->text(), QStringLiteral("1,199"));
    for (int c = 2; c < table->columnCount(); ++c)
        for (int r = 0; r < table->rowCount(); ++r)
            QVERIFY(table->fontMetrics().horizontalAdvance(table->item(r, c)->text()) <
                    table->columnWidth(c));
}

void TestAnalysisWindows::oneWindowOfEachKind()
{
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    m_window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*m_window);
    HistoryCheckWindow *check = m_window->historyCheckWindow();
    NumberChartWindow *chart = m_window->numberChartWindow();
    QVERIFY(check && chart);
    check->close();
    QVERIFY(!check->isVisible());
    m_window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*m_window);
    m_window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*m_window);
    QCOMPARE(m_window->historyCheckWindow(), check);
    QCOMPARE(m_window->numberChartWindow(), chart);
    QVERIFY(check->isVisible());
    QCOMPARE(m_window->findChildren<HistoryCheckWindow *>().size(), 1);
    QCOMPARE(m_window->findChildren<NumberChartWindow *>().size(), 1);
}

void TestAnalysisWindows::chartShowsFortyThreeBars()
{
    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22"), QStringLiteral(" 2, 8,14,26,31,42,23")});
    m_window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*m_window);
    QVERIFY(m_platform->boxes.isEmpty());
    NumberChartWindow *chart = m_window->numberChartWindow();
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QVERIFY(chart->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(chart->windowTitle(), QStringLiteral("出現ｸﾞﾗﾌ"));
    QCOMPARE(chart->windowButton(0)->text(), QStringLiteral("通 算 "));
    QCOMPARE(chart->windowButton(1)->text(), QStringLiteral("最近20回"));
    QCOMPARE(chart->windowButton(2)->text(), QStringLiteral("最近10回"));
    QVERIFY(chart->windowButton(0)->isChecked());
    QVERIFY(chart->note()->text().contains(QStringLiteral("未出現")));
#ifdef KZ_HAVE_CHARTS
    QCOMPARE(chart->countSet()->count(), 43);
    QCOMPARE(chart->sinceSet()->count(), 43);
    QStringList numbers;
    for (int n = 1; n <= 43; ++n)
        numbers << QString::number(n);
    QCOMPARE(chart->countAxis()->categories(), numbers);
    // Each axis says what it counts.
    QCOMPARE(chart->countAxis()->titleText(), QStringLiteral("数字"));
    QCOMPARE(chart->countValueAxis()->titleText(), QStringLiteral("出現回数"));
    QCOMPARE(chart->countLabels().size(), 43);
    QCOMPARE(chart->countLabels()[7], QStringLiteral("2"));
    QCOMPARE(chart->countLabels()[2], QStringLiteral("0"));
    QCOMPARE(chart->countSet()->at(7), 2.0);
    QCOMPARE(chart->countSet()->at(21), 1.0);
    // The best 25 of the window chosen stand out.
    auto highlighted = [chart] {
        QList<int> numbers;
        for (int index : chart->countSet()->selectedBars())
            numbers << index + 1;
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    auto best = [this](int window) {
        const auto &b = m_window->form().numberChart.last.best[size_t(window)];
        QList<int> numbers(b.begin(), b.end());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    QCOMPARE(highlighted().size(), 25);
    QCOMPARE(highlighted(), best(0));
    QVERIFY(highlighted().contains(8));
    QCOMPARE(chart->sinceSet()->selectedBars().size(), 25);
    QTest::mouseClick(chart->windowButton(1), Qt::LeftButton);
    QCOMPARE(highlighted(), best(1));
    // Draws since the last appearance: 8 in the newest draw, 1 in the one before,
    // 3 never (shown at the height of all draws and marked apart).
    const QStringList since = chart->sinceLabels();
    QCOMPARE(since[7], QStringLiteral("0"));
    QCOMPARE(since[0], QStringLiteral("1"));
    QCOMPARE(since[2], QStringLiteral("未"));
    QCOMPARE(chart->sinceSet()->at(7), 0.0);
    QCOMPARE(chart->sinceSet()->at(0), 1.0);
    QCOMPARE(chart->sinceSet()->at(2), 2.0);
    QVERIFY(chart->sinceChart()->title().contains(QStringLiteral("第2回")));
    QVERIFY(chart->countChart()->title().contains(QStringLiteral("第1回～第2回")));
#else
    QCOMPARE(chart->table()->rowCount(), 43);
#endif
}

void TestAnalysisWindows::chartRefreshesAfterAnEdit()
{
    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22")});
    m_window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*m_window);
    NumberChartWindow *chart = m_window->numberChartWindow();
    QVERIFY(chart);
    QCOMPARE(m_window->form().numberChart.last.maxn, 1);
    writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22"), QStringLiteral(" 2, 9,14,26,31,42,23")});
    QTest::mouseClick(chart->refreshButton(), Qt::LeftButton);
    settle(*m_window);
    QCOMPARE(m_window->form().numberChart.last.maxn, 2);
    QCOMPARE(m_window->form().numberChart.last.since[1], 1);
#ifdef KZ_HAVE_CHARTS
    QCOMPARE(chart->sinceLabels()[0], QStringLiteral("1"));
    QCOMPARE(chart->sinceLabels()[1], QStringLiteral("0"));
#endif
    // Choosing a window redraws without reading again.
    QVERIFY(QFile::remove(historyPath()));
    QTest::mouseClick(chart->windowButton(2), Qt::LeftButton);
    QCOMPARE(chart->countWindow(), 2);
    QVERIFY(m_platform->boxes.isEmpty());
#ifdef KZ_HAVE_CHARTS
    QVERIFY(chart->countChart()->title().contains(QStringLiteral("最近10回")));
#endif
}

AnalysisWindow *TestAnalysisWindows::openWindow(const QString &item)
{
    m_window->action(item)->trigger();
    settle(*m_window);
    if (item == QStringLiteral("MnuHistoryCheck"))
        return m_window->historyCheckWindow();
    return m_window->numberChartWindow();
}

QString TestAnalysisWindows::contentText(AnalysisWindow *window)
{
    if (auto *check = qobject_cast<HistoryCheckWindow *>(window))
        return check->status()->text();
    auto *chart = qobject_cast<NumberChartWindow *>(window);
#ifdef KZ_HAVE_CHARTS
    return chart->sinceLabels().join(QLatin1Char(' '));
#else
    QStringList since;
    for (int r = 0; r < chart->table()->rowCount(); ++r)
        since << chart->table()->item(r, 2)->text().replace(QStringLiteral("未出現"),
                                                            QStringLiteral("未"));
    return since.join(QLatin1Char(' '));
#endif
}

void TestAnalysisWindows::chartValuesGroupDigits_data()
{
    QTest::addColumn<int>("draws");
    // Counts of a few, of tens, and of thousands (the last need separators).
    for (int draws : {2, 300, 12000})
        QTest::addRow("%d draws", draws) << draws;
}

void TestAnalysisWindows::chartValuesGroupDigits()
{
#ifdef KZ_HAVE_CHARTS
    QFETCH(int, draws);
    writeHistory(rules::randomDraws(draws, 4));
    m_window->action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(*m_window);
    NumberChartWindow *chart = m_window->numberChartWindow();
    QVERIFY(chart);
    // The value axis: a few round steps from 0 past the highest bar, each
    // label with its digits grouped.
    chart->resize(900, 700);
    settle(*m_window);
    const QStringList labels = chart->countValueAxis()->categoriesLabels();
    const QString fault = roundLabelsFault(labels);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(groupedLabelValue(labels.first()), 0);
    double highest = 0;
    for (int i = 0; i < chart->countSet()->count(); ++i)
        highest = std::max(highest, chart->countSet()->at(i));
    QVERIFY2(double(groupedLabelValue(labels.last())) >= highest, qPrintable(labels.join(u' ')));
    QCOMPARE(labels.last().contains(QLatin1Char(',')), highest >= 1000);
    // The texts over the bars group their digits too, and however wide they
    // are, no two of them overlap.
    const QStringList texts = chart->countLabels();
    const QList<QRectF> boxes = chart->countLabelBoxes();
    QCOMPARE(texts.size(), 43);
    QCOMPARE(boxes.size(), 43);
    for (int i = 0; i < 43; ++i) {
        QCOMPARE(groupedLabelValue(texts[i]), qint64(chart->countSet()->at(i)));
        if (i > 0)
            QVERIFY2(!boxes[i - 1].intersects(boxes[i]),
                     qPrintable(texts[i - 1] + QLatin1Char(' ') + texts[i]));
    }
#else
    QSKIP("the table of a build without charts has no axes");
#endif
}

void TestAnalysisWindows::windowsShareTheirManners_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The history starts with the fixture's 18 draws, 13 of them faulty; the
    // model is then run again on two draws behind the window's back.
    QTest::newRow("history check")
            << "MnuHistoryCheck" << QStringLiteral("問題のある行：13 件 (全 18 回)")
            << QStringLiteral("問題のある行：1 件 (全 2 回)");
    // Newest draw 2,8,14,26,31,42 + 23, the one before 1,9,... (the bonus counts).
    const QList<int> newest{2, 8, 14, 23, 26, 31, 42};
    QStringList since;
    for (int n = 1; n <= 43; ++n)
        since << (newest.contains(n) ? QStringLiteral("0")
                  : n == 1 || n == 9 ? QStringLiteral("1")
                                     : QStringLiteral("未"));
    QTest::newRow("number chart") << "MnuNumberChart" << QString() << since.join(QLatin1Char(' '));
}

void TestAnalysisWindows::windowsShareTheirManners()
{
    QFETCH(QString, item);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The main window away from the screen's centre, where the windows open by themselves.
    m_window->move(10, 20);
    AnalysisWindow *window = openWindow(item);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->isVisible());
    if (!before.isEmpty())
        QCOMPARE(contentText(window), before);
    // Centred on the main window as far as the screen allows.
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QPoint centre = m_window->frameGeometry().center();
    const int left = std::clamp(centre.x() - frame.width() / 2, area.left(),
                                std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(centre.y() - frame.height() / 2, area.top(),
                               std::max(area.top(), area.bottom() + 1 - frame.height()));
    QVERIFY2((frame.topLeft() - QPoint(left, top)).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4")
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(left)
                                .arg(top)));

    // Esc closes it.
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());

    // Shown again, it draws what the model holds now.
    QVERIFY(m_fx->writeHistory(
            {QStringLiteral(" 1, 9,14,26,31,42,23"), QStringLiteral(" 2, 8,14 26,31,42,23")}));
    if (item == QStringLiteral("MnuHistoryCheck"))
        m_window->form().MnuHistoryCheck_Click();
    else
        m_window->form().MnuNumberChart_Click();
    window->show();
    QCOMPARE(contentText(window), after);

    // The button closes it too; the menu brings the same window back.
    QCOMPARE(window->closeButton()->text(), QStringLiteral("閉じる"));
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(openWindow(item), window);
    QVERIFY(window->isVisible());
}

void TestAnalysisWindows::watchdogFailsOnAnUnexpectedBox()
{
    // A window over the real dialogs.
    GuiFixture real(GuiFixture::Answers::Real);
    QVERIFY(real.writeHistory({QStringLiteral(" 1, 8,13,25,30,41,22")}));
    // An announced box goes to its answer: the start without a settings file
    // says the file is missing.
    QString seen;
    real.watchdog.expect([&seen](QWidget *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            seen += label->text();
    });
    real.start();
    QCOMPARE(real.watchdog.expectedLeft(), 0);
    QVERIFY2(seen.contains(QStringLiteral("ファイルが見つかりません。")), qPrintable(seen));
    QVERIFY(real.watchdog.unexpected().isEmpty());

    // The clean history's message is a box nobody announced.
    QEXPECT_FAIL("", "the watchdog fails the test on the box", Continue);
    real.window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(*real.window);
    QCOMPARE(real.watchdog.unexpected().size(), 1);
    QVERIFY(real.watchdog.unexpected()[0].contains(
            QStringLiteral("履歴に問題はありません。(全 1 回)")));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAnalysisWindows::importAsksForACsvFile()
{
    m_platform->openAnswers << std::nullopt;
    m_window->action(QStringLiteral("MnuResultsImport"))->trigger();
    settle(*m_window);
    QCOMPARE(m_platform->openDialogs.size(), 1);
    QCOMPARE(m_platform->openDialogs[0].filters.first(), QStringLiteral("CSV (*.csv)"));
    QVERIFY(m_platform->boxes.isEmpty());
}

QTEST_MAIN(TestAnalysisWindows)
#include "tst_analysiswindows.moc"
