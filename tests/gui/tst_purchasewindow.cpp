// ◇ 分析 → 購入記録...: the sheet's rows recorded for a draw, the list, the
// removal, the report beside chance, and the line an import adds for the
// draws of the record.
#include "../backtest/backtestfixture.h"
#include "formfixture.h"
#include "gui/mainwindow.h"
#include "gui/purchasewindow.h"
#include "guifixture.h"
#include "history/keptprizes.h"
#include "history/resultscsv.h"
#include "purchase/purchasestore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#ifdef KZ_HAVE_CHARTS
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

QStringList row(const QTableWidget *table, int r)
{
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c)
        out << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return out;
}

} // namespace

class TestPurchaseWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithTheNextDraw();
    void recordsTheSheetAndReportsBesideChance();
    void removesADrawAfterAsking_data();
    void removesADrawAfterAsking();
    void damagedLineIsNamedAndNothingChanges();
    void importTellsWhatTheNewDrawsWon();
    void fitsTheSmallestScreen();

private:
    PurchaseWindow *open();
    void fixture(const QString &name, const QString &as = QString());

    std::unique_ptr<GuiFixture> m_fx;
    MainWindow *m_window = nullptr;
};

void TestPurchaseWindow::fixture(const QString &name, const QString &as)
{
    QFile::remove(m_fx->dir.file(as.isEmpty() ? name : as));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("purchase/") + name),
                        m_fx->dir.file(as.isEmpty() ? name : as)));
}

void TestPurchaseWindow::init()
{
    m_fx = std::make_unique<GuiFixture>();
    QVERIFY(m_fx->writeHistory(readBytes(fixturePath(QStringLiteral("purchase/atarigrp.txt")))));
    QVERIFY(m_fx->start());
    m_window = m_fx->window.get();
    m_fx->fake.clearRecords();
}

void TestPurchaseWindow::cleanup()
{
    m_fx.reset();
}

PurchaseWindow *TestPurchaseWindow::open()
{
    QAction *item = m_window->action(QStringLiteral("MnuPurchases"));
    if (!item)
        return nullptr;
    item->trigger();
    settle(*m_window);
    return m_window->purchaseWindow();
}

void TestPurchaseWindow::opensWithTheNextDraw()
{
    PurchaseWindow *window = open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(window->windowTitle(), QStringLiteral("購入記録"));
    QCOMPARE(window->recordButton()->text(), QStringLiteral("シートを購入として記録"));
    // The history holds draws 1 to 3.
    QCOMPARE(window->drawBox()->value(), 4);
    QCOMPARE(window->unitsBox()->value(), 1);
    QCOMPARE(window->listTable()->rowCount(), 0);
    QCOMPARE(window->summaryLabel()->text(),
             QStringLiteral("履歴にある回の購入記録はありません。"));
    QVERIFY(!window->moneyTable()->isVisible());
    QVERIFY(m_fx->fake.boxes.isEmpty());
}

