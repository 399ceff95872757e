// Weak random 1 and 2: the k-th row opens with the k-th most frequent start
// number, its other numbers above it, with the history tests of strong random
// and at most two numbers shared between rows; start numbers that cannot work.
#include "generatortest.h"

#include "generators/makers.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kz;

namespace {

QString checkWeak(const GeneratorBench &b, const QList<int> &starts, int x, int y)
{
    if (QString e = rules::checkSheet(b.form); !e.isEmpty())
        return e;
    const QStringList rows = rules::rowsOf(b.form);
    if (QString e = rules::checkStarts(rows, starts); !e.isEmpty())
        return e;
    return rules::checkHistoryRules(rows, b.draws, x, y, true, 2);
}

QStringList repeated(const QString &draw, int times)
{
    return QStringList(times, draw);
}

} // namespace

class TestWeakRandom : public QObject
{
    Q_OBJECT

private slots:
    void weak1Rules_data();
    void weak1Rules();
    void weak2Rules_data();
    void weak2Rules();
    void threeDrawsUseZeroLimits();
    void countedStartNumbers();
    void onlyThreeStartNumbers();
    void start38();
    void startAbove38Reported();
    void startWithoutRecentHitsReported();
    void limitsNotMetNameTheStart();
};

void TestWeakRandom::weak1Rules_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<quint64>("seed");
    for (int draws : {5, 40, 150, 400})
        for (quint64 seed = 1; seed <= 6; ++seed)
            QTest::addRow("%d draws, seed %llu", draws, seed) << draws << seed;
}

void TestWeakRandom::weak1Rules()
{
    QFETCH(int, draws);
    QFETCH(quint64, seed);
    GeneratorBench b(rules::randomDraws(draws, seed * 17 + quint64(draws)), seed);
    b.form.mkjrnd1_Click();
    QCOMPARE(b.form.sttoukei, 1);
    const QList<int> starts = rules::startRanking(b.draws).mid(0, 10);
    QCOMPARE(checkWeak(b, starts, 0, draws / 5), QString());
    QVERIFY(b.fake.boxes.isEmpty());
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(b.fake.busyDepth, 0);
}

void TestWeakRandom::weak2Rules_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<quint64>("seed");
    for (quint64 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("300 draws, 3,8, seed %llu", seed) << 300 << "3,8" << 3 << 8 << seed;
        QTest::addRow("300 draws, 9,4, seed %llu", seed) << 300 << "9,4" << 4 << 9 << seed;
        QTest::addRow("100 draws, default, seed %llu", seed) << 100 << "0,7" << 0 << 7 << seed;
    }
}

void TestWeakRandom::weak2Rules()
{
    QFETCH(int, draws);
    QFETCH(QString, answer);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(quint64, seed);
    GeneratorBench b(rules::randomDraws(draws, seed + 500), seed);
    b.fake.inputAnswers << answer;
    b.form.mkjrnd2_Click();
    QVERIFY(b.fake.inputs[0].prompt.contains(QStringLiteral("0<x≦y≦")));
    QCOMPARE(checkWeak(b, rules::startRanking(b.draws).mid(0, 10), x, y), QString());
    QCOMPARE(b.form.Label2.fontSize, 11.0);
}

void TestWeakRandom::threeDrawsUseZeroLimits()
{
    // Weak random 1 rounds a fifth of the draws down: 0 and 0 for three draws.
    for (quint64 seed = 1; seed <= 10; ++seed) {
        GeneratorBench b(rules::randomDraws(3, seed), seed);
        b.form.mkjrnd1_Click();
        QCOMPARE(checkWeak(b, rules::startRanking(b.draws).mid(0, 10), 0, 0), QString());
    }
}

void TestWeakRandom::countedStartNumbers()
{
    QStringList draws;
    for (int i = 0; i < 4; ++i)
        draws << drawText({7, 9, 11, 13, 15, 17}, 1) << drawText({3, 9, 11, 13, 15, 17}, 1);
    draws << drawText({1, 9, 11, 13, 15, 17}, 2) << drawText({1, 8, 11, 13, 15, 17}, 2);
    GeneratorBench b(draws, 4);
    b.form.mkjrnd1_Click();
    QCOMPARE(checkWeak(b, {3, 7, 1, 2, 4, 5, 6, 8, 9, 10}, 0, 2), QString());
}

