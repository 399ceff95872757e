#include "../backtest/backtestfixture.h"
#include "../backtest/backtestref.h"
#include "actions/generate.h"
#include "axislabels.h"
#include "base/textfile.h"
#include "formfixture.h"
#include "gui/backtestchart.h"
#include "gui/backtestwindow.h"
#include "gui/mainwindow.h"
#include "guifixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <random>

#ifdef KZ_HAVE_CHARTS
#include <QCategoryAxis>
#include <QChart>
#endif

#ifdef KZ_HAVE_CHARTS
#include <QAreaSeries>
#include <QLineSeries>
#endif

using namespace kz;

namespace {

QStringList column(const QTableWidget *table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return out;
}

// Made-up draws, the same every run.
QStringList madeUpDraws(int count)
{
    std::mt19937 rnd(5);
    QStringList draws;
    for (int k = 0; k < count; ++k) {
        std::vector<int> pool(43);
        for (int i = 0; i < 43; ++i)
            pool[size_t(i)] = i + 1;
        std::shuffle(pool.begin(), pool.end(), rnd);
        std::sort(pool.begin(), pool.begin() + 6);
        draws << drawText({pool[0], pool[1], pool[2], pool[3], pool[4], pool[5]}, pool[6]);
    }
    return draws;
}

} // namespace

class TestBacktestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuItemOpensTheWindow();
    void sheetAsItStandsAgreesWithPlainCount_data();
    void sheetAsItStandsAgreesWithPlainCount();
    void generatorIsPlayedOnTheWorker();
    void refusalsAreSaid_data();
    void refusalsAreSaid();
    void cancelStopsTheWalk();
    void newRunClearsTheLastAtOnce();
    void longListsCollapse_data();
    void longListsCollapse();
    void drawLabelsStandApart_data();
    void drawLabelsStandApart();

private:
    BacktestWindow *open();
    void runAndWait(BacktestWindow *window);

    std::unique_ptr<GuiFixture> m_fx;
    MainWindow *m_window = nullptr;
};

void TestBacktestWindow::init()
{
    m_fx = std::make_unique<GuiFixture>();
    QVERIFY(m_fx->writeHistory(readBytes(fixturePath(QStringLiteral("backtest/history.txt")))));
    QVERIFY(m_fx->start());
    m_window = m_fx->window.get();
    m_fx->fake.clearRecords();
}

void TestBacktestWindow::cleanup()
{
    m_fx.reset();
}

BacktestWindow *TestBacktestWindow::open()
{
    QAction *item = m_window->action(QStringLiteral("MnuBacktest"));
    if (!item)
        return nullptr;
    item->trigger();
    return m_window->backtestWindow();
}

void TestBacktestWindow::runAndWait(BacktestWindow *window)
{
    QTest::mouseClick(window->runButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isWorking(), 120000);
}

void TestBacktestWindow::menuItemOpensTheWindow()
{
    QVERIFY(!m_window->backtestWindow());
    BacktestWindow *window = open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("成績の検証"));
    QCOMPARE(window->wayBox()->count(), 9);
    QCOMPARE(window->wayBox()->itemText(0), QStringLiteral("シートの組合せ (今のまま)"));
    QCOMPARE(window->fromBox()->value(), 101);
#ifdef KZ_HAVE_CHARTS
    // Before a run the charts stand empty, with no labels on their axes.
    for (const BacktestChart::Curve *c :
         {&window->chart()->allTiers(), &window->chart()->fifthTier()})
        for (QCategoryAxis *axis : {c->draws, c->count}) {
            QVERIFY(axis->categoriesLabels().isEmpty());
            QVERIFY(!axis->labelsVisible());
        }
#endif
    QVERIFY(window->noteLabel()->text().contains(
            QStringLiteral("過去の成績は、次の回の当たりやすさを変えません。")));
    QVERIFY(window->noteLabel()->text().contains(
            QStringLiteral("偶然の 95% の範囲の内にある選び方は、偶然と同じことをした")));
    QVERIFY(!window->cancelButton()->isEnabled());
    // The answers a generator does not ask for stay closed.
    QVERIFY(!window->limitsEdit()->isEnabled());
    window->wayBox()->setCurrentIndex(window->wayBox()->findData(int(Generator::Strong2)));
    QVERIFY(window->limitsEdit()->isEnabled());
    QVERIFY(!window->fixedEdit()->isEnabled());
}

