#include "backtest/exactamount.h"
#include "backtest/prizetable.h"
#include "backtestfixture.h"
#include "backtestref.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QtTest>

#include <limits>

using namespace kz;

namespace {

PrizeTable prizesOf(const QByteArray &csv, const DrawHistory &history)
{
    return prizeTableOf(parseResultsCsv(csv, kGame6of43, PrizeColumns::Read), history);
}

const QByteArray kHeading = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                            "1等賞金,2等賞金,3等賞金,4等賞金,5等賞金\n";

} // namespace

class TestPrizeTable : public QObject
{
    Q_OBJECT
private slots:
    void exactAmountsRoundHalfUp_data();
    void exactAmountsRoundHalfUp();
    void exactAmountsStayInRange_data();
    void exactAmountsStayInRange();
    void moneyPastTheRangeIsRefused_data();
    void moneyPastTheRangeIsRefused();
    void moneyAgreesWithPlainCount_data();
    void moneyAgreesWithPlainCount();
    void listsWhatCountsZero();
    void refusesWrongFiles_data();
    void refusesWrongFiles();
};

void TestPrizeTable::exactAmountsRoundHalfUp_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("factor");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << qint64(6096454) << qint64(1) << qint64(1) << 6
                             << "0.000000";
    QTest::newRow("one in all") << qint64(1) << qint64(6096454) << qint64(1) << qint64(1) << 6
                                << "0.000000";
    QTest::newRow("four in all") << qint64(4) << qint64(6096454) << qint64(1) << qint64(1) << 6
                                 << "0.000001";
    QTest::newRow("tier 5 of 2,000 tickets") << qint64(2000 * 155400) << qint64(6096454)
                                             << qint64(1) << qint64(1) << 6 << "50.980455";
    QTest::newRow("half rounds up")
            << qint64(1) << qint64(8) << qint64(1) << qint64(1) << 2 << "0.13";
    QTest::newRow("carry into the whole")
            << qint64(19999) << qint64(20000) << qint64(1) << qint64(1) << 2 << "1.00";
    QTest::newRow("whole only") << qint64(7) << qint64(2) << qint64(1) << qint64(1) << 0 << "4";
    // 3.5 yen of 200 yen is 1.75 %.
    QTest::newRow("percent of a cost")
            << qint64(7) << qint64(2) << qint64(100) << qint64(200) << 2 << "1.75";
    // 1/3 of 7 is 2.333...
    QTest::newRow("scaled fraction")
            << qint64(7) << qint64(1) << qint64(1) << qint64(3) << 4 << "2.3333";
    QTest::newRow("scaled with rest")
            << qint64(5) << qint64(3) << qint64(3) << qint64(5) << 6 << "1.000000";
}

void TestPrizeTable::exactAmountsRoundHalfUp()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, factor);
    QFETCH(qint64, divisor);
    QFETCH(int, places);
    QFETCH(QString, text);
    const std::optional<ExactAmount> scaled =
            ExactAmount(numerator, denominator).scaled(factor, divisor);
    QVERIFY(scaled);
    const ExactAmount amount = *scaled;
    QCOMPARE(amount.decimals(places), text);
    QVERIFY(amount.rest() >= 0 && amount.rest() < amount.denominator());
    // Added a piece at a time, the amount is the same.
    ExactAmount summed(0, denominator);
    for (qint64 k = 0; k < numerator; k += 3)
        QVERIFY(summed.add(qMin<qint64>(3, numerator - k)));
    QCOMPARE(summed.scaled(factor, divisor)->decimals(places), text);
}

