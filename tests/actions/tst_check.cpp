// The actions of the check and of the history's figures: the results CSV of a
// combination file in both orders, the refusals before any check, the best 25
// and the history check, against golden files.
#include "actions/best25.h"
#include "actions/check.h"
#include "actions/historycheck.h"
#include "actions/sheetfile.h"
#include "check/resultsfile.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kz;

namespace {

// A data folder holding the damaged history fixture as atarigrp.txt.
bool damagedFolder(const QTemporaryDir &dir)
{
    return dir.isValid() &&
           writeBytes(historyFilePath(dir.path(), kGame6of43),
                      readBytes(fixturePath(QStringLiteral("generators/damaged_history.txt"))));
}

QByteArray linesOf(const QString &text)
{
    return text.toUtf8();
}

} // namespace

class TestCheckActions : public QObject
{
    Q_OBJECT
private slots:
    void resultsAreTheGoldenCsv_data();
    void resultsAreTheGoldenCsv();
    void refusals_data();
    void refusals();
    void summaryCountsTheWins();
    void best25IsTheGoldenList();
    void historyCheckFindsTheGoldenLines();
    void cleanHistorySaysSo();
};

void TestCheckActions::resultsAreTheGoldenCsv_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QString>("golden");
    QTest::newRow("draw order") << false << QStringLiteral("results/mine_results.csv");
    QTest::newRow("reversed") << true << QStringLiteral("results/mine_results_reversed.csv");
}

void TestCheckActions::resultsAreTheGoldenCsv()
{
    QFETCH(bool, reversed);
    QFETCH(QString, golden);
    QTemporaryDir dir;
    QVERIFY(damagedFolder(dir));
    const SheetCheck checked =
            checkSheetFile(dir.path(), fixturePath(QStringLiteral("sheets/mine.txt")), kGame6of43);
    QVERIFY(checked.messages.isEmpty());
    QVERIFY(checked.run.has_value());
    const CheckRun run = reversed ? reversedRun(*checked.run) : *checked.run;
    const QStringList rows(run.combinations.begin(), run.combinations.end());
    QCOMPARE(resultsCsvBytes(runResultText(rows, run)), readBytes(dataPath(golden)));
}

void TestCheckActions::refusals_data()
{
    QTest::addColumn<QByteArray>("sheet"); // the combination file's bytes
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("message"); // the first message
    QTest::newRow("no rows") << QByteArray("\r\n\r\n") << true
                             << QStringLiteral("組合せデータがありません。");
    QTest::newRow("faulty row C") << QByteArray(" 1, 2, 3, 4, 5, 6\r\n\r\n1,2,3,4,5,6\r\n") << true
                                  << QStringLiteral(" データ C に、入力ミスがあります。");
    QTest::newRow("no history") << QByteArray(" 1, 2, 3, 4, 5, 6\r\n") << false
                                << historyPlacingMessage(kGame6of43);
}

void TestCheckActions::refusals()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, history);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (history)
        QVERIFY(damagedFolder(dir));
    const QString file = QDir(dir.path()).filePath(QStringLiteral("mine.txt"));
    QVERIFY(writeBytes(file, sheet));
    const SheetCheck checked = checkSheetFile(dir.path(), file, kGame6of43);
    QVERIFY(!checked.run);
    QCOMPARE(checked.messages.value(0), message);
}

void TestCheckActions::summaryCountsTheWins()
{
    QTemporaryDir dir;
    QVERIFY(damagedFolder(dir));
    const SheetCheck checked =
            checkSheetFile(dir.path(), fixturePath(QStringLiteral("sheets/mine.txt")), kGame6of43);
    QVERIFY(checked.run.has_value());
    const CheckSummary s = summarizeCheck(*checked.run);
    // Row F of the golden results: 36=1, 60=3, 68=2, 74=5.
    QCOMPARE(s.rows[5].tier, (std::array<int, kMaxTiers>{1, 1, 1, 0, 1}));
    QCOMPARE(s.rows[1].total(), 0);
    QCOMPARE(s.filledRows, 4);
    QCOMPARE(s.sheet.total(), 14);
}

void TestCheckActions::best25IsTheGoldenList()
{
    const DrawHistory history =
            readHistoryFile(fixturePath(QStringLiteral("generators/damaged_history.txt")),
                            kGame6of43)
                    .history;
    QString text;
    for (const NumberCount &n : best25(history, 1))
        text += QString::number(n.number) + QLatin1Char('\t') + QString::number(n.count) +
                QLatin1Char('\n');
    QCOMPARE(linesOf(text), readBytes(dataPath(QStringLiteral("stats/best25_latest20.txt"))));
}

void TestCheckActions::historyCheckFindsTheGoldenLines()
{
    QTemporaryDir dir;
    QVERIFY(damagedFolder(dir));
    const HistoryCheckRun checked = checkHistoryOf(dir.path(), kGame6of43, Figures::Plain);
    QVERIFY(checked.load.ok());
    QVERIFY(checked.check.done);
    QVERIFY(checked.notice.isEmpty());
    QString text;
    for (const LintFinding &f : checked.check.findings)
        text += QString::number(f.draw) + QLatin1Char('\t') + f.problem + QLatin1Char('\t') +
                shownLine(f.line) + QLatin1Char('\n');
    QCOMPARE(linesOf(text), readBytes(dataPath(QStringLiteral("history/lint_damaged.txt"))));
}

void TestCheckActions::cleanHistorySaysSo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(historyFilePath(dir.path(), kGame6of43),
                       historyBytes({drawText({1, 5, 9, 20, 33, 41}, 7)})));
    const HistoryCheckRun checked = checkHistoryOf(dir.path(), kGame6of43, Figures::Plain);
    QVERIFY(checked.check.done);
    QVERIFY(checked.check.findings.isEmpty());
    QCOMPARE(checked.notice, cleanHistoryMessage(1, Figures::Plain));
    QVERIFY(!checked.warning);

    QVERIFY(QFile::remove(historyFilePath(dir.path(), kGame6of43)));
    const HistoryCheckRun missing = checkHistoryOf(dir.path(), kGame6of43, Figures::Plain);
    QVERIFY(!missing.check.done);
    QCOMPARE(missing.load.messages, QStringList{historyPlacingMessage(kGame6of43)});
}

QTEST_GUILESS_MAIN(TestCheckActions)
#include "tst_check.moc"
