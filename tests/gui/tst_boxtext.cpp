// Message boxes that list draws show those lines in the fixed-width font.
#include "gui/qtplatform.h"

#include <QtTest>

using namespace kz;

class TestBoxText : public QObject
{
    Q_OBJECT
private slots:
    void drawLinesStandInFixedWidth_data();
    void drawLinesStandInFixedWidth();
};

void TestBoxText::drawLinesStandInFixedWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fixedLines"); // -1: a plain-text box

    QTest::newRow("no draw") << "ﾃﾞｰﾀを消去しますか？" << -1;
    QTest::newRow("import question")
            << "次の当選番号 2 回分を追加します。\n\n第461回= 3,12,19,25,33,41, 7\n"
               "第462回= 1, 2, 3, 4, 5, 6,43\n\nよろしいですか？"
            << 2;
    QTest::newRow("CR line ends") << "追加:\r第9回= 1, 2, 3, 4, 5, 6, 7" << 1;
    QTest::newRow("any line that opens like a draw") << "第9回=が壊れています" << 1;
}

void TestBoxText::drawLinesStandInFixedWidth()
{
    QFETCH(QString, text);
    QFETCH(int, fixedLines);
    const QString rich = boxRichText(text);
    if (fixedLines < 0) {
        QVERIFY(rich.isEmpty());
        return;
    }
    QCOMPARE(rich.count(QStringLiteral("white-space: pre")), qsizetype(fixedLines));
    QVERIFY(rich.contains(QStringLiteral("monospace")));
    // Every line is still there, one per line of the box.
    QCOMPARE(rich.count(QStringLiteral("<br>")), boxText(text).count(QLatin1Char('\n')));
}

QTEST_MAIN(TestBoxText)
#include "tst_boxtext.moc"