void TestBacktestWindow::sheetAsItStandsAgreesWithPlainCount_data()
{
    QTest::addColumn<QString>("prizes");
    QTest::newRow("wins only") << QString();
    QTest::newRow("開催回 prizes") << "backtest/prizes_kaisai_sjis.csv";
    QTest::newRow("抽せん回 prizes") << "backtest/prizes_chusen_utf8.csv";
}

void TestBacktestWindow::sheetAsItStandsAgreesWithPlainCount()
{
    QFETCH(QString, prizes);
    const QStringList sheet = backtestSheet();
    setSheet(m_window->form(), sheet);
    BacktestWindow *window = open();
    QVERIFY(window);
    window->wayBox()->setCurrentIndex(0);
    window->fromBox()->setValue(11);
    if (!prizes.isEmpty()) {
        // 参照... asks the file dialog of the platform.
        m_fx->fake.openAnswers << std::optional<QString>(fixturePath(prizes));
        QTest::mouseClick(window->browseButton(), Qt::LeftButton);
        QCOMPARE(window->prizesEdit()->text(), fixturePath(prizes));
    }
    const QSize before = window->size();
    runAndWait(window);
    QCOMPARE(window->statusLabel()->text(), QStringLiteral("成績の検証終了"));
    QCOMPARE(window->progressBar()->value(), 1000);
    // The figures fill the window it has: it does not grow by itself.
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), before);

    const ref::Walk plain =
            ref::walk(backtestHistoryLines(), 11, [&](int, const QStringList &) { return sheet; });
    QCOMPARE(window->playedLabel()->text(),
             QStringLiteral("第11回～第30回のうち 20 回、計 140 組を、毎回同じ組合せで"
                            "買ったとしました。"));
    const QTableWidget *tiers = window->tierTable();
    QCOMPARE(tiers->rowCount(), 5);
    QCOMPARE(tiers->horizontalHeaderItem(1)->text(), QStringLiteral("当選数"));
    QCOMPARE(column(tiers, 0), strs({"1等", "2等", "3等", "4等", "5等"}));
    QStringList wins, expected;
    for (int t = 1; t <= 5; ++t) {
        wins << QString::number(plain.wins[size_t(t - 1)]);
        expected << ref::expected(plain.tickets, t);
    }
    QCOMPARE(column(tiers, 1), wins);
    QCOMPARE(column(tiers, 2), expected);
    QCOMPARE(window->moneyTable()->isVisible(), !prizes.isEmpty());
    if (!prizes.isEmpty()) {
        QCOMPARE(column(window->moneyTable(), 0),
                 strs({"購入額", "当選金", "偶然の期待金額", "回収率", "偶然の回収率",
                       "ランダムな選び方の回収率 (中央値)"}));
        QCOMPARE(window->moneyTable()->item(0, 1)->text(), QStringLiteral("28,000 円"));
        // Twelve draws stand behind their count; the link opens the whole list.
        QVERIFY2(window->gapsLabel()->text().contains(
                         QStringLiteral("1等の賞金が 0 または空の回 (0 円として計算): 12 回 (")),
                 qPrintable(window->gapsLabel()->text()));
        QVERIFY(window->gapsLabel()->text().contains(QStringLiteral("3等の賞金が 0 または空の回")));
        QVERIFY(!window->gapList()->isVisible());
        emit window->gapsLabel()->linkActivated(QStringLiteral("list"));
        QVERIFY(window->gapList()->isVisible());
        QVERIFY(window->gapList()->toPlainText().contains(
                QStringLiteral("1等の賞金が 0 または空の回 (0 円として計算): 12 13 16")));
    }
    // Beside it 1,000 random ways of seven tickets a draw: none comes near a
    // sheet that won every tier, by yen or tier by tier.
    QCOMPARE(window->result().random.count(), 1000);
    QCOMPARE(window->randomLabel()->text(),
             prizes.isEmpty()
                     ? QStringLiteral("ランダムに選んだ 1,000 通りのうち 0.0 % が、この選び方と"
                                      "同じかそれ以上の当選でした（上の等級の当選数から順に"
                                      "比べました）。")
                     : QStringLiteral("ランダムに選んだ 1,000 通りのうち 0.0 % が、この選び方と"
                                      "同じかそれ以上の賞金でした。"));
    QCOMPARE(window->randomChart()->isVisible(), !prizes.isEmpty());
    if (!prizes.isEmpty()) {
        // The median way's yen over the cost, beside the return of chance.
        const RandomFigures &ranked = *window->result().ranked;
        QCOMPARE(window->moneyTable()->item(5, 1)->text(),
                 ref::fixed(100.0L * ranked.won[kRandomMedian] / 28000, 2) + QStringLiteral(" %"));
#ifdef KZ_HAVE_CHARTS
        // The outline of the bins holds every way; the way tested, far beyond
        // the highest bin, is marked at the right edge.
        const QLineSeries *bars = window->randomChart()->bars();
        QCOMPARE(bars->count(), 2 * 20 + 2);
        double ways = 0;
        for (int i = 1; i < bars->count() - 1; i += 2)
            ways += bars->at(i).y();
        QCOMPARE(ways, 1000.0);
        const QLineSeries *tested = window->randomChart()->tested();
        QCOMPARE(tested->at(0).x(), bars->at(bars->count() - 1).x());
        QVERIFY(tested->name().startsWith(QStringLiteral("この選び方 (")));
#else
        const QTableWidget *bins = window->randomChart()->table();
        QCOMPARE(bins->rowCount(), 20);
        int ways = 0;
        for (int r = 0; r < 20; ++r)
            ways += bins->item(r, 1)->text().toInt();
        QCOMPARE(ways, 1000);
        QVERIFY(!bins->item(19, 2)->text().isEmpty());
#endif
    }
