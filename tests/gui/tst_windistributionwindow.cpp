// The win-count distribution window: what it draws equals the counts of the
// combinations (totals that hold for any history of well-formed draws), and
// the limits last given at the win-limit input are marked.
#include "axislabels.h"
#include "gui/mainwindow.h"
#include "gui/windistributionwindow.h"
#include "guifixture.h"
#include "testutil.h"

#include "../generators/generatorrules.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#ifdef KZ_HAVE_CHARTS
#include <QAbstractAxis>
#include <QChart>
#endif

#include <cmath>

using namespace kz;

namespace {

struct Shown
{
    QList<int> wins;
    QList<quint64> all, recent;
    QList<bool> marked;
};

Shown shown(WinDistributionWindow *w)
{
    Shown s;
    s.wins = w->winCounts();
    s.all = w->shownCounts(false);
    s.recent = w->shownCounts(true);
    const std::optional<std::pair<int, int>> band = w->shownBand();
    for (int win : s.wins)
        s.marked << (band && band->first <= win && win <= band->second);
    return s;
}

} // namespace

class TestWinDistributionWindow : public QObject
{
    Q_OBJECT
private slots:
    void countsEveryCombination();
    void marksTheLimitsLastGiven_data();
    void marksTheLimitsLastGiven();
    void axesCarryFewRoundLabels();
    void drawsEveryBar_data();
    void drawsEveryBar();
    void bandAndCountsBothReadable_data();
    void bandAndCountsBothReadable();
};

void TestWinDistributionWindow::countsEveryCombination()
{
    GuiFixture fx;
    const QStringList draws = rules::randomDraws(300, 9);
    QVERIFY(fx.writeHistory(draws));
    QVERIFY(fx.start());
    fx.window->action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(*fx.window);
    WinDistributionWindow *w = fx.window->winDistributionWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("当選回数分布"));
    const Shown s = shown(w);
    QCOMPARE(s.all.size(), s.wins.size());
    quint64 combinations = 0, wins = 0, recent = 0;
    for (int i = 0; i < s.wins.size(); ++i) {
        if (i > 0)
            QCOMPARE(s.wins[i], s.wins[i - 1] + 1);
        combinations += s.all[i];
        wins += quint64(s.wins[i]) * s.all[i];
        recent += s.recent[i];
        QVERIFY(s.recent[i] <= s.all[i]);
        QVERIFY(!s.marked[i]);
    }
    QCOMPARE(combinations, quint64(6096454));
    QCOMPARE(wins, quint64(165613) * 300);
    // The share the note gives for strong random is that of the bars.
    const QString share = QStringLiteral("強ランダムでは %1 通り（%2%）")
                                  .arg(QLocale(QLocale::English).toString(qlonglong(recent)))
                                  .arg(100.0 * double(recent) / 6096454.0, 0, 'f', 1);
    QVERIFY2(w->note()->text().contains(share), qPrintable(w->note()->text()));
}

void TestWinDistributionWindow::marksTheLimitsLastGiven_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("within the counts") << "3,6" << 3 << 6;
    // No combination has so many wins: the band still shows, and says so.
    QTest::newRow("beyond every count") << "26,27" << 26 << 27;
}

void TestWinDistributionWindow::marksTheLimitsLastGiven()
{
    QFETCH(QString, answer);
    QFETCH(int, low);
    QFETCH(int, high);
    GuiFixture fx;
    QVERIFY(fx.writeHistory(rules::randomDraws(300, 9)));
    QVERIFY(fx.start());
    fx.fake.inputAnswers << answer;
    fx.window->action(QStringLiteral("mkrnd2"))->trigger();
    settle(*fx.window);
    fx.window->action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(*fx.window);
    WinDistributionWindow *w = fx.window->winDistributionWindow();
    QVERIFY(w);
    const Shown s = shown(w);
    QVERIFY(!s.wins.isEmpty());
    quint64 inBand = 0;
    for (int i = 0; i < s.wins.size(); ++i) {
        QCOMPARE(s.marked[i], s.wins[i] >= low && s.wins[i] <= high);
        if (s.marked[i])
            inBand += s.all[i];
    }
    if (QByteArray(QTest::currentDataTag()).startsWith("beyond")) {
        QVERIFY2(s.wins.last() < low, qPrintable(QString::number(s.wins.last())));
        QCOMPARE(inBand, quint64(0));
    }
#ifdef KZ_HAVE_CHARTS
    // The band covers the limits wherever they lie.
    QCOMPARE(w->shownBand(), std::make_optional(std::make_pair(low, high)));
#endif
    // The note names the limits and what lies within them, with separators.
    const QString expected = QStringLiteral("%1～%2 回の範囲（帯の部分）：%3 通り")
                                     .arg(low)
                                     .arg(high)
                                     .arg(QLocale(QLocale::English).toString(qlonglong(inBand)));
    QVERIFY2(w->note()->text().contains(expected), qPrintable(w->note()->text()));
    QVERIFY(!w->note()->text().contains(QStringLiteral("棒を色を変えて")));
}

