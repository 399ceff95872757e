// The model of 購入記録 for a game of its own (7 of 37): its file, its tickets
// and price, its tiers; and a history not read yet.
#include "actions/historyload.h"
#include "fakeplatform.h"
#include "models/purchasemodel.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

namespace {

// The 7-of-37 history of a folder, read as the commands read it.
class SevenHistory final : public HistorySource
{
public:
    explicit SevenHistory(const QString &folder)
        : m_folder(folder)
    {}
    QString historyPath() const override { return historyFilePath(m_folder, kGame7of37); }
    // The table is replaced only when the load succeeds, so a failed reading leaves the draws read
    // before. Before the first good reading that is an empty table.
    bool readHistory() override
    {
        const HistoryLoad load = loadHistory(m_folder, kGame7of37);
        if (load.ok())
            m_table = load.history;
        return load.ok();
    }
    const DrawHistory &history() const override { return m_table; }
    const Game &historyGame() const override { return kGame7of37; }

private:
    QString m_folder;
    DrawHistory m_table;
};

} // namespace

class TestPurchaseModel : public QObject
{
    Q_OBJECT
private slots:
    void sevenOfThirtySevenHasItsOwnRecord();
    void historyNotReadHoldsNoDraw();
};

void TestPurchaseModel::sevenOfThirtySevenHasItsOwnRecord()
{
    WorkDir dir;
    // The draw has the main numbers 1 to 7 and the bonus numbers 8 and 9. The literal is split
    // before the 1 because a hex escape takes in every hex digit that follows it.
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp7.txt")),
                       "[ 7 ]\r\n\x91\xe6"
                       "1\x89\xf1= 1, 2, 3, 4, 5, 6, 7, 8, 9\r\n"));
    FakePlatform fake;
    SevenHistory history(dir.path());
    PurchaseModel model(fake, history);
    model.reload();
    QCOMPARE(model.view().nextDraw, 2);
    // Three numbers win 6等 only with a bonus number.
    const QStringList sheet{QStringLiteral(" 1, 2, 3, 9,11,12,13"), QString(),
                            QStringLiteral(" 1, 2, 3,10,11,12,13")};
    // The empty row between the tickets is passed over: two combinations of 2 units each make 4.
    QCOMPARE(model.record(sheet, 1, 2), QStringLiteral("第1回に 2 組 4 口を記録しました。"));
    QCOMPARE(readBytes(dir.file(QStringLiteral("kounyu7.txt"))),
             QByteArray("draw\tunits\tcombination\r\n"
                        "1\t2\t 1, 2, 3, 9,11,12,13\r\n"
                        "1\t2\t 1, 2, 3,10,11,12,13\r\n"));
    // The record goes to this game's own file, and the one without the 7 is not created.
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("kounyu.txt"))));
    const PurchaseView &view = model.view();
    QVERIFY(view.ok());
    QCOMPARE(view.lineResults, (QStringList{QStringLiteral("6等"), QStringLiteral("なし")}));
    QCOMPARE(view.report.tiers.size(), 6);
    // Wins are counted in units: one winning combination bought twice gives 2. The price below is
    // 4 units at 300 yen.
    QCOMPARE(view.report.tiers[5].wins, 2);
    QCOMPARE(purchaseCheckedText(view.report),
             QStringLiteral("第1回～第1回の 1 回に、計 4 口 (1,200 円) を買いました。"));
    // A row of six numbers is no ticket of this game.
    QCOMPARE(
            model.record({QStringLiteral(" 1, 2, 3, 4, 5, 6")}, 2, 1),
            QStringLiteral("シートを購入として記録できません。 データ A に、入力ミスがあります。"));
    // Only draw 1 is in the history, so draw 2 is the last that can be recorded.
    QCOMPARE(
            model.record(sheet, 3, 1),
            QStringLiteral(
                    "第3回は記録できません。記録できるのは第1回～第2回 (履歴の次の回まで) です。"));
    // The refusals come back as the return value of record, and the model shows no box for them.
    QCOMPARE(fake.boxes.size(), 0);
}

void TestPurchaseModel::historyNotReadHoldsNoDraw()
{
    WorkDir dir; // no history file
    FakePlatform fake;
    SevenHistory history(dir.path());
    PurchaseModel model(fake, history);
    model.reload();
    // A history that could not be read counts as one with no draws, so tickets can be bought for
    // draw 1 and wait for it.
    QCOMPARE(model.view().nextDraw, 1);
    QCOMPARE(model.view().report.game, &kGame7of37);
    QCOMPARE(model.record({QStringLiteral(" 1, 2, 3, 4, 5, 6, 7")}, 1, 1),
             QStringLiteral("第1回に 1 組 1 口を記録しました。"));
    QCOMPARE(model.view().report.waitingTickets, 1);
    QCOMPARE(model.view().lineResults, QStringList{QStringLiteral("抽選前")});
}

QTEST_GUILESS_MAIN(TestPurchaseModel)
#include "tst_purchasemodel.moc"
