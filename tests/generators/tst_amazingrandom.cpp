// Amazing random: numbers borrowed from a random past draw, three recent hits,
// ten different start numbers, at most one number shared between rows.
#include "generatortest.h"

#include "generators/makers.h"

#include <QtTest>

using namespace kz;

namespace {

QString checkAmazing(const GeneratorBench &b)
{
    if (QString e = rules::checkSheet(b.form); !e.isEmpty())
        return e;
    const QStringList rows = rules::rowsOf(b.form);
    if (QString e = rules::checkHistoryRules(rows, b.draws, 0, 0, false, 1); !e.isEmpty())
        return e;
    if (QString e = rules::checkDifferentStarts(rows); !e.isEmpty())
        return e;
    // Each row holds at least one number of some past draw (one to five are borrowed).
    for (const QString &row : rows) {
        bool borrowed = false;
        for (const QString &d : b.draws)
            borrowed = borrowed || rules::inCommon(row, d) > 0;
        if (!borrowed)
            return QStringLiteral("'%1' holds no number of any draw").arg(row);
    }
    return QString();
}

} // namespace

class TestAmazingRandom : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void damagedLinesAreNotBorrowed();
    void threeDrawsEveryBorrowedNumberHits();
    void noTenFitTogether();
    void recentDrawsUnreadable();
};

void TestAmazingRandom::rules_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<quint64>("seed");
    for (int draws : {3, 10, 100, 500})
        for (quint64 seed = 1; seed <= 6; ++seed)
            QTest::addRow("%d draws, seed %llu", draws, seed) << draws << seed;
}

void TestAmazingRandom::rules()
{
    QFETCH(int, draws);
    QFETCH(quint64, seed);
    GeneratorBench b(rules::randomDraws(draws, seed * 13 + quint64(draws)), seed);
    b.form.mksprnd1_Click();
    QCOMPARE(checkAmazing(b), QString());
    QVERIFY(b.fake.boxes.isEmpty());
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(b.form.sttoukei, 0);
    QVERIFY(b.fake.busyCalls > 0);
    QCOMPARE(b.fake.busyDepth, 0);
}

void TestAmazingRandom::damagedLinesAreNotBorrowed()
{
    // Empty, short and unreadable lines can lend no numbers; they are passed over.
    QStringList draws;
    const QStringList good = rules::randomDraws(30, 6);
    for (int i = 0; i < good.size(); ++i)
        draws << good[i] << QString() << QStringLiteral("99,98,97")
              << QStringLiteral(" 5, 5, 5, 5, 5, 5");
    draws << good.mid(0, 3);
    for (quint64 seed = 1; seed <= 5; ++seed) {
        GeneratorBench b(draws, seed);
        b.form.mksprnd1_Click();
        QCOMPARE(checkAmazing(b), QString());
    }
}

void TestAmazingRandom::threeDrawsEveryBorrowedNumberHits()
{
    GeneratorBench b(rules::randomDraws(3, 4));
    QVERIFY(b.read());
    const BorrowTable borrow(b.form.tdata);
    GenContext ctx(b.rnd, b.form.tdata, b.form.searchLimits);
    // Every candidate holds a number lent by one of the three draws, and the
    // measure of its recent hits is the text rule's.
    NumberMask lent = 0;
    for (const BorrowTable::Draw &d : borrow.draws)
        for (int v : d.n)
            lent |= v > 0 ? NumberMask(1) << v : 0;
    for (int i = 0; i < 200; ++i) {
        const Candidate c = borrowedCandidate(ctx.rnd, borrow);
        QVERIFY(c.mask & lent);
        QCOMPARE(ctx.measures.recentHits(c), rules::recentHits(b.draws, c.text()));
    }
}

void TestAmazingRandom::noTenFitTogether()
{
    // Every candidate borrows from the draw 1 to 6, so its start is 6 or less:
    // ten different start numbers cannot be had.
    GeneratorBench b(QStringList(3, drawText({1, 2, 3, 4, 5, 6}, 7)));
    b.form.mksprnd1_Click();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].style, 48);
    const QString text = b.fake.boxes[0].text;
    QVERIFY2(text.contains(QStringLiteral("10個そろえることはできません")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("共通の番号が1個以下")), qPrintable(text));
    // Every combination holding one of 1 to 6: C(43,6) - C(37,6) of them.
    QVERIFY2(text.contains(QStringLiteral("のうち 3,771,670 個で、スタート番号は 6 種類")),
             qPrintable(text));
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
    QVERIFY(!b.form.Label2.visible);
}

void TestAmazingRandom::recentDrawsUnreadable()
{
    QStringList draws = rules::randomDraws(10, 2);
    draws << QString() << QString() << QStringLiteral("--");
    GeneratorBench b(draws);
    b.form.mksprnd1_Click();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].style, 48);
    QVERIFY(b.fake.boxes[0].text.contains(QStringLiteral("最近3回")));
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
}

QTEST_GUILESS_MAIN(TestAmazingRandom)
#include "tst_amazingrandom.moc"