void TestPurchaseWindow::recordsTheSheetAndReportsBesideChance()
{
    fixture(QStringLiteral("shokin.txt"));
    setSheet(m_window->form(),
             backtestSheet().mid(0, 0) + QStringList{QStringLiteral(" 1, 2, 3,10,11,12"),
                                                     QStringLiteral(" 1, 2, 3, 4, 5, 7"), QString(),
                                                     QStringLiteral("20,21,22,23,24,25")});
    PurchaseWindow *window = open();
    QVERIFY(window);
    window->drawBox()->setValue(1);
    window->unitsBox()->setValue(2);
    QTest::mouseClick(window->recordButton(), Qt::LeftButton);
    settle(*m_window);
    QCOMPARE(window->statusLabel()->text(), QStringLiteral("第1回に 3 組 6 口を記録しました。"));
    QCOMPARE(readBytes(m_fx->dir.file(QStringLiteral("kounyu.txt"))),
             QByteArray("draw\tunits\tcombination\r\n"
                        "1\t2\t 1, 2, 3,10,11,12\r\n"
                        "1\t2\t 1, 2, 3, 4, 5, 7\r\n"
                        "1\t2\t20,21,22,23,24,25\r\n"));
    QTableWidget *list = window->listTable();
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(row(list, 0), (QStringList{"1", "2", " 1, 2, 3,10,11,12", QStringLiteral("5等")}));
    QCOMPARE(row(list, 1), (QStringList{"1", "2", " 1, 2, 3, 4, 5, 7", QStringLiteral("2等")}));
    QCOMPARE(row(list, 2), (QStringList{"1", "2", "20,21,22,23,24,25", QStringLiteral("なし")}));
    QCOMPARE(window->summaryLabel()->text(),
             QStringLiteral("第1回～第1回の 1 回に、計 6 口 (1,200 円) を買いました。"));
    // Two of each: 5等 twice, 2等 twice; six tickets beside chance.
    QTableWidget *tiers = window->tierTable();
    QCOMPARE(column(tiers, 1), (QStringList{"0", "2", "0", "0", "2"}));
    QCOMPARE(column(tiers, 2),
             (QStringList{"0.000001", "0.000006", "0.000213", "0.009832", "0.152941"}));
    QCOMPARE(column(tiers, 3),
             (QStringList{QStringLiteral("0～0"), QStringLiteral("0～0"), QStringLiteral("0～0"),
                          QStringLiteral("0～0"), QStringLiteral("0～1")}));
    // 2 × 10,000,000 + 2 × 1,000 yen for 1,200 yen.
    QTableWidget *money = window->moneyTable();
    QVERIFY(money->isVisible());
    QCOMPARE(column(money, 0),
             (QStringList{QStringLiteral("購入額"), QStringLiteral("当選金"),
                          QStringLiteral("差引"), QStringLiteral("回収率"),
                          QStringLiteral("偶然の期待金額"), QStringLiteral("偶然の回収率")}));
    QCOMPARE(column(money, 1).mid(0, 4),
             (QStringList{QStringLiteral("1,200 円"), QStringLiteral("20,002,000 円"),
                          QStringLiteral("20,000,800 円"), QStringLiteral("1,666,833.33 %")}));
#ifdef KZ_HAVE_CHARTS
    QCOMPARE(window->chart()->spent()->points(), (QList<QPointF>{QPointF(1, 1200)}));
    QCOMPARE(window->chart()->won()->points(), (QList<QPointF>{QPointF(1, 20002000)}));
#else
    QCOMPARE(row(window->chart()->table(), 0),
             (QStringList{QStringLiteral("第1回"), "6", QStringLiteral("1,200 円"),
                          QStringLiteral("20,002,000 円")}));
#endif
    QVERIFY(window->noteLabel()->text().contains(QStringLiteral("偶然と同じ結果")));
    QVERIFY(m_fx->fake.boxes.isEmpty());
}

void TestPurchaseWindow::removesADrawAfterAsking_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("draws"); // left in the list
    QTest::newRow("yes") << int(AnswerOk) << QStringList{"1", "1", "3", "4"};
    QTest::newRow("no") << int(AnswerCancel) << QStringList{"1", "1", "2", "2", "3", "4"};
}

void TestPurchaseWindow::removesADrawAfterAsking()
{
    QFETCH(int, answer);
    QFETCH(QStringList, draws);
    fixture(QStringLiteral("kounyu.txt"));
    PurchaseWindow *window = open();
    QVERIFY(window);
    QVERIFY(!window->removeButton()->isEnabled());
    window->listTable()->selectRow(2);
    QVERIFY(window->removeButton()->isEnabled());
    m_fx->fake.boxAnswers << answer;
    QTest::mouseClick(window->removeButton(), Qt::LeftButton);
    settle(*m_window);
    QCOMPARE(m_fx->fake.boxes.size(), 1);
    QCOMPARE(m_fx->fake.boxes[0].text, QStringLiteral("第2回の購入記録 (4 口) を消しますか？"));
    QCOMPARE(column(window->listTable(), 0), draws);
    if (answer == AnswerOk)
        QCOMPARE(window->statusLabel()->text(), QStringLiteral("第2回の 4 口の記録を消しました。"));
    else
        QCOMPARE(readBytes(m_fx->dir.file(QStringLiteral("kounyu.txt"))),
                 readBytes(fixturePath(QStringLiteral("purchase/kounyu.txt"))));
}

