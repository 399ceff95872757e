// Recommended random: start numbers from the ranking, templates of averages,
// two to five places drawn anew; the mode question and unusable start numbers.
#include "generatortest.h"

#include "generators/makers.h"
#include "generators/texts/generatortexts.h"

#include <QtTest>

using namespace kz;

namespace {

// The numbers ranked by start count that can serve: opened a draw, 37 or less.
QList<int> usableRanking(const QStringList &draws)
{
    QList<int> usable;
    const QList<int> ranking = rules::startRanking(draws);
    QMap<int, int> count;
    for (const QString &d : draws)
        ++count[d.left(2).trimmed().toInt()];
    for (int v : ranking)
        if (v <= 37 && count.value(v) > 0)
            usable << v;
    return usable;
}

// The rows keep the shape of recommended random: the start number first, the
// template places partly replaced; how many numbers differ from the template
// is added to changed.
QString checkRecommended(const GeneratorBench &b, QMap<int, int> *changed)
{
    if (QString e = rules::checkSheet(b.form); !e.isEmpty())
        return e;
    const DrawHistory history = b.form.tdata;
    for (const QString &row : rules::rowsOf(b.form)) {
        const QList<int> n = rules::numbersOf(row);
        int tmpl[5];
        if (!recommendedTemplate(history, n[0], tmpl))
            return QStringLiteral("'%1' starts with a number that opened no draw").arg(row);
        int fresh = 0;
        for (int i = 1; i < 6; ++i)
            fresh += !std::count(tmpl, tmpl + 5, n[i]);
        // At least one place is new: the first replacement never takes a template number.
        if (fresh < 1)
            return QStringLiteral("'%1' is its template").arg(row);
        if (changed)
            ++(*changed)[fresh];
    }
    return QString();
}

QStringList withStarts(const QList<int> &starts)
{
    QStringList draws;
    for (int s : starts)
        draws << drawText({s, s + 1, s + 2, s + 3, s + 4, s + 5}, 1);
    return draws;
}

} // namespace

class TestRecommendedRandom : public QObject
{
    Q_OBJECT

private slots:
    void templateAverages();
    void question();
    void questionCancel();
    void mode1_data();
    void mode1();
    void mode2();
    void unusableStartSkipped();
    void fewUsableStartNumbers_data();
    void fewUsableStartNumbers();
    void outOfOrderLinesStillGiveCombinations();
};

void TestRecommendedRandom::templateAverages()
{
    QStringList draws{drawText({5, 9, 14, 22, 30, 41}, 1),  drawText({5, 10, 15, 23, 31, 43}, 2),
                      drawText({1, 10, 20, 30, 40, 41}, 3), drawText({1, 11, 21, 31, 40, 42}, 3),
                      drawText({1, 11, 21, 31, 41, 42}, 3), drawText({2, 10, 20, 30, 40, 41}, 3),
                      drawText({2, 11, 21, 31, 41, 43}, 3)};
    GeneratorBench b(draws);
    QVERIFY(b.read());
    int t[5];
    QVERIFY(recommendedTemplate(b.form.tdata, 5, t));
    QCOMPARE(QList<int>(t, t + 5), (QList<int>{9, 14, 22, 30, 42}));
    // 32/3 = 10.67 gives 11; 10.5 gives 10.
    QVERIFY(recommendedTemplate(b.form.tdata, 1, t));
    QCOMPARE(t[0], 11);
    QVERIFY(recommendedTemplate(b.form.tdata, 2, t));
    QCOMPARE(t[0], 10);
    QVERIFY(!recommendedTemplate(b.form.tdata, 3, t));
}

void TestRecommendedRandom::question()
{
    GeneratorBench b(rules::randomDraws(200, 3));
    b.fake.boxAnswers << AnswerNo;
    b.form.mkmyoso_Click();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].style, 35);
    QCOMPARE(b.fake.boxes[0].text, QStringLiteral("各データのスタート番号の選択\r"
                                                  "　　はい(Y)   ： 上位１０ を選出\r"
                                                  "　　いいえ(N) ： 上位２１ から任意選出"));
    QCOMPARE(rules::checkSheet(b.form), QString());
    QCOMPARE(b.form.sttoukei, 1);
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QCOMPARE(b.form.Label2.toolTip, QStringLiteral("当選回数を確認しましょう"));
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(b.fake.busyDepth, 0);
    QVERIFY(b.fake.busyCalls > 0);
}

void TestRecommendedRandom::questionCancel()
{
    GeneratorBench b(rules::randomDraws(200, 3));
    setSheet(b.form, {QStringLiteral(" 1, 2, 3, 4, 5, 6")});
    b.fake.boxAnswers << AnswerOk << AnswerCancel;
    b.form.mkmyoso_Click();
    QCOMPARE(b.fake.boxes.size(), 2);
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
    QVERIFY(!b.form.Label2.visible);
    QCOMPARE(b.form.sttoukei, 0);
}

