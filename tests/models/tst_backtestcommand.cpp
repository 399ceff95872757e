#include "formfixture.h"
#include "modelfixture.h"
#include "models/backtestcommand.h"

#include <QtTest>

using namespace kz;

class TestBacktestCommand : public QObject
{
    Q_OBJECT
private slots:
    void startTakesTheSheetAsItStands_data();
    void startTakesTheSheetAsItStands();
    void startWithAGeneratorLeavesTheSheet();
    void unreadableHistoryIsSaidByItsBoxes();
    void prizesAreChosenInTheDataFolder();
    void keptPrizesCountWhenNoFileIsChosen_data();
    void keptPrizesCountWhenNoFileIsChosen();
};

void TestBacktestCommand::startTakesTheSheetAsItStands_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("two rows") << strs({" 1, 2, 3, 4, 5, 6", "", " 7, 8, 9,10,11,12"}) << QString();
    QTest::newRow("empty") << QStringList() << QStringLiteral("組合せデータがありません。");
    QTest::newRow("faulty C") << strs({" 1, 2, 3, 4, 5, 6", "", "7,8"})
                              << QStringLiteral(" データ C に、入力ミスがあります。");
}

void TestBacktestCommand::startTakesTheSheetAsItStands()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, refusal);
    ModelFixture fx;
    fx.writeHistory({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({8, 9, 10, 11, 12, 13}, 14)});
    BacktestChoice choice;
    choice.from = 2;
    choice.prizesPath = QStringLiteral("p.csv");
    SearchLimits limits;
    limits.comparisons = 12345;
    const BacktestStart start = backtestStart(fx.source, tenRows(rows), limits, choice);
    QCOMPARE(start.request.limits.comparisons, quint64(12345));
    QCOMPARE(fx.source.reads, 1);
    QCOMPARE(start.refusal, refusal);
    QCOMPARE(start.ok(), refusal.isEmpty());
    QCOMPARE(start.history.maxn(), 2);
    QCOMPARE(start.request.sheet, tenRows(rows));
    QVERIFY(!start.request.generator);
    QCOMPARE(start.request.from, 2);
    QCOMPARE(start.request.prizesPath, QStringLiteral("p.csv"));
    QCOMPARE(fx.fake.boxes.size(), 0);

    // The command of the main window's model takes its sheet as it stands.
    FormFixture form;
    form.history({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({8, 9, 10, 11, 12, 13}, 14)});
    setSheet(form.form, rows);
    const BacktestStart fromForm = form.form.backtestStart(choice);
    QCOMPARE(fromForm.refusal, refusal);
    QCOMPARE(fromForm.request.sheet, tenRows(rows));
    QCOMPARE(fromForm.history.maxn(), 2);
}

void TestBacktestCommand::startWithAGeneratorLeavesTheSheet()
{
    ModelFixture fx;
    fx.writeHistory({drawText({1, 2, 3, 4, 5, 6}, 7)});
    BacktestChoice choice;
    GenerateRequest request;
    request.generator = Generator::Weak2;
    request.limits = QStringLiteral("1,4");
    choice.generator = request;
    choice.seed = 77;
    const BacktestStart start =
            backtestStart(fx.source, tenRows({combo({1, 2, 3, 4, 5, 6})}), SearchLimits{}, choice);
    QVERIFY(start.ok());
    QVERIFY(start.request.generator);
    QCOMPARE(start.request.generator->generator, Generator::Weak2);
    QCOMPARE(start.request.generator->limits, QStringLiteral("1,4"));
    QCOMPARE(start.request.seed, quint64(77));
    QVERIFY(start.request.sheet.isEmpty());
}

void TestBacktestCommand::unreadableHistoryIsSaidByItsBoxes()
{
    ModelFixture fx; // no atarigrp.txt
    const BacktestStart start = backtestStart(fx.source, tenRows(strs({" 1, 2, 3, 4, 5, 6"})),
                                              SearchLimits{}, BacktestChoice{});
    QVERIFY(!start.ok());
    QCOMPARE(start.refusal, QString());
    QCOMPARE(fx.fake.boxes.size(), 1);
    QVERIFY(fx.fake.boxes[0].text.contains(QStringLiteral("atarigrp.txt")));
}

void TestBacktestCommand::prizesAreChosenInTheDataFolder()
{
    FakePlatform fake;
    fake.openAnswers << std::optional<QString>(QStringLiteral("/data/folder/loto.csv"))
                     << std::nullopt;
    QCOMPARE(chooseBacktestPrizes(fake, QStringLiteral("/data/folder")),
             std::optional<QString>(QStringLiteral("/data/folder/loto.csv")));
    QCOMPARE(chooseBacktestPrizes(fake, QStringLiteral("/data/folder")), std::optional<QString>());
    QCOMPARE(fake.openDialogs.size(), 2);
    QCOMPARE(fake.openDialogs[0].initDir, QStringLiteral("/data/folder"));
    QCOMPARE(fake.openDialogs[0].filters.value(0), QStringLiteral("CSV (*.csv)"));

    // The command of the main window's model starts in its data folder.
    FormFixture fx;
    fx.form.datadir = QStringLiteral("/data/folder");
    fx.fake.openAnswers << std::nullopt;
    QCOMPARE(fx.form.chooseBacktestPrizes(), std::optional<QString>());
    QCOMPARE(fx.fake.openDialogs.size(), 1);
    QCOMPARE(fx.fake.openDialogs[0].initDir, QStringLiteral("/data/folder"));
    QCOMPARE(fx.fake.openDialogs[0].filters.value(0), QStringLiteral("CSV (*.csv)"));
}

void TestBacktestCommand::keptPrizesCountWhenNoFileIsChosen_data()
{
    QTest::addColumn<bool>("kept"); // shokin.txt beside the history
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("used"); // "kept" for shokin.txt
    QTest::newRow("neither") << false << QString() << QString();
    QTest::newRow("kept only") << true << QString() << "kept";
    QTest::newRow("a file chosen") << true << "p.csv"
                                   << "p.csv";
}

void TestBacktestCommand::keptPrizesCountWhenNoFileIsChosen()
{
    QFETCH(bool, kept);
    QFETCH(QString, chosen);
    QFETCH(QString, used);
    ModelFixture fx;
    fx.writeHistory({drawText({1, 2, 3, 4, 5, 6}, 7)});
    const QString keptPath = fx.dir.file(QStringLiteral("shokin.txt"));
    if (kept)
        QVERIFY(writeBytes(keptPath, "x"));
    BacktestChoice choice;
    choice.from = 1;
    choice.prizesPath = chosen;
    const BacktestStart start =
            backtestStart(fx.source, tenRows({combo({1, 2, 3, 4, 5, 6})}), SearchLimits{}, choice);
    QCOMPARE(start.request.prizesPath, used == QLatin1String("kept") ? keptPath : used);
}

QTEST_GUILESS_MAIN(TestBacktestCommand)
#include "tst_backtestcommand.moc"
