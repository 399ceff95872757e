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
    void rowsOfEachGame_data();
    void rowsOfEachGame();
    void sheetCommandsOfEachGame_data();
    void sheetCommandsOfEachGame();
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

void TestSheetCheck::rowsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("valid");
    QTest::newRow("7: valid") << "7of37"
                              << " 3,11,17,25,30,36,37" << true;
    QTest::newRow("7: descending") << "7of37"
                                   << "37,36,30,25,17,11, 3" << true;
    QTest::newRow("7: 38") << "7of37"
                           << " 3,11,17,25,30,36,38" << false;
    QTest::newRow("7: six numbers") << "7of37"
                                    << " 3,11,17,25,30,36" << false;
    QTest::newRow("7: repeat") << "7of37"
                               << " 3,11,17,25,30,36, 3" << false;
    QTest::newRow("7: a draw text") << "7of37"
                                    << " 3,11,17,25,30,36,37, 1, 2" << false;
    QTest::newRow("5: valid") << "5of31"
                              << " 3,11,17,25,31" << true;
    QTest::newRow("5: 32") << "5of31"
                           << " 3,11,17,25,32" << false;
    QTest::newRow("5: six numbers") << "5of31"
                                    << " 3,11,17,25,30,31" << false;
    QTest::newRow("5: four numbers") << "5of31"
                                     << " 3,11,17,25" << false;
    QTest::newRow("5: 17 characters") << "5of31"
                                      << " 3,11,17,25,30, 1" << false;
    QTest::newRow("6: seven numbers") << "6of43"
                                      << " 3,11,17,25,30,36,37" << false;
    QTest::newRow("6: five numbers") << "6of43"
                                     << " 3,11,17,25,31" << false;
}

void TestSheetCheck::rowsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, row);
    QFETCH(bool, valid);
    FormFixture env;
    env.form.game = gameById(game.toStdString());
    setSheet(env.form, {QString(), row});
    QCOMPARE(env.form.sheetcheck(), valid ? 0 : 2);
    QCOMPARE(env.fake.boxTexts(),
             valid ? QStringList()
                   : QStringList{QStringLiteral(" データ B に、入力ミスがあります。")});
}

void TestSheetCheck::sheetCommandsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("pasted");   // two rows, out of order
    QTest::addColumn<QStringList>("rows"); // rows A and B once ordered
    QTest::newRow("6 of 43") << "6of43"
                             << "A\t43, 1,20, 5, 9,14\n 3, 4, 5, 6, 7, 8"
                             << QStringList{" 1, 5, 9,14,20,43", " 3, 4, 5, 6, 7, 8"};
    QTest::newRow("7 of 37") << "7of37"
                             << "A\t37, 1,20, 5, 9,14, 2\n 3, 4, 5, 6, 7, 8, 9"
                             << QStringList{" 1, 2, 5, 9,14,20,37", " 3, 4, 5, 6, 7, 8, 9"};
    QTest::newRow("5 of 31") << "5of31"
                             << "A\t31, 1,20, 5, 9\n 3, 4, 5, 6, 7"
                             << QStringList{" 1, 5, 9,20,31", " 3, 4, 5, 6, 7"};
}

void TestSheetCheck::sheetCommandsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, pasted);
    QFETCH(QStringList, rows);
    FormFixture env;
    const Game &played = *gameById(game.toStdString());
    env.form.game = &played;
    env.form.sheetlayout();
    // Pasted from row A: the row letter and tab before the numbers go.
    env.fake.clipboard = pasted;
    env.form.MSFlexGrid2.setRow(1);
    env.form.mnupaste1_Click();
    QCOMPARE(env.form.sheetcheck(), 0);
    // The order button sorts each row's numbers, then the rows (the empty
    // ones first).
    env.form.Command1_Click();
    QCOMPARE(sheetRows(env.form).mid(7), (QStringList{QString(), rows[0], rows[1]}));
    QCOMPARE(sheetRows(env.form)[8].size(), played.combinationTextWidth());

    // The mark sheet of row I: its numbers marked, the places after the
    // highest number crossed out, the others as they are.
    env.form.MnuMs1b1_Click();
    env.form.Option2.select(8);
    env.form.Option2_Click(8);
    const QStringList numbers = rows[0].split(QLatin1Char(','));
    int marks = 0, crosses = 0;
    const Grid &marked = env.form.MSFlexGrid4;
    for (int c = 0; c < marked.cols(); ++c) {
        for (int r = 0; r < marked.rows(); ++r) {
            const int n = 10 * c + r + 1;
            const QString cell = marked.textMatrix(r, c);
            const bool inRow = numbers.contains(QString::number(n).rightJustified(2));
            if (n > played.highestNumber)
                QCOMPARE(cell, QStringLiteral("×"));
            else
                QCOMPARE(cell, inRow ? QStringLiteral("■") : QString::number(n).rightJustified(2));
            marks += cell == QStringLiteral("■");
            crosses += cell == QStringLiteral("×");
        }
    }
    QCOMPARE(marks, played.numbersPerTicket);
    QCOMPARE(marked.cols() * marked.rows() - crosses, played.highestNumber);

    // The input board writes the game's highest number into row C, then
    // takes the row back with BS.
    env.fake.boxAnswers << int(AnswerNo); // the rows stay
    env.form.MnuHdmake_Click();
    env.form.Option1.select(2);
    Grid &board = env.form.MSFlexGrid3;
    board.setRow((played.highestNumber - 1) % 10);
    board.setCol((played.highestNumber - 1) / 10);
    env.form.MSFlexGrid3_Click();
    QCOMPARE(sheetRows(env.form)[2], QString::number(played.highestNumber));
    QCOMPARE(sheetRows(env.form)[8], rows[0]);
    board.setRow(7);
    board.setCol(board.cols() - 1);
    QCOMPARE(board.text(), QStringLiteral("BS"));
    env.form.MSFlexGrid3_Click();
    QCOMPARE(sheetRows(env.form)[2], QString::number(played.highestNumber).left(1));
}

QTEST_GUILESS_MAIN(TestSheetCheck)
#include "tst_sheetcommands.moc"