#ifdef KZ_HAVE_CHARTS
    const BacktestChart::Curve &all = window->chart()->allTiers();
    QCOMPARE(all.wins->count(), 20);
    QCOMPARE(all.wins->at(19), QPointF(30, plain.wins[0] + plain.wins[1] + plain.wins[2] +
                                                   plain.wins[3] + plain.wins[4]));
    QCOMPARE(all.expected->at(19).y(), 140.0 * 165613 / 6096454);
    QCOMPARE(all.band->upperSeries()->count(), 20);
    QCOMPARE(window->chart()->fifthTier().wins->at(19).y(), double(plain.wins[4]));
    // After it, round labels from the first draw walked to the last.
    for (QCategoryAxis *axis : {all.draws, all.count}) {
        QVERIFY(axis->labelsVisible());
        const QString fault = roundLabelsFault(axis->categoriesLabels());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QCOMPARE(all.draws->titleText(), QStringLiteral("回"));
#else
    const QTableWidget *points = window->chart()->table();
    QCOMPARE(points->rowCount(), 20);
    QCOMPARE(points->item(19, 0)->text(), QStringLiteral("30"));
    QCOMPARE(points->item(19, 4)->text(), QString::number(plain.wins[4]));
#endif
}

void TestBacktestWindow::generatorIsPlayedOnTheWorker()
{
    BacktestWindow *window = open();
    QVERIFY(window);
    window->wayBox()->setCurrentIndex(window->wayBox()->findData(int(Generator::OneOrTwo)));
    window->parityBox()->setCurrentIndex(1);
    window->seedEdit()->setText(QStringLiteral("12"));
    window->fromBox()->setValue(21);
    runAndWait(window);
    const BacktestResult &result = window->result();
    QVERIFY(result.ok());
    QCOMPARE(result.walk.from, 21);
    QCOMPARE(result.walk.played.size() + result.walk.unplayed.size(), 10);
    // Each draw's rows are generate's on the history before it, seed 12 + n.
    const QStringList lines = backtestHistoryLines();
    GenerateRequest request;
    request.generator = Generator::OneOrTwo;
    request.parity = StartParity::Even;
    for (const PlayedDraw &p : result.walk.played) {
        const GenerateResult made =
                generateTen(DrawHistory::fromLines(lines.mid(0, p.draw), kGame6of43), request,
                            12 + quint64(p.draw));
        QCOMPARE(p.rows, made.rows);
    }
    QVERIFY(!result.walk.played.isEmpty());
    QVERIFY(window->playedLabel()->text().endsWith(
            QStringLiteral("組を、それぞれの回の前までの当選番号だけで選んで買ったとしました。")));
}

