#include "fakeplatform.h"
#include "models/form1.h"
#include "testutil.h"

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
    FakePlatform platform;
    Form1 form(platform);
    setSheet(form, {QString(), QString(), row});
    QCOMPARE(form.sheetcheck(), valid ? 0 : 3);
    if (valid) {
        QVERIFY(platform.boxes.isEmpty());
    } else {
        QCOMPARE(platform.boxes.size(), 1);
        QCOMPARE(platform.boxes[0].text, QStringLiteral(" データ C に、入力ミスがあります。"));
        QCOMPARE(platform.boxes[0].style, int(MsgStop));
    }
}

void TestSheetCheck::firstFaultyRowOnly()
{
    FakePlatform platform;
    Form1 form(platform);
    setSheet(form, {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral("bad"), QString(),
                    QString(), QStringLiteral("x")});
    QCOMPARE(form.sheetcheck(), 2);
    QCOMPARE(platform.boxTexts(),
             QStringList{QStringLiteral(" データ B に、入力ミスがあります。")});
}

void TestSheetCheck::emptySheet()
{
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(!form.sheethasdata());
    QCOMPARE(form.sheetcheck(), 0);
    QVERIFY(platform.boxes.isEmpty());
    setSheet(form, {QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                    QString(), QString(), QStringLiteral("x")});
    QVERIFY(form.sheethasdata());
}

void TestSheetCheck::layoutWritesHeaderAndLabels()
{
    FakePlatform platform;
    Form1 form(platform);
    form.MSFlexGrid2.setTextMatrix(3, 0, QStringLiteral("J"));
    form.MSFlexGrid2.setTextMatrix(3, 1, QStringLiteral("keep"));
    form.sheetlayout();
    QCOMPARE(form.MSFlexGrid2.colWidth(0), 340);
    QCOMPARE(form.MSFlexGrid2.colWidth(1), 2160);
    QCOMPARE(form.MSFlexGrid2.textMatrix(3, 0), QStringLiteral("C"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(3, 1), QStringLiteral("keep"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
}

QTEST_GUILESS_MAIN(TestSheetCheck)
#include "tst_sheetcommands.moc"