void TestRecommendedRandom::mode1_data()
{
    QTest::addColumn<int>("draws");
    for (int draws : {60, 300, 1000})
        QTest::addRow("%d draws", draws) << draws;
}

void TestRecommendedRandom::mode1()
{
    QFETCH(int, draws);
    QMap<int, int> changed;
    for (quint64 seed = 1; seed <= 25; ++seed) {
        GeneratorBench b(rules::randomDraws(draws, 40 + quint64(draws)), seed);
        b.fake.boxAnswers << AnswerYes;
        b.form.mkmyoso_Click();
        QCOMPARE(checkRecommended(b, &changed), QString());
        QCOMPARE(rules::checkStarts(rules::rowsOf(b.form), usableRanking(b.draws).mid(0, 10)),
                 QString());
    }
    // Two to five places are drawn anew; a new number lands on a template number
    // of a place already replaced only now and then.
    int rows = 0;
    for (int v : changed)
        rows += v;
    for (int fresh = 2; fresh <= 5; ++fresh)
        QVERIFY2(changed.value(fresh) > rows / 10, qPrintable(QString::number(fresh)));
    QVERIFY(changed.value(1) < rows / 20);
}

void TestRecommendedRandom::mode2()
{
    const QStringList draws = rules::randomDraws(400, 9);
    const QList<int> top20 = rules::startRanking(draws).mid(0, 20);
    bool beyondTen = false;
    for (quint64 seed = 1; seed <= 40; ++seed) {
        GeneratorBench b(draws, seed);
        b.fake.boxAnswers << AnswerNo;
        b.form.mkmyoso_Click();
        QCOMPARE(checkRecommended(b, nullptr), QString());
        QCOMPARE(rules::checkDifferentStarts(rules::rowsOf(b.form)), QString());
        for (const QString &row : rules::rowsOf(b.form)) {
            const int s = rules::numbersOf(row)[0];
            QVERIFY2(top20.contains(s), qPrintable(row));
            beyondTen = beyondTen || top20.indexOf(s) >= 10;
        }
    }
    QVERIFY(beyondTen);
}

void TestRecommendedRandom::unusableStartSkipped()
{
    // 38 opens most draws, but nothing is left above its template: entry 11 stands in.
    QList<int> starts;
    for (int i = 0; i < 20; ++i)
        starts << 38;
    for (int s = 1; s <= 12; ++s)
        for (int i = 0; i < 13 - s; ++i)
            starts << s;
    GeneratorBench b(withStarts(starts), 3);
    b.fake.boxAnswers << AnswerYes;
    b.form.mkmyoso_Click();
    QCOMPARE(checkRecommended(b, nullptr), QString());
    QCOMPARE(rules::checkStarts(rules::rowsOf(b.form), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), QString());
}

void TestRecommendedRandom::fewUsableStartNumbers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QString>("named");
    QTest::newRow("mode 1, eight start numbers")
            << int(AnswerYes) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QStringLiteral("（8 個）");
    QTest::newRow("mode 2, nine start numbers")
            << int(AnswerNo) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringLiteral("上位20位");
    QTest::newRow("mode 1, ten with 38 among them")
            << int(AnswerYes) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 38}
            << QStringLiteral("（9 個）");
}

void TestRecommendedRandom::fewUsableStartNumbers()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, starts);
    QFETCH(QString, named);
    GeneratorBench b(withStarts(starts));
    b.fake.boxAnswers << answer;
    b.form.mkmyoso_Click();
    QCOMPARE(b.fake.boxes.size(), 2);
    QCOMPARE(b.fake.boxes[1].style, 48);
    QVERIFY2(b.fake.boxes[1].text.contains(named), qPrintable(b.fake.boxes[1].text));
    QVERIFY(b.fake.boxes[1].text.contains(QStringLiteral("10個そろいません")));
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
    QVERIFY(!b.form.Label2.visible);
}

void TestRecommendedRandom::outOfOrderLinesStillGiveCombinations()
{
    // Lines out of order give templates with repeats, numbers below the start or
    // above 43; every row still holds six different numbers above its start.
    QStringList draws = rules::randomDraws(50, 4);
    for (int i = 0; i < 30; ++i)
        draws << QStringLiteral(" 5, 3, 3,44,99, 7, 1") << QStringLiteral(" 6, 9, 9, 9, 9, 9, 1");
    for (quint64 seed = 1; seed <= 20; ++seed) {
        GeneratorBench b(draws, seed);
        b.fake.boxAnswers << AnswerYes;
        b.form.mkmyoso_Click();
        QCOMPARE(rules::checkSheet(b.form), QString());
        QCOMPARE(rules::checkDifferentStarts(rules::rowsOf(b.form)), QString());
    }
}

QTEST_GUILESS_MAIN(TestRecommendedRandom)
#include "tst_recommendedrandom.moc"