void TestBacktestWindow::refusalsAreSaid_data()
{
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("prizes");
    QTest::addColumn<QString>("told");
    QTest::newRow("empty sheet") << QStringList() << 11 << QString()
                                 << QStringLiteral("組合せデータがありません。");
    QTest::newRow("faulty row") << strs({" 1, 2, 3, 4, 5, 6", " 1, 2"}) << 11 << QString()
                                << QStringLiteral(" データ B に、入力ミスがあります。");
    QTest::newRow("first draw past the last")
            << strs({" 1, 2, 3, 4, 5, 6"}) << 101 << QString()
            << QStringLiteral("最初の回は 1～30 の範囲で指定して下さい。");
    QTest::newRow("history as prizes")
            << strs({" 1, 2, 3, 4, 5, 6"}) << 11 << "backtest/history.txt"
            << QStringLiteral("見出しの行が見つかりません");
}

void TestBacktestWindow::refusalsAreSaid()
{
    QFETCH(QStringList, sheet);
    QFETCH(int, from);
    QFETCH(QString, prizes);
    QFETCH(QString, told);
    setSheet(m_window->form(), sheet);
    BacktestWindow *window = open();
    QVERIFY(window);
    window->fromBox()->setValue(from);
    if (!prizes.isEmpty())
        window->prizesEdit()->setText(fixturePath(prizes));
    runAndWait(window);
    QVERIFY2(window->statusLabel()->text().contains(told),
             qPrintable(window->statusLabel()->text()));
    QCOMPARE(window->tierTable()->rowCount(), 0);
    QCOMPARE(m_fx->fake.boxes.size(), 0);
}

void TestBacktestWindow::cancelStopsTheWalk()
{
    QVERIFY(m_fx->writeHistory(madeUpDraws(1500)));
    BacktestWindow *window = open();
    QVERIFY(window);
    window->wayBox()->setCurrentIndex(window->wayBox()->findData(int(Generator::Strong1)));
    window->fromBox()->setValue(4);
    QTest::mouseClick(window->runButton(), Qt::LeftButton);
    QVERIFY(window->isWorking());
    QVERIFY(window->cancelButton()->isEnabled());
    QVERIFY(!window->runButton()->isEnabled());
    QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isWorking(), 120000);
    QCOMPARE(window->statusLabel()->text(), QStringLiteral("成績の検証を中止しました。"));
    QCOMPARE(window->result().failure, BacktestResult::Cancelled);
    QVERIFY(window->result().walk.played.size() < 1497);
    QVERIFY(window->runButton()->isEnabled());
    QVERIFY(!window->cancelButton()->isEnabled());
    QCOMPARE(window->tierTable()->rowCount(), 0);
}

