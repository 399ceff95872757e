// A reading of the history prepared before a command stands in for the
// command's first reading only: once, for the same file, with the same
// messages a reading of its own would give.
#include "models/form1.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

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
    const QStringList draws{drawText({1, 2, 3, 4, 5, 6}, 7), drawText({2, 3, 4, 5, 6, 7}, 8),
                            drawText({3, 4, 5, 6, 7, 8}, 9), drawText({4, 5, 6, 7, 8, 9}, 10)};
    fx.history(draws.mid(0, 3));
    PreparedRead read = PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::None);
    if (!samePath)
        read.path = fx.dir.file(QStringLiteral("other.txt"));
    fx.history(draws);
    fx.form.prepared = std::move(read);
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
            fx.form.prepared = PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::None);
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
    fx.form.prepared = PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::Lines);
    fx.history({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({2, 3, 4, 5, 6, 7}, 8)});
    fx.fake.boxes.clear();
    fx.form.historyCheck.run();
    QVERIFY(fx.form.historyCheck.last.done);
    QCOMPARE(fx.form.historyCheck.last.findings.size(), 1);
    QCOMPARE(fx.form.historyCheck.last.findings[0].draw, 2);
    // Without a prepared reading the mended file is clean.
    fx.form.prepared.reset();
    fx.form.historyCheck.run();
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
    const QStringList draws{drawText({1, 2, 3, 4, 5, 6}, 7), drawText({2, 3, 4, 5, 6, 7}, 8),
                            drawText({3, 4, 5, 6, 7, 8}, 9), drawText({4, 5, 6, 7, 8, 9}, 10)};
    fx.history(draws.mid(0, 3));
    PreparedRead read = PreparedRead::of(fx.form.historyPath(), PreparedRead::Extra::Chart);
    QVERIFY(read.chart);
    if (!samePath)
        read.path = fx.dir.file(QStringLiteral("other.txt"));
    fx.history(draws);
    fx.form.prepared = std::move(read);
    fx.form.numberChart.run();
    QVERIFY(fx.form.numberChart.last.done);
    QCOMPARE(fx.form.numberChart.last.maxn, chartMaxn);
    QCOMPARE(fx.form.numberChart.last.maxn, fx.form.maxn());
}

QTEST_GUILESS_MAIN(TestPreparedRead)
#include "tst_preparedread.moc"
