// The sheet's and the memo's copy, paste and delete commands, through the
// model and the scripted clipboard.
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QTest>

using namespace kz;

namespace {

const QString C1 = QStringLiteral(" 3,11,17,25,38,43");
const QString C2 = QStringLiteral(" 1, 5,12,20,33,41");
const QString C3 = QStringLiteral("10,20,30,40,41,42");
const QString kMemoStart = QStringLiteral("簡易メモ\r\n");

void select(Form1 &form, int row, int rowSel)
{
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRow(row);
    form.MSFlexGrid2.setRowSel(rowSel);
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copyRows_data();
    void copyRows();
    void pasteRows_data();
    void pasteRows();
    void copyThenPasteRoundTrip();
    void deleteRows_data();
    void deleteRows();
    void memoCopy();
    void memoPasteGoesToTheFront();
    void memoDeleteRemovesFirstOccurrence_data();
    void memoDeleteRemovesFirstOccurrence();
    void memoDeleteBeyond16Bits();
    void memoMenu_data();
    void memoMenu();
};

void TestClipboard::copyRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");
    QTest::addColumn<QString>("expected");

    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("A to C") << 1 << 3 << C1 + crlf + C2 + crlf + C3 + crlf;
    QTest::newRow("A to C made upward") << 3 << 1 << C1 + crlf + C2 + crlf + C3 + crlf;
    QTest::newRow("one row") << 2 << 2 << C2 + crlf;
    QTest::newRow("first selected row empty") << 4 << 6 << QStringLiteral("\r") + C1 + crlf + crlf;
    QTest::newRow("empty row alone") << 8 << 8 << crlf;
}

void TestClipboard::copyRows()
{
    QFETCH(int, row);
    QFETCH(int, rowSel);
    QFETCH(QString, expected);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {C1, C2, C3, QString(), C1});
    select(form, row, rowSel);
    form.mnucopy1_Click();
    QCOMPARE(platform.clipboard, expected);
    QCOMPARE(form.cbdata, expected);
    if (row == 1 && rowSel == 3)
        QCOMPARE(platform.clipboard.size(), 57);
    QCOMPARE(sheetRows(form), tenRows({C1, C2, C3, QString(), C1}));
}

void TestClipboard::pasteRows_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    const QString three =
            C1 + QStringLiteral("\r\n") + C2 + QStringLiteral("\r\n") + C3 + QStringLiteral("\r\n");
    QTest::newRow("three lines at A") << three << 1 << tenRows({C1, C2, C3, QStringLiteral("x")});
    QTest::newRow("three lines at I")
            << three << 9 << tenRows({{}, {}, {}, QStringLiteral("x"), {}, {}, {}, {}, C1, C2});
    QTest::newRow("empty clipboard")
            << QString() << 1 << tenRows({{}, {}, {}, QStringLiteral("x")});
    QTest::newRow("mail lines with labels")
            << QStringLiteral("A\t 3,11,17,25,38,43\r\nB\t 1, 5,12,20,33,41\r\n") << 3
            << tenRows({{}, {}, C1, C2});
    // Lines copied from programs of this desktop end with LF alone.
    QTest::newRow("LF lines at A") << C1 + u'\n' + C2 + u'\n' + C3 + u'\n' << 1
                                   << tenRows({C1, C2, C3, QStringLiteral("x")});
    QTest::newRow("LF lines, the last without an end")
            << C1 + u'\n' + C2 << 1 << tenRows({C1, C2, {}, QStringLiteral("x")});
    QTest::newRow("LF blank lines between")
            << C1 + QStringLiteral("\n\n") + C2 + QStringLiteral("\n\n") << 5
            << tenRows({{}, {}, {}, QStringLiteral("x"), C1, C2});
    QTest::newRow("spreadsheet cells with labels, LF lines")
            << QStringLiteral("A\t 3,11,17,25,38,43\nB\t 1, 5,12,20,33,41\n") << 3
            << tenRows({{}, {}, C1, C2});
    QTest::newRow("LF and CR LF mixed") << C1 + QStringLiteral("\r\n") + C2 + u'\n' + C3 << 1
                                        << tenRows({C1, C2, C3, QStringLiteral("x")});
    QTest::newRow("first numbers of one digit, LF lines")
            << QStringLiteral("3,11,17,25,38,43\n1,5,12,20,33,41\n") << 1
            << tenRows({C1, QStringLiteral(" 1,5,12,20,33,41"), {}, QStringLiteral("x")});
}

void TestClipboard::pasteRows()
{
    QFETCH(QString, clipboard);
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {{}, {}, {}, QStringLiteral("x")});
    select(form, row, row);
    platform.clipboard = clipboard;
    form.mnupaste1_Click();
    QCOMPARE(sheetRows(form), expected);
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
    // The paste leaves the clipboard as it was.
    QCOMPARE(platform.clipboard, clipboard);
}

void TestClipboard::copyThenPasteRoundTrip()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {QString(), C1, C2});
    select(form, 1, 3);
    form.mnucopy1_Click();
    setSheet(form, {});
    select(form, 6, 6);
    form.mnupaste1_Click();
    QCOMPARE(sheetRows(form), tenRows({{}, {}, {}, {}, {}, C1, C2}));
}

void TestClipboard::deleteRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");
    QTest::addColumn<QStringList>("expected");

    const QStringList full(10, C1);
    QStringList cToE = full;
    cToE[2] = cToE[3] = cToE[4] = QString();
    QStringList onlyJ = full;
    onlyJ[9] = QString();
    QTest::newRow("C to E downward") << 3 << 5 << cToE;
    QTest::newRow("C to E upward") << 5 << 3 << cToE;
    QTest::newRow("one row") << 10 << 10 << onlyJ;
    QTest::newRow("all rows") << 10 << 1 << QStringList(10, QString());
}

