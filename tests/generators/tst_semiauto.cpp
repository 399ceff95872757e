// Semi-automatic generation: the fixed-number input, its check and the ten
// combinations that hold the fixed numbers.
#include "generatortest.h"

#include "generators/makers.h"
#include "generators/texts/generatortexts.h"

#include <QtTest>

using namespace kz;

class TestSemiAuto : public QObject
{
    Q_OBJECT

private slots:
    void fixedNumbers_data();
    void fixedNumbers();
    void prompt();
    void endsSilently_data();
    void endsSilently();
    void refused_data();
    void refused();
    void tenCombinations_data();
    void tenCombinations();
    void fiveFixedNumbers();
};

void TestSemiAuto::fixedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("fixed");
    QTest::newRow("the default") << " 7,17" << true << QList<int>{7, 17};
    QTest::newRow("comma at the end") << "13, 1,22," << true << QList<int>{13, 1, 22};
    QTest::newRow("three numbers") << "13, 1,22" << true << QList<int>{13, 1, 22};
    QTest::newRow("one number") << "13" << true << QList<int>{13};
    QTest::newRow("five numbers, 15 characters")
            << "13, 1,22,30,41," << true << QList<int>{13, 1, 22, 30, 41};
    QTest::newRow("no comma: only the first is fixed") << " 5 17" << true << QList<int>{5};
    QTest::newRow("a repeat beyond the fixed ones") << " 5  5" << true << QList<int>{5};
    QTest::newRow("plus sign") << "+5,17" << true << QList<int>{5, 17};
    QTest::newRow("13,1,22: a one-character field") << "13,1,22" << false << QList<int>{};
    QTest::newRow("5,17") << "5,17" << false << QList<int>{};
    QTest::newRow("44") << "44" << false << QList<int>{};
    QTest::newRow("0") << " 0" << false << QList<int>{};
    QTest::newRow("single digit") << "7" << false << QList<int>{};
    QTest::newRow("letters") << "ab,12" << false << QList<int>{};
    QTest::newRow("a number fixed twice") << "13,13" << false << QList<int>{};
    QTest::newRow("a number fixed twice among others") << " 3,12, 3" << false << QList<int>{};
    QTest::newRow("six numbers") << "10,20,30,40,43,12" << false << QList<int>{};
}

void TestSemiAuto::fixedNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, fixed);
    const std::optional<QList<int>> got = kz::fixedNumbers(text, kGame6of43);
    QCOMPARE(bool(got), accepted);
    if (got)
        QCOMPARE(*got, fixed);
}

void TestSemiAuto::prompt()
{
    GeneratorBench b(rules::randomDraws(20, 1));
    b.form.MnuSemiatmk_Click();
    QCOMPARE(b.fake.inputs.size(), 1);
    QCOMPARE(b.fake.inputs[0].title, QStringLiteral("固定数字入力"));
    QCOMPARE(b.fake.inputs[0].defaultText, QStringLiteral(" 7,17"));
    QCOMPARE(b.fake.inputs[0].prompt,
             QStringLiteral("例のように、固定数字を入力して下さい。\rただし、9以下の入力は、\r"
                            "　　　半角ｽﾍﾟｰｽ＋9以下の数字\rとなりますので、注意して下さい。\r"
                            "　<例1>  13, 1,22\r　<例2>  27, 7, 3"));
}

void TestSemiAuto::endsSilently_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << QString();
    QTest::newRow("16 characters") << "13, 1,22,30,41,5";
    QTest::newRow("20 characters") << " 1, 2, 3, 4, 5, 6, 7";
}

void TestSemiAuto::endsSilently()
{
    QFETCH(QString, answer);
    GeneratorBench b(rules::randomDraws(20, 1));
    b.fake.inputAnswers << answer;
    b.form.MnuSemiatmk_Click();
    QVERIFY(b.fake.boxes.isEmpty());
    QVERIFY(!b.form.Label2.visible);
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
}

void TestSemiAuto::refused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("13,1,22") << "13,1,22";
    QTest::newRow("5,17") << "5,17";
    QTest::newRow("44") << "44";
    QTest::newRow("7") << "7";
    QTest::newRow("13,13") << "13,13";
}

void TestSemiAuto::refused()
{
    QFETCH(QString, answer);
    GeneratorBench b(rules::randomDraws(20, 1));
    b.form.Label2.toolTip = QStringLiteral("当選回数を確認しましょう");
    b.fake.inputAnswers << answer;
    b.form.MnuSemiatmk_Click();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].text, QStringLiteral("入力ミスです。"));
    QCOMPARE(b.fake.boxes[0].style, 0);
    QCOMPARE(b.form.Label2.caption, QStringLiteral("Try again !"));
    QCOMPARE(b.form.Label2.toolTip, QString());
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
    // The maker itself only refuses: no box, no rows.
    const GenOutcome refused =
            makeSemiAutoTen(GenInput{b.form.tdata, b.form.searchLimits, b.rnd}, answer);
    QCOMPARE(refused.kind, GenOutcome::InputRefused);
    QVERIFY(refused.rows.isEmpty());
    QCOMPARE(b.fake.boxes.size(), 1);
}

void TestSemiAuto::tenCombinations_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("fixed");
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1, 2, 3, 4, 5}) {
        QTest::addRow("default, seed %llu", seed) << " 7,17" << QList<int>{7, 17} << seed;
        QTest::addRow("13, 1,22, seed %llu", seed) << "13, 1,22," << QList<int>{13, 1, 22} << seed;
        QTest::addRow("43, seed %llu", seed) << "43" << QList<int>{43} << seed;
        QTest::addRow("no comma, seed %llu", seed) << " 5 17" << QList<int>{5} << seed;
    }
}

void TestSemiAuto::tenCombinations()
{
    QFETCH(QString, answer);
    QFETCH(QList<int>, fixed);
    QFETCH(quint64, seed);
    GeneratorBench b(rules::randomDraws(30, 2), seed);
    b.fake.inputAnswers << answer;
    b.form.MnuSemiatmk_Click();
    QCOMPARE(rules::checkSheet(b.form), QString());
    const QStringList rows = rules::rowsOf(b.form);
    QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 10);
    for (const QString &row : rows) {
        const QList<int> n = rules::numbersOf(row);
        for (int v : fixed)
            QVERIFY2(n.contains(v), qPrintable(row));
    }
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QCOMPARE(b.form.Label2.toolTip, QStringLiteral("当選回数を確認しましょう"));
    QVERIFY(b.form.Label2.visible);
    // The semi-automatic maker leaves the mouse pointer alone.
    QCOMPARE(b.fake.busyCalls, 0);
}

void TestSemiAuto::fiveFixedNumbers()
{
    for (quint64 seed = 1; seed <= 20; ++seed) {
        GeneratorBench b(rules::randomDraws(5, 2), seed);
        QVERIFY(b.read());
        GenerateRequest request;
        request.generator = Generator::SemiAuto;
        request.fixed = QStringLiteral("27, 7, 3,40,12");
        const GenerateResult o = b.form.makeTen(request, false);
        QVERIFY(o.ok());
        const QStringList rows = rules::rowsOf(b.form);
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 10);
        QSet<int> free;
        for (const QString &row : rows) {
            QList<int> n = rules::numbersOf(row);
            for (int v : {27, 7, 3, 40, 12})
                QVERIFY(n.removeOne(v));
            QCOMPARE(n.size(), 1);
            free.insert(n[0]);
        }
        QCOMPARE(free.size(), 10);
    }
}

QTEST_GUILESS_MAIN(TestSemiAuto)
#include "tst_semiauto.moc"
