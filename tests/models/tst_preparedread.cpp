// A reading of the history prepared before a command stands in for the
// command's first reading only: once, for the same file, with the same
// messages a reading of its own would give.
#include "formfixture.h"
#include "models/form1.h"

#include <QtTest>

using namespace kz;

namespace {

// Four draws: the tests prepare over the first three and let the command read all four.
QStringList fourDraws()
{
    return {drawText({1, 2, 3, 4, 5, 6}, 7), drawText({2, 3, 4, 5, 6, 7}, 8),
            drawText({3, 4, 5, 6, 7, 8}, 9), drawText({4, 5, 6, 7, 8, 9}, 10)};
}

// A reading prepared over the first three draws, then the history made all
// four; with samePath false the reading says it is of another file.
PreparedRead preparedBeforeTheFourth(FormFixture &fx, bool samePath, PreparedRead::Extra extra,
                                     const std::optional<StartTable> &startTable = std::nullopt)
{
    const QStringList draws = fourDraws();
    fx.history(draws.mid(0, 3));
    PreparedRead read = PreparedRead::of(fx.form.historyPath(), extra, kGame6of43, startTable);
    if (!samePath)
        read.path = fx.dir.file(QStringLiteral("other.txt"));
    fx.history(draws);
    return read;
}

} // namespace

class TestPreparedRead : public QObject
{
    Q_OBJECT
private slots:
    void takenOnceForTheSameFile_data();
    void takenOnceForTheSameFile();
    void failedReadingSaysWhatAFreshOneSays_data();
    void failedReadingSaysWhatAFreshOneSays();
    void historyCheckTakesThePreparedLines();
    void chartGoesWithItsReading_data();
    void chartGoesWithItsReading();
    void winsGoWithTheirReading_data();
    void winsGoWithTheirReading();
    void replacedTableGoesWithTheReading();
};

void TestPreparedRead::takenOnceForTheSameFile_data()
{
    QTest::addColumn<bool>("samePath");
    QTest::addColumn<int>("firstMaxn");

    // Prepared over 3 draws; the file has 4 by the time the command reads.
    QTest::newRow("same file: the prepared reading") << true << 3;
    QTest::newRow("another file: a reading of its own") << false << 4;
}

void TestPreparedRead::takenOnceForTheSameFile()
{
    QFETCH(bool, samePath);
    QFETCH(int, firstMaxn);
    FormFixture fx;
    QVERIFY(fx.form.Form_Load());
    fx.form.prepared = preparedBeforeTheFourth(fx, samePath, PreparedRead::Extra::None);
    QVERIFY(fx.form.tdataread());
    QCOMPARE(fx.form.maxn(), firstMaxn);
    // The next reading reads the file as it is now.
    QVERIFY(fx.form.tdataread());
    QCOMPARE(fx.form.maxn(), 4);
}

void TestPreparedRead::failedReadingSaysWhatAFreshOneSays_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::newRow("no history") << QByteArray();
    QTest::newRow("empty history") << QByteArray("\0", 0);
}

void TestPreparedRead::failedReadingSaysWhatAFreshOneSays()
{
    QFETCH(QByteArray, bytes);
    QStringList boxes[2];
    for (int prepared = 0; prepared < 2; ++prepared) {
        FormFixture fx;
        QVERIFY(fx.form.Form_Load());
        fx.fake.boxes.clear();
        if (!bytes.isNull())
            QVERIFY(writeBytes(fx.form.historyPath(), bytes));
        if (prepared)
            fx.form.prepared =
                    PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::None, kGame6of43);
        QVERIFY(!fx.form.tdataread());
        // Each run has a folder of its own, which the texts name.
        boxes[prepared] = fx.fake.boxTexts().replaceInStrings(fx.dir.path(), QStringLiteral("DIR"));
    }
    QVERIFY(!boxes[0].isEmpty());
    QCOMPARE(boxes[1], boxes[0]);
}

void TestPreparedRead::historyCheckTakesThePreparedLines()
{
    FormFixture fx;
    QVERIFY(fx.form.Form_Load());
    // Prepared while line 2 was damaged; mended before the command ran.
    fx.history({drawText({1, 2, 3, 4, 5, 6}, 7), QStringLiteral(" 2, 3, 4, 5, 6, 7")});
    fx.form.prepared =
            PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::Lines, kGame6of43);
    fx.history({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({2, 3, 4, 5, 6, 7}, 8)});
    fx.fake.boxes.clear();
    fx.form.MnuHistoryCheck_Click();
    QVERIFY(fx.form.historyCheck.last.done);
    QCOMPARE(fx.form.historyCheck.last.findings.size(), 1);
    QCOMPARE(fx.form.historyCheck.last.findings[0].draw, 2);
    // Without a prepared reading the mended file is clean.
    fx.form.prepared.reset();
    fx.form.MnuHistoryCheck_Click();
    QVERIFY(fx.form.historyCheck.last.findings.isEmpty());
}