void TestPrizeTable::exactAmountsStayInRange_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QList<qint64>>("adds");
    QTest::addColumn<int>("addsTaken"); // the adds that go in before one is refused
    QTest::addColumn<QString>("sum");   // with two decimals
    QTest::addColumn<qint64>("factor");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<QString>("scaled");                        // empty: the product cannot be held
    constexpr qint64 most = std::numeric_limits<qint64>::max(); // 9223372036854775807
    QTest::newRow("up to the largest whole")
            << most - 1 << qint64(1) << QList<qint64>{1, 1} << 1 << "9223372036854775807.00"
            << qint64(1) << qint64(1) << "9223372036854775807.00";
    QTest::newRow("halves up to the largest whole and a half")
            << most << qint64(2) << QList<qint64>{most, 1, 1} << 2 << "9223372036854775807.50"
            << qint64(1) << qint64(1) << "9223372036854775807.50";
    // 99,999,999,999 yen won a million times, as a percentage of 2,000 yen:
    // the whole times 100 is past the range, the percentage is not.
    QTest::newRow("percent of a sum past a hundredth of the range")
            << qint64(99999999999000000) << qint64(1) << QList<qint64>{} << 0
            << "99999999999000000.00" << qint64(100) << qint64(2000) << "4999999999950000.00";
    QTest::newRow("twice the largest")
            << most << qint64(1) << QList<qint64>{} << 0 << "9223372036854775807.00" << qint64(2)
            << qint64(1) << QString();
    QTest::newRow("a denominator past the range")
            << qint64(1) << qint64(6096454) << QList<qint64>{} << 0 << "0.00" << qint64(100)
            << qint64(2000000000000) << QString();
    // A thousand times the largest in thousandths is the largest; 999 more
    // thousandths round up past it.
    QList<qint64> thousand(1000, most);
    thousand << 999 << 1;
    QTest::newRow("rounding carries past the largest")
            << qint64(0) << qint64(1000) << thousand << 1001 << "9223372036854775808.00"
            << qint64(1) << qint64(2) << "4611686018427387904.00"; // 4611686018427387903.9995
}

void TestPrizeTable::exactAmountsStayInRange()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QList<qint64>, adds);
    QFETCH(int, addsTaken);
    QFETCH(QString, sum);
    QFETCH(qint64, factor);
    QFETCH(qint64, divisor);
    QFETCH(QString, scaled);
    ExactAmount amount(numerator, denominator);
    int taken = 0;
    for (const qint64 add : adds) {
        const ExactAmount before = amount;
        if (!amount.add(add)) {
            // A refused add leaves the amount as it was.
            QCOMPARE(amount.whole(), before.whole());
            QCOMPARE(amount.rest(), before.rest());
            break;
        }
        ++taken;
    }
    QCOMPARE(taken, addsTaken);
    QCOMPARE(amount.decimals(2), sum);
    const std::optional<ExactAmount> product = amount.scaled(factor, divisor);
    QCOMPARE(product ? product->decimals(2) : QString(), scaled);
}

void TestPrizeTable::moneyAgreesWithPlainCount_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("from");
    QTest::newRow("開催回 shift-jis, from 11") << "backtest/prizes_kaisai_sjis.csv" << 11;
    QTest::newRow("抽せん回 utf-8, from 11") << "backtest/prizes_chusen_utf8.csv" << 11;
    QTest::newRow("開催回 shift-jis, from 1") << "backtest/prizes_kaisai_sjis.csv" << 1;
    QTest::newRow("抽せん回 utf-8, from 25") << "backtest/prizes_chusen_utf8.csv" << 25;
}

void TestPrizeTable::moneyAgreesWithPlainCount()
{
    QFETCH(QString, fixture);
    QFETCH(int, from);
    const QStringList historyLines = backtestHistoryLines();
    const DrawHistory history = DrawHistory::fromLines(historyLines, kGame6of43);
    const QStringList sheet = backtestSheet();
    const PrizeTable prizes = prizesOf(readBytes(fixturePath(fixture)), history);
    QCOMPARE(prizes.problems, QStringList());
    QCOMPARE(prizes.draws.size(), 30);

    const WalkForward walk =
            walkForward(history, from, [&](const DrawHistory &, int) { return sheet; });
    const MoneyFigures money = moneyFigures(walk, prizes);
    const ref::Walk plain = ref::walk(
            historyLines, from, [&](int, const QStringList &) { return sheet; },
            ref::fixturePrizes());
    QCOMPARE(money.cost, plain.tickets * 200);
    QCOMPARE(money.won, qint64(plain.won));
    QCOMPARE(money.chance.decimals(2), ref::fixed(plain.chance, 2));
    QCOMPARE(money.returnPercent.decimals(2),
             ref::fixed(100.0L * plain.won / (plain.tickets * 200), 2));
    QCOMPARE(money.chanceReturnPercent.decimals(2),
             ref::fixed(100.0L * plain.chance / (plain.tickets * 200), 2));
    QCOMPARE(money.missingDraws, QList<int>());
    // The sheet's six-hit of draw 15 is in what it won.
    if (from <= 15)
        QVERIFY(money.won >= 310000000);
}