void TestWinDistributionWindow::axesCarryFewRoundLabels()
{
#ifdef KZ_HAVE_CHARTS
    GuiFixture fx;
    QVERIFY(fx.writeHistory(rules::randomDraws(300, 9)));
    QVERIFY(fx.start());
    fx.window->action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(*fx.window);
    WinDistributionWindow *w = fx.window->winDistributionWindow();
    QVERIFY(w);
    for (const QStringList &labels : {w->winLabels(), w->countLabels()}) {
        const QString fault = roundLabelsFault(labels);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QCOMPARE(w->chart()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("組合せの数"));
    QCOMPARE(w->chart()->axes(Qt::Horizontal).value(0)->titleText(), QStringLiteral("当選回数"));
    // The counts reach past a hundred thousand: their labels group the digits.
    QVERIFY(w->countLabels().last().contains(QLatin1Char(',')));
#else
    QSKIP("the table of a build without charts has no axes");
#endif
}

void TestWinDistributionWindow::drawsEveryBar_data()
{
    // A long history spreads the win counts over many more bars than the
    // chart is wide; they are drawn touching then, each still at its height.
    QTest::addColumn<int>("bars");
    for (int bars : {1, 12, 200, 201, 1500})
        QTest::addRow("%d bars", bars) << bars;
}

void TestWinDistributionWindow::drawsEveryBar()
{
    QFETCH(int, bars);
    GuiFixture fx;
    QVERIFY(fx.start());
    WinDistribution d;
    d.done = true;
    d.maxn = 1000000;
    QList<quint64> all, recent;
    for (int i = 0; i < bars; ++i) {
        // Some counts no combination has: their bars are empty.
        const std::uint32_t n = i % 7 == 3 ? 0 : std::uint32_t(1000 + (i * 7919) % 40000);
        all << n;
        recent << n / 3;
        if (n > 0)
            d.rows.push_back({std::uint32_t(20000 + i), n, n / 3});
    }
    // Only counts that occur are rows; the first and the last occur.
    while (!all.isEmpty() && all.last() == 0) {
        all.removeLast();
        recent.removeLast();
    }
    Form1 &form = fx.window->form();
    form.winDistribution.last = d;
    WinDistributionWindow w(form.winDistribution, form.lastWinLimits, *form.game, fx.window.get());
    w.refresh();
    QList<int> wins;
    for (int i = 0; i < all.size(); ++i)
        wins << 20000 + i;
    QCOMPARE(w.winCounts(), wins);
    QCOMPARE(w.shownCounts(false), all);
    QCOMPARE(w.shownCounts(true), recent);
}

void TestWinDistributionWindow::bandAndCountsBothReadable_data()
{
    // Win counts from `least` to `most` (a bell of them), the limits, and
    // whether the axis breaks between the band and the bars.
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<bool>("broken");
    // 1,000,000 draws with the limits 0,7: the counts lie about 27,000 away.
    QTest::newRow("1,000,000 draws, limits far below") << 26402 << 28040 << 0 << 7 << true;
    QTest::newRow("1,000,000 draws, limits far above") << 26402 << 28040 << 60000 << 60010 << true;
    QTest::newRow("1,000,000 draws, limits among the counts")
            << 26402 << 28040 << 27000 << 27300 << false;
    // 600 draws with 0,7: the band beside the bars, one scale labelled from 0.
    QTest::newRow("600 draws, limits below") << 1 << 40 << 0 << 7 << false;
}

void TestWinDistributionWindow::bandAndCountsBothReadable()
{
#ifdef KZ_HAVE_CHARTS
    QFETCH(int, least);
    QFETCH(int, most);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(bool, broken);
    GuiFixture fx;
    QVERIFY(fx.start());
    WinDistribution d;
    d.done = true;
    d.maxn = 1000000;
    const double middle = (least + most) / 2.0, spread = (most - least) / 6.0;
    for (int w = least; w <= most; ++w) {
        const double z = (w - middle) / spread;
        const auto n = std::uint32_t(15000 * std::exp(-z * z / 2)) + 1;
        d.rows.push_back({std::uint32_t(w), n, n / 2});
    }
    Form1 &form = fx.window->form();
    form.winDistribution.last = d;
    form.lastWinLimits = std::make_pair(low, high);
    WinDistributionWindow w(form.winDistribution, form.lastWinLimits, *form.game, fx.window.get());
    w.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // At the size of a laptop's screen, and at the size it opened at.
    for (const QSize size : {QSize(1366 - 16, 768 - 64), w.size()}) {
        w.resize(size);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(w.winAxisBroken(), broken);
        QCOMPARE(w.shownBand(), std::make_optional(std::make_pair(low, high)));
        const QList<QStringList> parts = w.winLabelParts();
        QCOMPARE(parts.size(), broken ? 2 : 1);
        // Each part at round steps, the band's within the limits, the bars'
        // within the counts.
        for (const QStringList &labels : parts) {
            const QString fault = roundLabelsFault(labels);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        if (broken) {
            const QStringList &band = parts[low < least ? 0 : 1];
            const QStringList &bars = parts[low < least ? 1 : 0];
            QVERIFY(groupedLabelValue(band.first()) >= low);
            QVERIFY(groupedLabelValue(band.last()) <= high);
            QVERIFY(groupedLabelValue(bars.first()) >= least);
            QVERIFY(groupedLabelValue(bars.last()) <= most);
        } else {
            // Labelled from the left end on, under the band too.
            const qint64 step = groupedLabelValue(parts[0][1]) - groupedLabelValue(parts[0][0]);
            QVERIFY(groupedLabelValue(parts[0].first()) <= std::min(low, least) + step);
        }
        // No two labels touch.
        const QList<QRectF> boxes = w.winLabelBoxes();
        QCOMPARE(boxes.size(), w.winLabels().size());
        for (qsizetype i = 1; i < boxes.size(); ++i)
            QVERIFY2(boxes[i - 1].right() + 4 < boxes[i].left(),
                     qPrintable(w.winLabels()[i - 1] + QLatin1Char(' ') + w.winLabels()[i]));
        // The buttons stand whole inside the window.
        for (const QPushButton *b : {w.refreshButton(), w.closeButton()}) {
            const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
            QVERIFY2(w.rect().contains(at), qPrintable(b->text()));
        }
    }
#else
    QSKIP("the table of a build without charts has no axis to break");
#endif
}

QTEST_MAIN(TestWinDistributionWindow)
#include "tst_windistributionwindow.moc"