void TestPreparedRead::chartGoesWithItsReading_data()
{
    QTest::addColumn<bool>("samePath");
    QTest::addColumn<int>("chartMaxn");
    QTest::newRow("the prepared reading: its chart") << true << 3;
    // A reading of its own: the chart is counted from that, never taken from
    // another file's reading.
    QTest::newRow("another file: counted anew") << false << 4;
}

void TestPreparedRead::chartGoesWithItsReading()
{
    QFETCH(bool, samePath);
    QFETCH(int, chartMaxn);
    FormFixture fx;
    QVERIFY(fx.form.Form_Load());
    PreparedRead read = preparedBeforeTheFourth(fx, samePath, PreparedRead::Extra::Chart);
    QVERIFY(read.chart);
    fx.form.prepared = std::move(read);
    fx.form.MnuNumberChart_Click();
    QVERIFY(fx.form.numberChart.last.done);
    QCOMPARE(fx.form.numberChart.last.maxn, chartMaxn);
    QCOMPARE(fx.form.numberChart.last.maxn, fx.form.maxn());
}

void TestPreparedRead::winsGoWithTheirReading_data()
{
    QTest::addColumn<bool>("samePath");
    QTest::addColumn<bool>("startsFilled"); // the run's start-number table
    QTest::addColumn<int>("winsMaxn");
    QTest::newRow("the prepared reading: its distribution") << true << false << 3;
    QTest::newRow("the prepared reading, the run's start numbers") << true << true << 3;
    QTest::newRow("another file: counted anew") << false << true << 4;
}

void TestPreparedRead::winsGoWithTheirReading()
{
    QFETCH(bool, samePath);
    QFETCH(bool, startsFilled);
    QFETCH(int, winsMaxn);
    FormFixture fx;
    QVERIFY(fx.form.Form_Load());
    // Weak random's start numbers: those of the run's table where it is
    // filled, else the history's own (1, 2 and 3 first: each opened a draw).
    std::vector<int> weak;
    if (startsFilled) {
        for (int e = 1; e <= 43; ++e)
            fx.form.freqtab2.number[e] = 44 - e;
        fx.form.sttoukei = 1;
        weak = {43, 42, 41, 40, 39, 38, 37, 36, 35, 34};
    }
    PreparedRead read = preparedBeforeTheFourth(fx, samePath, PreparedRead::Extra::Wins,
                                                fx.form.winStartTable());
    QVERIFY(read.wins);
    fx.form.prepared = std::move(read);
    fx.form.MnuWinDistribution_Click();
    const WinDistribution &d = fx.form.winDistribution.last;
    QVERIFY(d.done);
    QCOMPARE(d.maxn, winsMaxn);
    QCOMPARE(d.maxn, fx.form.maxn());
    if (startsFilled)
        QCOMPARE(d.weakStarts, weak);
    else
        QCOMPARE(std::vector<int>(d.weakStarts.begin(), d.weakStarts.begin() + 3),
                 (std::vector<int>{1, 2, 3}));
    // Every combination counted once, by its win count, over the history read.
    QCOMPARE(d.total(d.rows, false), std::uint64_t(6096454));
    std::uint64_t wins = 0;
    for (const WinDistribution::Row &r : d.rows)
        wins += std::uint64_t(r.wins) * r.combinations;
    QCOMPARE(wins, std::uint64_t(165613) * std::uint64_t(winsMaxn));
}

void TestPreparedRead::replacedTableGoesWithTheReading()
{
    // The draw table a prepared reading replaces is handed to the reading, so
    // that the window can free it off its own thread; the model keeps the new one.
    FormFixture fx;
    QVERIFY(fx.form.Form_Load());
    fx.history(fourDraws().mid(0, 2));
    QVERIFY(fx.form.tdataread());
    fx.history(fourDraws().mid(0, 3));
    fx.form.prepared =
            PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::None, kGame6of43);
    QVERIFY(fx.form.tdataread());
    QCOMPARE(fx.form.maxn(), 3);
    QVERIFY(fx.form.prepared->replaced);
    QCOMPARE(fx.form.prepared->replaced->maxn(), 2);
    // A failed reading replaces nothing: the last good table stays.
    QVERIFY(writeBytes(fx.form.historyPath(), QByteArray("\0", 0)));
    fx.form.prepared =
            PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::None, kGame6of43);
    QVERIFY(!fx.form.tdataread());
    QCOMPARE(fx.form.maxn(), 3);
    QVERIFY(!fx.form.prepared->replaced);
}

QTEST_GUILESS_MAIN(TestPreparedRead)
#include "tst_preparedread.moc"
