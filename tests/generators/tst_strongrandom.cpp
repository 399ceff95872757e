// Strong random 1 and 2: every row meets the recent-hit test and the win
// limits, the ten have different start numbers and share at most two numbers;
// the win-limit input; and the searches that cannot succeed.
#include "generatortest.h"

#include "generators/exact/exacttable.h"
#include "generators/makers.h"
#include "generators/texts/generatortexts.h"
#include "generators/winlimits.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kz;

namespace {

QString checkStrong(const GeneratorBench &b, int x, int y)
{
    if (QString e = rules::checkSheet(b.form); !e.isEmpty())
        return e;
    const QStringList rows = rules::rowsOf(b.form);
    if (QString e = rules::checkHistoryRules(rows, b.draws, x, y, true, 2); !e.isEmpty())
        return e;
    return rules::checkDifferentStarts(rows);
}

void checkDone(const GeneratorBench &b)
{
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QCOMPARE(b.form.Label2.toolTip, QStringLiteral("当選回数を確認しましょう"));
    QCOMPARE(b.form.Label2.fontSize, 11.0);
    QVERIFY(b.fake.busyCalls > 0);
    QCOMPARE(b.fake.busyDepth, 0);
}

QStringList identicalDraws(int count)
{
    return QStringList(count, QStringLiteral(" 1, 2, 3, 4, 5, 6, 7"));
}

} // namespace

class TestStrongRandom : public QObject
{
    Q_OBJECT

private slots:
    void strong1Rules_data();
    void strong1Rules();
    void strong2Rules_data();
    void strong2Rules();
    void sameSeedSameRows();
    void winLimitInput();
    void winLimitInputEnds_data();
    void winLimitInputEnds();
    void limitsThatCannotBeMet_data();
    void limitsThatCannotBeMet();
    void defaultLimitsOn2000Draws();
    void noTenFitTogether();
    void recentDrawsUnreadable();
    void withoutExactTables_data();
    void withoutExactTables();
};

void TestStrongRandom::strong1Rules_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<quint64>("seed");
    for (int draws : {3, 8, 50, 200, 600})
        for (quint64 seed = 1; seed <= 6; ++seed)
            QTest::addRow("%d draws, seed %llu", draws, seed) << draws << seed;
}

void TestStrongRandom::strong1Rules()
{
    QFETCH(int, draws);
    QFETCH(quint64, seed);
    GeneratorBench b(rules::randomDraws(draws, seed * 31 + quint64(draws)), seed);
    b.form.mkrnd1_Click();
    QCOMPARE(checkStrong(b, 0, fifthRounded(draws)), QString());
    checkDone(b);
    QVERIFY(b.fake.boxes.isEmpty());
    QCOMPARE(b.form.sttoukei, 0);
}

void TestStrongRandom::strong2Rules_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    for (quint64 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("200 draws, 3,3, seed %llu", seed) << 200 << "3,3" << 3 << 3;
        QTest::addRow("200 draws, 7,2, seed %llu", seed) << 200 << "7,2" << 2 << 7;
        QTest::addRow("200 draws, 0,99, seed %llu", seed) << 200 << "0,99" << 0 << 19;
        QTest::addRow("500 draws, 8,12, seed %llu", seed) << 500 << "8,12" << 8 << 12;
        QTest::addRow("50 draws, default, seed %llu", seed) << 50 << "0,7" << 0 << 5;
    }
}

void TestStrongRandom::strong2Rules()
{
    QFETCH(int, draws);
    QFETCH(QString, answer);
    QFETCH(int, x);
    QFETCH(int, y);
    const quint64 seed = quint64(QTest::currentDataTag()[qstrlen(QTest::currentDataTag()) - 1]);
    GeneratorBench b(rules::randomDraws(draws, seed + 100), seed);
    b.fake.inputAnswers << answer;
    b.form.mkrnd2_Click();
    QCOMPARE(checkStrong(b, x, y), QString());
    checkDone(b);
    QCOMPARE(b.form.sttoukei, 1);
}