void TestWeakRandom::onlyThreeStartNumbers()
{
    QStringList draws;
    for (int s : {12, 5, 12, 30, 5, 12})
        draws << drawText({s, 31, 32, 33, 34, 35}, 1);
    GeneratorBench b(draws, 2);
    b.form.mkjrnd1_Click();
    QCOMPARE(checkWeak(b, {12, 5, 30, 1, 2, 3, 4, 6, 7, 8}, 0, 1), QString());
}

void TestWeakRandom::start38()
{
    GeneratorBench b(repeated(drawText({38, 39, 40, 41, 42, 43}, 1), 5));
    QVERIFY(b.read());
    GenContext ctx(b.rnd, b.form.tdata, b.form.searchLimits);
    for (int i = 0; i < 20; ++i) {
        const Candidate c = anchoredCandidate(kGame6of43, ctx.rnd, 38);
        QCOMPARE(c.text(), QStringLiteral("38,39,40,41,42,43"));
        QCOMPARE(ctx.measures.winCount(c), 5);
        QCOMPARE(ctx.measures.recentHits(c), 18);
    }
}

void TestWeakRandom::startAbove38Reported()
{
    // Lines out of order can make 40 a frequent start number.
    QStringList draws = rules::randomDraws(20, 3);
    for (int i = 0; i < 30; ++i)
        draws.insert(5, QStringLiteral("40, 1, 2, 3, 4, 5, 6"));
    GeneratorBench b(draws);
    b.form.mkjrnd1_Click();
    QCOMPARE(refusalFault(b), QString());
    QCOMPARE(b.fake.boxes.size(), 1);
    QVERIFY2(b.fake.boxes[0].text.contains(
                     QStringLiteral("スタート番号 40 で始まる組合せは作れません")),
             qPrintable(b.fake.boxes[0].text));
}

void TestWeakRandom::startWithoutRecentHitsReported()
{
    // 20 opens most draws, but the three most recent draws hold nothing above 6.
    QStringList draws = repeated(drawText({20, 21, 22, 23, 24, 25}, 1), 30);
    draws << repeated(drawText({1, 2, 3, 4, 5, 6}, 7), 3);
    GeneratorBench b(draws);
    b.fake.inputAnswers << QStringLiteral("0,3");
    b.form.mkjrnd2_Click();
    QCOMPARE(refusalFault(b), QString());
    const QString text = b.fake.boxes.last().text;
    QVERIFY2(text.contains(QStringLiteral("スタート番号 20 で始まる組合せは作れません")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("最近3回の当選番号との一致数が合計3個以上")));
}

void TestWeakRandom::limitsNotMetNameTheStart()
{
    GeneratorBench b(rules::randomDraws(2000, 8));
    b.fake.inputAnswers << QStringLiteral("0,7");
    b.form.mkjrnd2_Click();
    QCOMPARE(refusalFault(b), QString());
    const QString text = b.fake.boxes.last().text;
    QStringList ten;
    for (int s : rules::startRanking(b.draws).mid(0, 10))
        ten << QString::number(s);
    QVERIFY2(text.contains(QStringLiteral("スタート番号 ") + ten.join(QStringLiteral("、")) +
                           QStringLiteral(" で合わせて 0 個")),
             qPrintable(text));
    const QRegularExpressionMatch nearest =
            QRegularExpression(QStringLiteral("最も近い制限は 0,(\\d+)")).match(text);
    QVERIFY2(nearest.hasMatch(), qPrintable(text));
    // Those limits give ten rows that keep every rule.
    setSheet(b.form, {});
    b.fake.clearRecords();
    b.fake.inputAnswers << QStringLiteral("0,") + nearest.captured(1);
    b.form.mkjrnd2_Click();
    QVERIFY(b.fake.boxes.isEmpty());
    const QStringList rows = rules::rowsOf(b.form);
    QCOMPARE(rules::checkHistoryRules(rows, b.draws, 0, nearest.captured(1).toInt(), true, 2),
             QString());
}

QTEST_GUILESS_MAIN(TestWeakRandom)
#include "tst_weakrandom.moc"
