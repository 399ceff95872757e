#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QtTest>

using namespace kz;

class TestSheetCheck : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void firstFaultyRowOnly();
    void emptySheet();
    void layoutWritesHeaderAndLabels();
};

void TestSheetCheck::rows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << " 3,11,17,25,38,43" << true;
    QTest::newRow("one to six") << " 1, 2, 3, 4, 5, 6" << true;
    QTest::newRow("descending") << "43,38,25,17,11, 3" << true;
    QTest::newRow("16 chars") << " 3,11,17,25,38,4" << false;
    QTest::newRow("18 chars") << " 3,11,17,25,38,43," << false;
    QTest::newRow("zero") << " 0,11,17,25,38,43" << false;
    QTest::newRow("44") << " 3,11,17,25,38,44" << false;
    QTest::newRow("repeat") << "12,11,17,12,38,43" << false;
    QTest::newRow("leading zero") << "07,11,17,25,38,43" << false;
    QTest::newRow("trailing space") << "7 ,11,17,25,38,43" << false;
    QTest::newRow("same number two ways") << " 5,05,17,25,38,43" << false;
    QTest::newRow("separators not commas") << " 3;11;17;25,38,43" << false;
    QTest::newRow("space separators") << " 3 11 17 25 38 43" << false;
    QTest::newRow("letters") << "ab,cd,ef,gh,ij,kl" << false;
    QTest::newRow("full-width digits") << QStringLiteral(" ３,11,17,25,38,43") << false;
}

void TestSheetCheck::rows()
{
    QFETCH(QString, row);
    QFETCH(bool, valid);
    FormFixture env;
    setSheet(env.form, {QString(), QString(), row});
    QCOMPARE(env.form.sheetcheck(), valid ? 0 : 3);
    if (valid) {
        QVERIFY(env.fake.boxes.isEmpty());
    } else {
        QCOMPARE(env.fake.boxes.size(), 1);
        QCOMPARE(env.fake.boxes[0].text, QStringLiteral(" データ C に、入力ミスがあります。"));
        QCOMPARE(env.fake.boxes[0].style, int(MsgStop));
    }
}

void TestSheetCheck::firstFaultyRowOnly()
{
    FormFixture env;
    setSheet(env.form, {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral("bad"), QString(),
                        QString(), QStringLiteral("x")});
    QCOMPARE(env.form.sheetcheck(), 2);
    QCOMPARE(env.fake.boxTexts(),
             QStringList{QStringLiteral(" データ B に、入力ミスがあります。")});
}

void TestSheetCheck::emptySheet()
{
    FormFixture env;
    QVERIFY(!env.form.sheethasdata());
    QCOMPARE(env.form.sheetcheck(), 0);
    QVERIFY(env.fake.boxes.isEmpty());
    setSheet(env.form, {QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                        QString(), QString(), QStringLiteral("x")});
    QVERIFY(env.form.sheethasdata());
}

void TestSheetCheck::layoutWritesHeaderAndLabels()
{
    FormFixture env;
    env.form.MSFlexGrid2.setTextMatrix(3, 0, QStringLiteral("J"));
    env.form.MSFlexGrid2.setTextMatrix(3, 1, QStringLiteral("keep"));
    env.form.sheetlayout();
    QCOMPARE(env.form.MSFlexGrid2.colWidth(0), 340);
    QCOMPARE(env.form.MSFlexGrid2.colWidth(1), 2160);
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(3, 0), QStringLiteral("C"));
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(3, 1), QStringLiteral("keep"));
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
}

QTEST_GUILESS_MAIN(TestSheetCheck)
#include "tst_sheetcommands.moc"