void TestStrongRandom::sameSeedSameRows()
{
    const QStringList draws = rules::randomDraws(120, 5);
    QStringList first, again, other;
    for (auto [rows, seed] : {std::pair{&first, 9}, {&again, 9}, {&other, 10}}) {
        GeneratorBench b(draws, quint64(seed));
        b.form.mkrnd1_Click();
        *rows = rules::rowsOf(b.form);
    }
    QCOMPARE(again, first);
    QVERIFY(other != first);
}

void TestStrongRandom::winLimitInput()
{
    GeneratorBench b(rules::randomDraws(200, 1));
    b.fake.inputAnswers << QStringLiteral("0,7");
    b.form.mkrnd2_Click();
    QCOMPARE(b.fake.inputs.size(), 1);
    QCOMPARE(b.fake.inputs[0].title, QStringLiteral("当選回数の制限"));
    QCOMPARE(b.fake.inputs[0].defaultText, QStringLiteral("0,7"));
    QCOMPARE(b.fake.inputs[0].prompt, gentext::winLimitPrompt(Generator::Strong2, 18));
    QVERIFY(b.fake.inputs[0].prompt.contains(QStringLiteral("0<x<≦y≦ 18)")));
}

void TestStrongRandom::winLimitInputEnds_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << QString();
    QTest::newRow("no comma") << "0 7";
}

void TestStrongRandom::winLimitInputEnds()
{
    QFETCH(QString, answer);
    GeneratorBench b(rules::randomDraws(200, 1));
    b.form.Label2.fontSize = 12;
    b.fake.inputAnswers << answer;
    b.form.mkrnd2_Click();
    QVERIFY(b.fake.boxes.isEmpty());
    QVERIFY(!b.form.Label2.visible);
    QCOMPARE(b.form.Label2.fontSize, 12.0);
    QCOMPARE(b.form.sttoukei, 0);
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
}

void TestStrongRandom::limitsThatCannotBeMet_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("named");
    // With 100 draws N is 9: y is capped at 10, below x.
    QTest::newRow("x above the cap")
            << "30,40" << QStringLiteral("下限 30 が上限 10 を超えています");
    QTest::newRow("beyond 16 bits") << "99999,99999" << QStringLiteral("下限 32,767 が上限 10");
    QTest::newRow("negative y") << "-5,-3" << QStringLiteral("0 回より少なく");
}

// The nearest limits a refusal names, as "x,y", or nothing.
QString nearestLimits(const QString &text)
{
    const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("最も近い制限は (\\d+),(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1) + QLatin1Char(',') + m.captured(2) : QString();
}

// Strong random 2 under the answer, as a fresh command over the same history.
QString rowsOrRefusal(GeneratorBench &b, const QString &answer)
{
    setSheet(b.form, {});
    b.fake.clearRecords();
    b.fake.inputAnswers << answer;
    b.form.mkrnd2_Click();
    if (!b.fake.boxes.isEmpty())
        return b.fake.boxes.last().text;
    const QStringList xy = answer.split(QLatin1Char(','));
    return checkStrong(b, xy[0].toInt(), xy[1].toInt());
}

void TestStrongRandom::limitsThatCannotBeMet()
{
    QFETCH(QString, answer);
    QFETCH(QString, named);
    GeneratorBench b(rules::randomDraws(100, 4));
    b.fake.inputAnswers << answer;
    b.form.mkrnd2_Click();
    QCOMPARE(refusalFault(b), QString());
    QCOMPARE(b.fake.boxes.size(), 1);
    const QString text = b.fake.boxes[0].text;
    QVERIFY2(text.contains(named), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("のうち 0 個")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1Char('\n')));
    // The limits it names give ten rows that keep every rule.
    const QString nearest = nearestLimits(text);
    QVERIFY2(!nearest.isEmpty(), qPrintable(text));
    QCOMPARE(rowsOrRefusal(b, nearest), QString());
}