void TestClipboard::deleteRows()
{
    QFETCH(int, row);
    QFETCH(int, rowSel);
    QFETCH(QStringList, expected);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, QStringList(10, C1));
    select(form, row, rowSel);
    form.mnudelete1_Click();
    QCOMPARE(sheetRows(form), expected);
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QVERIFY(platform.boxes.isEmpty());
}

void TestClipboard::memoCopy()
{
    FakePlatform platform;
    Form1 form(platform);
    form.Text1.text = QStringLiteral("簡易メモ\r\nabc def\r\n");
    form.Text1.selStart = 6;
    form.Text1.selLength = 3;
    form.mnucopy2_Click();
    QCOMPARE(platform.clipboard, QStringLiteral("abc"));

    // An empty selection puts an empty text there.
    form.Text1.selLength = 0;
    form.mnucopy2_Click();
    QCOMPARE(platform.clipboard, QString());
    QCOMPARE(form.Text1.text, QStringLiteral("簡易メモ\r\nabc def\r\n"));
}

void TestClipboard::memoPasteGoesToTheFront()
{
    FakePlatform platform;
    Form1 form(platform);
    QCOMPARE(form.Text1.text, kMemoStart);
    form.Text1.selStart = 4;
    platform.clipboard = QStringLiteral("abc");
    form.mnupaste2_Click();
    QCOMPARE(form.Text1.text, QStringLiteral("abc\r\n") + kMemoStart);
    QCOMPARE(form.cbdata, QStringLiteral("abc"));

    platform.clipboard = QString();
    form.mnupaste2_Click();
    QCOMPARE(form.Text1.text, QStringLiteral("\r\nabc\r\n") + kMemoStart);

    // Lines of this desktop's programs become the memo's own line breaks.
    platform.clipboard = QStringLiteral("x\ny\r\n");
    form.mnupaste2_Click();
    QCOMPARE(form.cbdata, QStringLiteral("x\r\ny\r\n"));
    QCOMPARE(form.Text1.text, QStringLiteral("x\r\ny\r\n\r\n\r\nabc\r\n") + kMemoStart);
}

void TestClipboard::memoDeleteRemovesFirstOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("word occurring earlier")
            << QStringLiteral("abc xyz abc") << 8 << 3 << QStringLiteral(" xyz abc");
    QTest::newRow("only occurrence")
            << QStringLiteral("abc xyz abc") << 4 << 3 << QStringLiteral("abc  abc");
    QTest::newRow("across a line break")
            << QStringLiteral("ab\r\ncd") << 1 << 4 << QStringLiteral("ad");
    QTest::newRow("empty selection") << QStringLiteral("abc") << 1 << 0 << QStringLiteral("abc");
    QTest::newRow("whole text") << QStringLiteral("abc") << 0 << 3 << QString();
}

void TestClipboard::memoDeleteRemovesFirstOccurrence()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);

    FakePlatform platform;
    Form1 form(platform);
    form.Text1.text = text;
    form.Text1.selStart = selStart;
    form.Text1.selLength = selLength;
    form.mnudelete2_Click();
    QCOMPARE(form.Text1.text, expected);
    QCOMPARE(form.cbdata, text.mid(selStart, selLength));
    QVERIFY(form.Text1.selStart + form.Text1.selLength <= form.Text1.text.size());
}

void TestClipboard::memoDeleteBeyond16Bits()
{
    FakePlatform platform;
    Form1 form(platform);
    const QString filler(40000, QLatin1Char('-'));
    form.Text1.text = filler + QStringLiteral("target") + filler;
    form.Text1.selStart = 40000;
    form.Text1.selLength = 6;
    form.mnudelete2_Click();
    QCOMPARE(form.Text1.text, filler + filler);
}

void TestClipboard::memoMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("memoAfter");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("left button") << 1 << 1 << QStringLiteral("abc abc") << QStringLiteral("clip");
    QTest::newRow("dismissed") << 2 << -1 << QStringLiteral("abc abc") << QStringLiteral("clip");
    QTest::newRow("ｺﾋﾟｰ") << 2 << 0 << QStringLiteral("abc abc") << QStringLiteral("abc");
    QTest::newRow("貼付け") << 2 << 1 << QStringLiteral("clip\r\nabc abc")
                            << QStringLiteral("clip");
    QTest::newRow("削除") << 2 << 2 << QStringLiteral(" abc") << QStringLiteral("clip");
}

void TestClipboard::memoMenu()
{
    QFETCH(int, button);
    QFETCH(int, item);
    QFETCH(QString, memoAfter);
    QFETCH(QString, clipboardAfter);

    FakePlatform platform;
    Form1 form(platform);
    form.Text1.text = QStringLiteral("abc abc");
    form.Text1.selStart = 4;
    form.Text1.selLength = 3;
    platform.clipboard = QStringLiteral("clip");
    platform.popupAnswers << item;
    form.Text1_MouseDown(button);
    QCOMPARE(platform.popups, button == 2 ? QList<Popup>{Popup::Memo} : QList<Popup>{});
    QCOMPARE(form.Text1.text, memoAfter);
    QCOMPARE(platform.clipboard, clipboardAfter);
}

QTEST_GUILESS_MAIN(TestClipboard)
#include "tst_clipboard.moc"
