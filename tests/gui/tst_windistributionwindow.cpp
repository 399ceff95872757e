// The win-count distribution window: what it draws equals the counts of the
// combinations (totals that hold for any history of well-formed draws), and
// the limits last given at the win-limit input are marked.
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
#include <QBarCategoryAxis>
#include <QBarSet>
#else
#include <QTableWidget>
#endif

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
#ifdef KZ_HAVE_CHARTS
    const QList<int> selected = w->allSet()->selectedBars();
    for (int i = 0; i < w->allSet()->count(); ++i) {
        s.all << quint64(w->allSet()->at(i));
        s.recent << quint64(w->recentSet()->at(i));
        s.marked << selected.contains(i);
    }
#else
    for (int r = 0; r < w->table()->rowCount(); ++r) {
        s.all << w->table()->item(r, 1)->text().toULongLong();
        s.recent << w->table()->item(r, 2)->text().toULongLong();
        s.marked << (w->table()->item(r, 0)->background().style() != Qt::NoBrush);
    }
#endif
    return s;
}

} // namespace

class TestWinDistributionWindow : public QObject
{
    Q_OBJECT
private slots:
    void countsEveryCombination();
    void marksTheLimitsLastGiven();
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
                                  .arg(recent)
                                  .arg(100.0 * double(recent) / 6096454.0, 0, 'f', 1);
    QVERIFY2(w->note()->text().contains(share), qPrintable(w->note()->text()));
}

void TestWinDistributionWindow::marksTheLimitsLastGiven()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(rules::randomDraws(300, 9)));
    QVERIFY(fx.start());
    fx.fake.inputAnswers << QStringLiteral("3,6");
    fx.window->action(QStringLiteral("mkrnd2"))->trigger();
    settle(*fx.window);
    fx.window->action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(*fx.window);
    WinDistributionWindow *w = fx.window->winDistributionWindow();
    QVERIFY(w);
    const Shown s = shown(w);
    QVERIFY(!s.wins.isEmpty());
    for (int i = 0; i < s.wins.size(); ++i)
        QCOMPARE(s.marked[i], s.wins[i] >= 3 && s.wins[i] <= 6);
    QVERIFY(w->note()->text().contains(QStringLiteral("3～6 回")));
}

QTEST_MAIN(TestWinDistributionWindow)
#include "tst_windistributionwindow.moc"