void TestPrizeTable::moneyPastTheRangeIsRefused_data()
{
    // Draws played with the prize 99,999,999,999 yen in every tier: the rows
    // played and the wins of tier 1 and tier 5 in each.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("firstWins");
    QTest::addColumn<QList<int>>("fifthWins");
    QTest::addColumn<QStringList>("figures"); // won, chance, return, chancereturn
    QTest::addColumn<QString>("refusal");
    // 10 rows * (1 + 6 + 216 + 9,990 + 155,400) ways * 99,999,999,999 yen /
    // 6,096,454 is 27,165,463,726.68 yen.
    QTest::newRow("a million wins of the largest prize")
            << QList<int>{10} << QList<int>{0} << QList<int>{1000000}
            << strs({"99999999999000000", "27165463726.68", "4999999999950000.00", "1358273186.33"})
            << QString();
    QTest::newRow("a sum of two draws past the range")
            << QList<int>{10, 10} << QList<int>{50000000, 50000000} << QList<int>{0, 0}
            << QStringList()
            << "3行目: 第2回の1等賞金で、金額が計算できる範囲 "
               "(9223372036854775807 円まで) を超えます。";
    QTest::newRow("one tier's wins past the range")
            << QList<int>{10} << QList<int>{100000000} << QList<int>{0} << QStringList()
            << "2行目: 第1回の1等賞金で、金額が計算できる範囲 (9223372036854775807 円まで) "
               "を超えます。";
    // 600 rows * 155,400 ways * 99,999,999,999 yen is past the range.
    QTest::newRow("the chance of many rows past the range")
            << QList<int>{600} << QList<int>{0} << QList<int>{0} << QStringList()
            << "2行目: 第1回の5等賞金で、金額が計算できる範囲 (9223372036854775807 円まで) "
               "を超えます。";
}

void TestPrizeTable::moneyPastTheRangeIsRefused()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, firstWins);
    QFETCH(QList<int>, fifthWins);
    QFETCH(QStringList, figures);
    QFETCH(QString, refusal);
    WalkForward walk;
    PrizeTable prizes;
    for (int k = 0; k < rows.size(); ++k) {
        PlayedDraw played;
        played.draw = k + 1;
        played.rows = QStringList(rows[k], QStringLiteral(" 1, 2, 3, 4, 5, 6"));
        played.wins.tier[0] = firstWins[k];
        played.wins.tier[4] = fifthWins[k];
        walk.played << played;
        DrawPrizes yen{};
        yen.fill(0);
        for (int t = 0; t < 5; ++t)
            yen[size_t(t)] = 99999999999;
        prizes.draws.insert(k + 1, yen);
        prizes.lines.insert(k + 1, k + 2);
    }
    const MoneyFigures money = moneyFigures(walk, prizes);
    QCOMPARE(money.refusal, refusal);
    QCOMPARE(money.ok(), refusal.isEmpty());
    if (money.ok())
        QCOMPARE((QStringList{QString::number(money.won), money.chance.decimals(2),
                              money.returnPercent.decimals(2),
                              money.chanceReturnPercent.decimals(2)}),
                 figures);
}