void TestPurchaseWindow::damagedLineIsNamedAndNothingChanges()
{
    QByteArray bytes = readBytes(fixturePath(QStringLiteral("purchase/kounyu.txt")));
    bytes.replace("3\t1\t20,21", "3\tx\t20,21");
    QVERIFY(writeBytes(m_fx->dir.file(QStringLiteral("kounyu.txt")), bytes));
    PurchaseWindow *window = open();
    QVERIFY(window);
    QVERIFY(window->summaryLabel()->text().startsWith(
            QStringLiteral("kounyu.txt 6行目: 口数「x」は 1～10000 の数字ではありません\n")));
    QVERIFY(!window->recordButton()->isEnabled());
    QCOMPARE(window->tierTable()->rowCount(), 0);
    // The lines that read well are still listed.
    QCOMPARE(window->listTable()->rowCount(), 5);
    QCOMPARE(readBytes(m_fx->dir.file(QStringLiteral("kounyu.txt"))), bytes);
}

void TestPurchaseWindow::importTellsWhatTheNewDrawsWon()
{
    // Bought for draw 4 before it was drawn; the import brings draw 4 and its prizes.
    QVERIFY(writeBytes(m_fx->dir.file(QStringLiteral("kounyu.txt")),
                       "draw\tunits\tcombination\r\n"
                       "4\t5\t 1, 2, 3, 4, 5, 6\r\n"
                       "4\t1\t30,31,32,33,40,41\r\n"));
    const QByteArray csv = QStringLiteral("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,"
                                          "BONUS数字,1等賞金,2等賞金,3等賞金,4等賞金,5等賞金\r\n"
                                          "4,1,2,3,33,34,35,36,0,9000000,300000,6000,1000\r\n")
                                   .toUtf8();
    const QString csvPath = m_fx->dir.file(QStringLiteral("new.csv"));
    QVERIFY(writeBytes(csvPath, csv));
    PurchaseWindow *window = open();
    QVERIFY(window);
    QCOMPARE(column(window->listTable(), 3),
             (QStringList{QStringLiteral("抽選前"), QStringLiteral("抽選前")}));
    m_fx->fake.openAnswers << csvPath;
    m_fx->fake.boxAnswers << AnswerOk << AnswerOk;
    m_window->action(QStringLiteral("MnuResultsImport"))->trigger();
    settle(*m_window);
    QCOMPARE(m_fx->fake.boxes.size(), 2);
    const QString line = QStringLiteral("第4回: 購入 6 口のうち 5等 5 口、5,000 円");
    QVERIFY2(m_fx->fake.boxes[1].text.endsWith(QStringLiteral("\n\n") + line),
             qPrintable(m_fx->fake.boxes[1].text));
    QVERIFY(m_fx->fake.boxes[1].text.contains(
            QStringLiteral("1 回分の賞金を shokin.txt に記録しました。")));
    // The window, open beside, says it too and shows the draw checked.
    QCOMPARE(window->statusLabel()->text(), line);
    QCOMPARE(window->drawBox()->value(), 5);
    QCOMPARE(column(window->listTable(), 3),
             (QStringList{QStringLiteral("5等"), QStringLiteral("なし")}));
}

void TestPurchaseWindow::fitsTheSmallestScreen()
{
    // Thirty draws with their prizes, the sheet bought for twenty of them.
    QVERIFY(m_fx->writeHistory(readBytes(fixturePath(QStringLiteral("backtest/history.txt")))));
    const ResultsCsv prizes = parseResultsCsv(
            readBytes(fixturePath(QStringLiteral("backtest/prizes_kaisai_sjis.csv"))), kGame6of43,
            PrizeColumns::Read);
    QVERIFY(prizes.ok());
    QVERIFY(!keepPublishedPrizes(m_fx->dir.file(QStringLiteral("shokin.txt")), kGame6of43,
                                 prizes.draws)
                     .isEmpty());
    for (int draw = 11; draw <= 31; ++draw)
        QCOMPARE(addPurchases(m_fx->historyPath(), kGame6of43,
                              purchaseLinesOf(backtestSheet(), draw, 1 + draw % 3)),
                 QString());
    PurchaseWindow *window = open();
    QVERIFY(window);
    QVERIFY2(window->width() <= 1366 && window->height() <= 768 - 40,
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    QVERIFY(window->minimumSizeHint().width() <= 1366);
    QVERIFY(window->minimumSizeHint().height() <= 768 - 40);
    QCOMPARE(window->listTable()->rowCount(), 21 * 7);
    QVERIFY(window->moneyTable()->isVisible());
}

QTEST_MAIN(TestPurchaseWindow)
#include "tst_purchasewindow.moc"