void TestBacktestWindow::newRunClearsTheLastAtOnce()
{
    setSheet(m_window->form(), backtestSheet());
    BacktestWindow *window = open();
    QVERIFY(window);
    window->wayBox()->setCurrentIndex(0);
    window->fromBox()->setValue(11);
    m_fx->fake.openAnswers << std::optional<QString>(
            fixturePath(QStringLiteral("backtest/prizes_chusen_utf8.csv")));
    QTest::mouseClick(window->browseButton(), Qt::LeftButton);
    runAndWait(window);
    QCOMPARE(window->tierTable()->rowCount(), 5);
    QVERIFY(window->moneyTable()->isVisible());
    QVERIFY(!window->playedLabel()->text().isEmpty());

    // From the click on, until the new run ends, no figure of the last run is shown.
    window->fromBox()->setValue(21);
    QTest::mouseClick(window->runButton(), Qt::LeftButton);
    QCOMPARE(window->statusLabel()->text(), QStringLiteral("成績の検証中..."));
    QCOMPARE(window->tierTable()->rowCount(), 0);
    QCOMPARE(window->moneyTable()->rowCount(), 0);
    QVERIFY(!window->moneyTable()->isVisible());
    QCOMPARE(window->playedLabel()->text(), QString());
    QCOMPARE(window->gapsLabel()->text(), QString());
    QVERIFY(!window->gapList()->isVisible());
    QCOMPARE(window->gapList()->toPlainText(), QString());
    QCOMPARE(window->randomLabel()->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!window->isWorking(), 120000);
    QCOMPARE(window->playedLabel()->text(),
             QStringLiteral("第21回～第30回のうち 10 回、計 70 組を、毎回同じ組合せで"
                            "買ったとしました。"));
    QCOMPARE(window->moneyTable()->item(0, 1)->text(), QStringLiteral("14,000 円"));
}

void TestBacktestWindow::longListsCollapse_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("shown");
    const QString heading = QStringLiteral("組合せを作れず買わなかった回: ");
    QTest::newRow("one") << 1 << heading + QStringLiteral("101");
    QTest::newRow("ten") << 10
                         << heading + QStringLiteral("101 102 103 104 105 106 107 108 109 110");
    QTest::newRow("eleven") << 11 << heading + QStringLiteral("11 回 (一覧…)");
    QTest::newRow("110") << 110 << heading + QStringLiteral("110 回 (一覧…)");
    QTest::newRow("grouped") << 1234 << heading + QStringLiteral("1,234 回 (一覧…)");
}

void TestBacktestWindow::longListsCollapse()
{
    QFETCH(int, draws);
    QFETCH(QString, shown);
    QStringList numbers;
    for (int k = 101; k < 101 + draws; ++k)
        numbers << QString::number(k);
    const QString gap = QStringLiteral("組合せを作れず買わなかった回: ") + numbers.join(u' ');
    QCOMPARE(backtestGapSummary(gap, 10), shown);
    // A line without a list stays as it is.
    QCOMPARE(backtestGapSummary(QStringLiteral("組合せを作れず"), 10),
             QStringLiteral("組合せを作れず"));
}

void TestBacktestWindow::drawLabelsStandApart_data()
{
    // The width of each chart, and the last draw walked from the 101st.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("last");
    for (int width : {300, 450, 900})
        for (int last : {600, 1000000})
            QTest::addRow("%d px, to %d", width, last) << width << last;
}

void TestBacktestWindow::drawLabelsStandApart()
{
#ifdef KZ_HAVE_CHARTS
    QFETCH(int, width);
    QFETCH(int, last);
    WinCurves curves;
    for (int i = 0; i < 200; ++i) {
        WinPoint p;
        p.draw = 101 + int(qint64(i) * (last - 101) / 199);
        p.wins = i;
        p.expected = i;
        p.range = {i / 2, i * 2};
        curves.allTiers << p;
        curves.fifthTier << p;
    }
    QWidget host;
    BacktestChart chart(&host);
    host.resize(2 * width, 300);
    chart.resize(host.size());
    chart.setCurves(curves);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    for (const BacktestChart::Curve *c : {&chart.allTiers(), &chart.fifthTier()}) {
        const QStringList labels = c->draws->categoriesLabels();
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(u' ')));
        if (labels.size() >= 3) {
            const QString fault = roundLabelsFault(labels);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Each label's box, centred on its value: none touches the next.
        const QFontMetrics metrics(c->draws->labelsFont());
        double right = -1e9;
        for (const QString &label : labels) {
            const double x =
                    c->chart->mapToPosition(QPointF(c->draws->endValue(label), 0), c->wins).x();
            const double half = metrics.horizontalAdvance(label) / 2.0;
            QVERIFY2(x - half > right + 4, qPrintable(labels.join(u' ')));
            right = x + half;
        }
    }
#else
    QSKIP("the table of a build without charts has no axes");
#endif
}

QTEST_MAIN(TestBacktestWindow)
#include "tst_backtestwindow.moc"