void TestPrizeTable::listsWhatCountsZero()
{
    const QStringList historyLines = backtestHistoryLines();
    const DrawHistory history = DrawHistory::fromLines(historyLines, kGame6of43);
    const QStringList sheet = backtestSheet();
    // Draws 11 to 20 of the file only: 21 to 30 are missing.
    QList<QByteArray> rows =
            readBytes(fixturePath(QStringLiteral("backtest/prizes_kaisai_sjis.csv"))).split('\n');
    const QByteArray cut = rows.mid(0, 21).join('\n') + '\n';
    const PrizeTable prizes = prizesOf(cut, history);
    QCOMPARE(prizes.problems, QStringList());
    const WalkForward walk =
            walkForward(history, 11, [&](const DrawHistory &, int) { return sheet; });
    const MoneyFigures money = moneyFigures(walk, prizes);
    QCOMPARE(money.missingDraws, (QList<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    // Tier 1 shows 該当なし in these of draws 11 to 20; no other tier is 0 there.
    QCOMPARE(money.zeroPrizeDraws[0], (QList<int>{12, 13, 16, 19}));
    for (int t = 1; t < 5; ++t)
        QCOMPARE(money.zeroPrizeDraws[size_t(t)], QList<int>());
    const ref::Walk plain = ref::walk(
            historyLines, 11, [&](int, const QStringList &) { return sheet; },
            ref::fixturePrizes(20));
    QCOMPARE(plain.missing, money.missingDraws);
    QCOMPARE(money.won, qint64(plain.won));
    QCOMPARE(money.chance.decimals(2), ref::fixed(plain.chance, 2));
    QCOMPARE(money.cost, 20 * 7 * 200); // the missing draws are still paid for
}

void TestPrizeTable::refusesWrongFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("problems");
    // Draw 1 of the fixture history is " 2, 9,12,16,29,40, 8".
    QTest::newRow("no prize columns")
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\n"
                          "1,2,9,12,16,29,40,8\n")
            << strs({"1行目: 見出し「1等賞金」の列がありません",
                     "1行目: 見出し「2等賞金」の列がありません",
                     "1行目: 見出し「3等賞金」の列がありません",
                     "1行目: 見出し「4等賞金」の列がありません",
                     "1行目: 見出し「5等賞金」の列がありません"});
    QTest::newRow("a prize that is no amount")
            << kHeading + "1,2,9,12,16,29,40,8,0,1,2,3,abc\n"
            << strs({"2行目: 5等賞金「abc」が金額の形ではありません（105,250,000、0 または "
                     "該当なし）"});
    QTest::newRow("a negative prize")
            << kHeading + "1,2,9,12,16,29,40,8,0,1,2,-3,4\n"
            << strs({"2行目: 4等賞金「-3」が金額の形ではありません（105,250,000、0 または "
                     "該当なし）"});
    QTest::newRow("a stray separator")
            << kHeading + "1,2,9,12,16,29,40,8,\",100\",1,2,3,4\n"
            << strs({"2行目: 1等賞金「,100」が金額の形ではありません（105,250,000、0 または "
                     "該当なし）"});
    QTest::newRow("numbers other than the history's")
            << kHeading + "1,2,9,12,16,29,41,8,0,1,2,3,4\n"
            << strs({"2行目: 第1回の数字が atarigrp.txt と違います（ 2, 9,12,16,29,41, 8 と "
                     " 2, 9,12,16,29,40, 8）"});
    QTest::newRow("another bonus than the history's")
            << kHeading + "1,2,9,12,16,29,40,7,0,1,2,3,4\n"
            << strs({"2行目: 第1回の数字が atarigrp.txt と違います（ 2, 9,12,16,29,40, 7 と "
                     " 2, 9,12,16,29,40, 8）"});
    QTest::newRow("a draw twice with other prizes")
            << kHeading + "1,2,9,12,16,29,40,8,0,1,2,3,4\n1,2,9,12,16,29,40,8,0,1,2,3,5\n"
            << strs({"3行目: 第1回が 2 行目と違う数字または賞金でもう一度あります"});
}

void TestPrizeTable::refusesWrongFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, problems);
    const PrizeTable prizes =
            prizesOf(file, DrawHistory::fromLines(backtestHistoryLines(), kGame6of43));
    QCOMPARE(prizes.problems, problems);
    QVERIFY(prizes.draws.isEmpty());
}

QTEST_GUILESS_MAIN(TestPrizeTable)
#include "tst_prizetable.moc"