void TestStrongRandom::defaultLimitsOn2000Draws()
{
    // Win counts of 0 to 7 are out of reach with 2,000 draws: the message says
    // so at once with the range of counts there is and the nearest limits.
    GeneratorBench b(rules::randomDraws(2000, 77), 3);
    b.fake.inputAnswers << QStringLiteral("0,7");
    b.form.mkrnd2_Click();
    QCOMPARE(refusalFault(b), QString());
    QCOMPARE(b.fake.boxes.size(), 1);
    const QString text = b.fake.boxes[0].text;
    QVERIFY2(text.contains(QStringLiteral("当選回数が 0～7 回")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("のうち 0 個")), qPrintable(text));
    const QRegularExpressionMatch range =
            QRegularExpression(QStringLiteral("当選回数は (\\d+)～(\\d+) 回")).match(text);
    QVERIFY2(range.hasMatch(), qPrintable(text));
    QVERIFY(range.captured(1).toInt() > 7);
    // The nearest limits give ten rows; one upper limit less gives none.
    const QString nearest = nearestLimits(text);
    QVERIFY2(nearest.startsWith(QStringLiteral("0,")), qPrintable(text));
    QCOMPARE(rowsOrRefusal(b, nearest), QString());
    const int y = nearest.mid(2).toInt();
    QVERIFY2(rowsOrRefusal(b, QStringLiteral("0,%1").arg(y - 1))
                     .contains(QStringLiteral("10個そろえることはできません")),
             qPrintable(nearest));
}

void TestStrongRandom::noTenFitTogether()
{
    // Three identical draws 1 to 6 and the limits 0 and 1: every row holds one
    // or two of 1 to 6 (C(6,1)C(37,5) + C(6,2)C(37,4) = 3,606,057 of them), so
    // at most six different start numbers exist.
    GeneratorBench b(identicalDraws(3));
    b.form.mkrnd1_Click();
    QCOMPARE(refusalFault(b), QString());
    const QString text = b.fake.boxes.last().text;
    QVERIFY2(text.contains(QStringLiteral("10個そろえることはできません")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("スタート番号がすべて異なり")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("のうち 3,606,057 個で、スタート番号は 6 種類")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("どのような当選回数の制限でも10個はそろいません")),
             qPrintable(text));
}

void TestStrongRandom::recentDrawsUnreadable()
{
    QStringList draws = rules::randomDraws(40, 2);
    draws << QString() << QStringLiteral("--") << QString();
    GeneratorBench b(draws);
    b.form.mkrnd1_Click();
    QCOMPARE(refusalFault(b), QString());
    QVERIFY(b.fake.boxes.last().text.contains(QStringLiteral("最近3回の当選番号")));
}

void TestStrongRandom::withoutExactTables_data()
{
    QTest::addColumn<bool>("weak");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    // With 100 draws N is 9: y is capped at 10, below x.
    QTest::newRow("strong, x above the cap") << false << "30,40" << QStringLiteral("決まりません");
    QTest::newRow("weak, x above the cap") << true << "30,40" << QStringLiteral("決まりません");
    QTest::newRow("strong, wide limits") << false << "0,10" << QString();
    QTest::newRow("weak, wide limits") << true << "0,10" << QString();
}

// A caller that leaves out the exact tables gets the random search's answer:
// rows that keep every rule, or where the limits cannot be met, that the
// search could not decide; no table of the history is built.
void TestStrongRandom::withoutExactTables()
{
    QFETCH(bool, weak);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    GeneratorBench b(rules::randomDraws(100, 31));
    b.form.searchLimits.exactTables = false;
    b.form.searchLimits.comparisons = 3'200'000;
    b.fake.inputAnswers << answer;
    if (weak)
        b.form.mkjrnd2_Click();
    else
        b.form.mkrnd2_Click();
    if (said.isEmpty()) {
        QVERIFY(b.fake.boxes.isEmpty());
        QCOMPARE(rules::checkSheet(b.form), QString());
        const QStringList rows = rules::rowsOf(b.form);
        QCOMPARE(rules::checkHistoryRules(rows, b.draws, 0, 10, true, 2), QString());
        if (!weak)
            QCOMPARE(rules::checkDifferentStarts(rows), QString());
    } else {
        QCOMPARE(refusalFault(b), QString());
        QCOMPARE(b.fake.boxes.size(), 1);
        QVERIFY2(b.fake.boxes[0].text.contains(said), qPrintable(b.fake.boxes[0].text));
    }
    QVERIFY(!ExactTable::ofIfKept(b.form.tdata));
}

QTEST_GUILESS_MAIN(TestStrongRandom)
#include "tst_strongrandom.moc"
