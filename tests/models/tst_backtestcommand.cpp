#include "formfixture.h"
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
    FormFixture fx;
    fx.history({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({8, 9, 10, 11, 12, 13}, 14)});
    setSheet(fx.form, rows);
    BacktestChoice choice;
    choice.from = 2;
    choice.prizesPath = QStringLiteral("p.csv");
    const BacktestStart start = fx.form.backtestStart(choice);
    QCOMPARE(start.refusal, refusal);
    QCOMPARE(start.ok(), refusal.isEmpty());
    QCOMPARE(start.history.maxn(), 2);
    QCOMPARE(start.request.sheet, tenRows(rows));
    QVERIFY(!start.request.generator);
    QCOMPARE(start.request.from, 2);
    QCOMPARE(start.request.prizesPath, QStringLiteral("p.csv"));
    QCOMPARE(fx.fake.boxes.size(), 0);
}

void TestBacktestCommand::startWithAGeneratorLeavesTheSheet()
{
    FormFixture fx;
    fx.history({drawText({1, 2, 3, 4, 5, 6}, 7)});
    BacktestChoice choice;
    GenerateRequest request;
    request.generator = Generator::Weak2;
    request.limits = QStringLiteral("1,4");
    choice.generator = request;
    choice.seed = 77;
    const BacktestStart start = fx.form.backtestStart(choice);
    QVERIFY(start.ok());
    QVERIFY(start.request.generator);
    QCOMPARE(start.request.generator->generator, Generator::Weak2);
    QCOMPARE(start.request.generator->limits, QStringLiteral("1,4"));
    QCOMPARE(start.request.seed, quint64(77));
    QVERIFY(start.request.sheet.isEmpty());
}

void TestBacktestCommand::unreadableHistoryIsSaidByItsBoxes()
{
    FormFixture fx; // no atarigrp.txt
    setSheet(fx.form, strs({" 1, 2, 3, 4, 5, 6"}));
    const BacktestStart start = fx.form.backtestStart(BacktestChoice{});
    QVERIFY(!start.ok());
    QCOMPARE(start.refusal, QString());
    QCOMPARE(fx.fake.boxes.size(), 1);
    QVERIFY(fx.fake.boxes[0].text.contains(QStringLiteral("atarigrp.txt")));
}

void TestBacktestCommand::prizesAreChosenInTheDataFolder()
{
    FormFixture fx;
    fx.form.datadir = QStringLiteral("/data/folder");
    fx.fake.openAnswers << std::optional<QString>(QStringLiteral("/data/folder/loto.csv"))
                        << std::nullopt;
    QCOMPARE(fx.form.chooseBacktestPrizes(),
             std::optional<QString>(QStringLiteral("/data/folder/loto.csv")));
    QCOMPARE(fx.form.chooseBacktestPrizes(), std::optional<QString>());
    QCOMPARE(fx.fake.openDialogs.size(), 2);
    QCOMPARE(fx.fake.openDialogs[0].initDir, QStringLiteral("/data/folder"));
    QCOMPARE(fx.fake.openDialogs[0].filters.value(0), QStringLiteral("CSV (*.csv)"));
}

QTEST_GUILESS_MAIN(TestBacktestCommand)
#include "tst_backtestcommand.moc"
