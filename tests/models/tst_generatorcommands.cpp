// The frame the eight generator commands share: the checks before any work,
// the erase question, Label2 as the status line and the sheet afterwards; and
// the start-number table.
#include "../generators/generatortest.h"

#include "generators/texts/failuretexts.h"
#include "generators/texts/generatortexts.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace kz;

Q_DECLARE_METATYPE(kz::Command)
Q_DECLARE_METATYPE(kz::Generator)

namespace {

void addGeneratorRows(bool (*keep)(Generator) = nullptr)
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Generator>("generator");
    for (const GeneratorCase &c : allGenerators())
        if (!keep || keep(c.generator))
            QTest::newRow(c.tag) << c.command << c.generator;
}

const QString kRowA = QStringLiteral(" 1, 2, 3, 4, 5, 6");

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void emptySheetAsksNothing_data() { addGeneratorRows(); }
    void emptySheetAsksNothing();
    void eraseCancelKeepsSheet_data() { addGeneratorRows(); }
    void eraseCancelKeepsSheet();
    void eraseOkEmptiesBeforeOwnInput_data() { addGeneratorRows(); }
    void eraseOkEmptiesBeforeOwnInput();
    void missingHistoryChangesNothing_data() { addGeneratorRows(); }
    void missingHistoryChangesNothing();
    void fewDrawsRefused_data();
    void fewDrawsRefused();
    void fewDrawsEnoughForSome_data();
    void fewDrawsEnoughForSome();
    void makingStatusBeforeInput_data();
    void makingStatusBeforeInput();
    void panelsHidden_data() { addGeneratorRows(); }
    void panelsHidden();
    void damagedHistoryFile_data() { addGeneratorRows(); }
    void damagedHistoryFile();
    void startTable_data();
    void startTable();
    void startTableOncePerRun();
    void eachGameFillsTheSheet_data();
    void eachGameFillsTheSheet();
    void fixedNumbersOfEachGame_data();
    void fixedNumbersOfEachGame();
    void fixedAnswerOfEachGame_data();
    void fixedAnswerOfEachGame();
};

void TestFrame::emptySheetAsksNothing()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    GeneratorBench b(rules::randomDraws(100, 7));
    answerOwnInput(b.fake, generator);
    (b.form.*command)();
    QVERIFY(!b.fake.boxTexts().contains(QStringLiteral("ﾃﾞｰﾀを消去しますか？")));
    QCOMPARE(rules::checkSheet(b.form), QString());
    QVERIFY(b.form.Label2.visible);
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QCOMPARE(b.form.Label2.toolTip, QStringLiteral("当選回数を確認しましょう"));
    QCOMPARE(b.form.Label2.fontSize, 11.0);
    QCOMPARE(b.fake.busyDepth, 0);
}

void TestFrame::eraseCancelKeepsSheet()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    GeneratorBench b(rules::randomDraws(100, 7));
    setSheet(b.form, {kRowA});
    b.form.Label2.caption = QStringLiteral("マウス入力盤");
    b.form.Label2.visible = true;
    b.fake.boxAnswers << AnswerCancel;
    (b.form.*command)();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
    QCOMPARE(b.fake.boxes[0].style, 33);
    QCOMPARE(sheetRows(b.form).value(0), kRowA);
    QVERIFY(b.fake.inputs.isEmpty());
    // 1-or-2 random leaves the label as it was; the others hide it.
    QCOMPARE(b.form.Label2.visible, generator == Generator::OneOrTwo);
    QCOMPARE(b.form.Label2.caption, QStringLiteral("マウス入力盤"));
}

void TestFrame::eraseOkEmptiesBeforeOwnInput()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    GeneratorBench b(rules::randomDraws(100, 7));
    setSheet(b.form, {kRowA, kRowA});
    b.fake.boxAnswers << AnswerOk;
    // The own input is cancelled (or, without one, the generator runs).
    if (generator == Generator::Recommended || generator == Generator::OneOrTwo)
        b.fake.boxAnswers << AnswerCancel;
    (b.form.*command)();
    QCOMPARE(b.fake.boxes.value(0).text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
    const bool hasOwnInput = generator == Generator::SemiAuto || generator == Generator::Strong2 ||
                             generator == Generator::Weak2 || generator == Generator::Recommended ||
                             generator == Generator::OneOrTwo;
    if (hasOwnInput) {
        QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
        QVERIFY(!b.form.Label2.visible);
    } else {
        QCOMPARE(rules::checkSheet(b.form), QString());
    }
}

void TestFrame::missingHistoryChangesNothing()
{
    QFETCH(Command, command);
    GeneratorBench b;
    setSheet(b.form, {kRowA});
    (b.form.*command)();
    QVERIFY(b.fake.boxTexts().contains(historyPlacingMessage(kGame6of43)));
    QVERIFY(!b.fake.boxTexts().contains(QStringLiteral("ﾃﾞｰﾀを消去しますか？")));
    QCOMPARE(sheetRows(b.form).value(0), kRowA);
    QVERIFY(b.fake.inputs.isEmpty());
}

void TestFrame::fewDrawsRefused_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Generator>("generator");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("box");
    // The generators' names as the box writes them.
    const QMap<Generator, QString> names{
            {Generator::Strong1, QStringLiteral("強ランダム１")},
            {Generator::Strong2, QStringLiteral("強ランダム２")},
            {Generator::Weak1, QStringLiteral("弱ランダム１")},
            {Generator::Weak2, QStringLiteral("弱ランダム２")},
            {Generator::Amazing, QStringLiteral("驚異のﾗﾝﾀﾞﾑ")},
            {Generator::OneOrTwo, QStringLiteral("1or2ﾗﾝﾀﾞﾑ")},
    };
    for (const GeneratorCase &c : allGenerators()) {
        if (!needsRecentDraws(c.generator))
            continue;
        QVERIFY2(names.contains(c.generator), c.tag);
        for (int n : {0, 1, 2}) {
            const QString box =
                    names[c.generator] +
                    QStringLiteral(" でデータを作るには、当選番号が3回分以上必要です。\r"
                                   "（最近3回の当選番号との一致数を調べるためです。）\r"
                                   "今の atarigrp.txt には ") +
                    QString::number(n) +
                    QStringLiteral(" 回分しかありません。\r"
                                   "「番号登録」で当選番号を追加してから、もう一度お試し下さい。");
            QTest::addRow("%s, %d draws", c.tag, n) << c.command << c.generator << n << box;
        }
    }
}

void TestFrame::fewDrawsRefused()
{
    QFETCH(Command, command);
    QFETCH(int, draws);
    QFETCH(QString, box);
    GeneratorBench b;
    b.setHistory(rules::randomDraws(draws, 3)); // no draws: the heading line only
    setSheet(b.form, {kRowA});
    b.form.Label2.caption = QStringLiteral("マウス入力盤");
    (b.form.*command)();
    QCOMPARE(b.fake.boxes.size(), 1);
    QCOMPARE(b.fake.boxes[0].style, 48);
    QCOMPARE(b.fake.boxes[0].text, box);
    QCOMPARE(sheetRows(b.form).value(0), kRowA);
    QVERIFY(b.fake.inputs.isEmpty());
    QCOMPARE(b.form.Label2.caption, QStringLiteral("マウス入力盤"));
}

void TestFrame::fewDrawsEnoughForSome_data()
{
    addGeneratorRows([](Generator g) { return !needsRecentDraws(g); });
}

void TestFrame::fewDrawsEnoughForSome()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    // Semi-automatic needs no draws; recommended random says it lacks start numbers.
    GeneratorBench b(rules::randomDraws(2, 3));
    answerOwnInput(b.fake, generator);
    (b.form.*command)();
    if (generator == Generator::SemiAuto) {
        QCOMPARE(rules::checkSheet(b.form), QString());
        QVERIFY(b.fake.boxes.isEmpty());
    } else {
        QCOMPARE(b.fake.boxes.size(), 2);
        QCOMPARE(b.fake.boxes[1].style, 48);
        QVERIFY(b.fake.boxes[1].text.contains(QStringLiteral("10個そろいません")));
        QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
        QVERIFY(!b.form.Label2.visible);
    }
}

void TestFrame::makingStatusBeforeInput_data()
{
    addGeneratorRows([](Generator g) {
        return g == Generator::SemiAuto || g == Generator::Strong2 || g == Generator::Weak2 ||
               g == Generator::Recommended || g == Generator::OneOrTwo;
    });
}

void TestFrame::makingStatusBeforeInput()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    GeneratorBench b(rules::randomDraws(100, 7));
    b.form.Label2.caption = QStringLiteral("マウス入力盤");
    b.form.Label2.fontSize = 12;
    Label during;
    b.fake.onAsk = [&] { during = b.form.Label2; };
    (b.form.*command)(); // the own input is cancelled
    QCOMPARE(b.fake.inputs.size() + b.fake.boxes.size(), 1);
    if (generator == Generator::Recommended || generator == Generator::OneOrTwo) {
        // Their question comes before the status line.
        QCOMPARE(b.fake.boxes[0].style, 35);
        QVERIFY(!during.visible);
        QCOMPARE(during.fontSize, 12.0);
    } else {
        QCOMPARE(during.caption, QStringLiteral("ﾃﾞｰﾀ作成中"));
        QVERIFY(during.visible);
        // Strong and weak random 2 set the font size only once the limits are accepted.
        QCOMPARE(during.fontSize, generator == Generator::SemiAuto ? 11.0 : 12.0);
    }
    QVERIFY(!b.form.Label2.visible);
    QCOMPARE(sheetRows(b.form), QStringList(10, QString()));
}

void TestFrame::panelsHidden()
{
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    GeneratorBench b(rules::randomDraws(100, 7));
    b.form.MSFlexGrid1.setVisible(true);
    b.form.Frame1Visible = b.form.Frame4Visible = b.form.Command2Visible = true;
    answerOwnInput(b.fake, generator);
    (b.form.*command)();
    QVERIFY(!b.form.MSFlexGrid1.visible());
    QVERIFY(!b.form.Frame1Visible);
    QVERIFY(!b.form.Frame4Visible);
    QVERIFY(!b.form.Command2Visible);
}

void TestFrame::damagedHistoryFile()
{
    // A history file with damaged lines and lone CR line ends: every generator
    // still makes rows that meet its rules, measured by the text definition.
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    for (quint64 seed = 1; seed <= 8; ++seed) {
        GeneratorBench b({}, seed);
        QVERIFY(writeBytes(
                b.dir.file(QStringLiteral("atarigrp.txt")),
                readBytes(fixturePath(QStringLiteral("generators/damaged_history.txt")))));
        answerOwnInput(b.fake, generator);
        (b.form.*command)();
        QCOMPARE(b.form.maxn(), 80);
        const QStringList draws = b.form.tdata.texts().mid(1);
        QCOMPARE(rules::checkSheet(b.form), QString());
        const QStringList rows = rules::rowsOf(b.form);
        switch (generator) {
        case Generator::SemiAuto:
            for (const QString &row : rows)
                QVERIFY(rules::numbersOf(row).contains(7) && rules::numbersOf(row).contains(17));
            break;
        case Generator::Strong1:
        case Generator::Strong2:
            QCOMPARE(rules::checkHistoryRules(rows, draws, 0,
                                              generator == Generator::Strong1 ? 16 : 8, true, 2),
                     QString());
            QCOMPARE(rules::checkDifferentStarts(rows), QString());
            break;
        case Generator::Weak1:
        case Generator::Weak2:
            QCOMPARE(rules::checkHistoryRules(rows, draws, 0,
                                              generator == Generator::Weak1 ? 16 : 8, true, 2),
                     QString());
            QCOMPARE(rules::checkStarts(rows, rules::startRanking(draws).mid(0, 10)), QString());
            break;
        case Generator::Amazing:
            QCOMPARE(rules::checkHistoryRules(rows, draws, 0, 0, false, 1), QString());
            QCOMPARE(rules::checkDifferentStarts(rows), QString());
            break;
        case Generator::Recommended:
            QCOMPARE(rules::checkDifferentStarts(rows), QString());
            break;
        case Generator::OneOrTwo:
            QCOMPARE(rules::checkHistoryRules(rows, draws, 0, 16, true, 2), QString());
            break;
        }
    }
}

void TestFrame::startTable_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QList<int>>("top10");
    QTest::addColumn<int>("firstCount");
    QTest::newRow("no draws") << QStringList() << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 0;
    QStringList counted;
    for (int i = 0; i < 4; ++i)
        counted << drawText({7, 9, 11, 13, 15, 17}, 1) << drawText({3, 9, 11, 13, 15, 17}, 1);
    counted << drawText({1, 9, 11, 13, 15, 17}, 2) << drawText({1, 8, 11, 13, 15, 17}, 2);
    QTest::newRow("4 for 7, 4 for 3, 2 for 1")
            << counted << QList<int>{3, 7, 1, 2, 4, 5, 6, 8, 9, 10} << 4;
    QStringList odd = counted;
    odd << QStringLiteral("ab,12,13,14,15,16, 1") << QStringLiteral("44,45,46,47,48,49, 1")
        << QStringLiteral(" 0, 1, 2, 3, 4, 5, 6") << QString();
    QTest::newRow("starts that are no entry are not counted")
            << odd << QList<int>{3, 7, 1, 2, 4, 5, 6, 8, 9, 10} << 4;
    QStringList three;
    for (int s : {12, 5, 12, 30, 5, 12})
        three << drawText({s, 31, 32, 33, 34, 35}, 1);
    QTest::newRow("three start numbers: the rest in ascending order")
            << three << QList<int>{12, 5, 30, 1, 2, 3, 4, 6, 7, 8} << 3;
}

void TestFrame::startTable()
{
    QFETCH(QStringList, draws);
    QFETCH(QList<int>, top10);
    QFETCH(int, firstCount);
    GeneratorBench b;
    writeBytes(b.dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws));
    QVERIFY(b.read());
    b.form.sttoukeimk();
    QCOMPARE(b.form.sttoukei, 1);
    QList<int> got;
    for (int e = 1; e <= 10; ++e)
        got << b.form.freqtab2.number[e];
    QCOMPARE(got, top10);
    QCOMPARE(b.form.freqtab2.count[1], firstCount);
    // Every number once; counts descending; equal counts in ascending number order.
    QSet<int> numbers;
    for (int e = 1; e <= 43; ++e) {
        numbers.insert(b.form.freqtab2.number[e]);
        if (e > 1) {
            QVERIFY(b.form.freqtab2.count[e - 1] >= b.form.freqtab2.count[e]);
            if (b.form.freqtab2.count[e - 1] == b.form.freqtab2.count[e])
                QVERIFY(b.form.freqtab2.number[e - 1] < b.form.freqtab2.number[e]);
        }
    }
    QCOMPARE(numbers.size(), 43);
}

void TestFrame::startTableOncePerRun()
{
    // The second weak-random command of a run uses the table of the first,
    // even after a draw was added that would change the ranking.
    QStringList draws = rules::randomDraws(60, 11);
    GeneratorBench b(draws);
    b.form.mkjrnd1_Click();
    QCOMPARE(b.form.sttoukei, 1);
    QList<int> first;
    for (int e = 1; e <= 10; ++e)
        first << b.form.freqtab2.number[e];
    for (int i = 0; i < 40; ++i)
        draws << drawText({38, 39, 40, 41, 42, 43}, 1);
    b.setHistory(draws);
    b.fake.boxAnswers << AnswerOk;
    b.form.mkjrnd1_Click();
    QList<int> second;
    for (int e = 1; e <= 10; ++e)
        second << b.form.freqtab2.number[e];
    QCOMPARE(second, first);
    QCOMPARE(rules::checkStarts(rules::rowsOf(b.form), first), QString());
}

namespace {

// Draws of a game from a seeded source: main numbers ascending, then the
// bonus numbers, each of the numbers left.
QStringList drawsOf(const Game &game, int count, unsigned seed)
{
    std::mt19937 source(seed);
    QStringList draws;
    for (int k = 0; k < count; ++k) {
        QList<int> pool;
        for (int n = 1; n <= game.highestNumber; ++n)
            pool << n;
        std::shuffle(pool.begin(), pool.end(), source);
        QList<int> main = pool.mid(0, game.numbersPerTicket);
        QList<int> bonus = pool.mid(game.numbersPerTicket, game.bonusPerDraw);
        std::sort(main.begin(), main.end());
        std::sort(bonus.begin(), bonus.end());
        QStringList texts;
        for (int n : main + bonus)
            texts << QString::number(n).rightJustified(2);
        draws << texts.join(QLatin1Char(','));
    }
    return draws;
}

// What is wrong with a row as a combination of the game, or nothing: the
// numbers in two characters each, commas between, ascending, of 1 to the
// highest.
QString rowFault(const QString &row, const Game &game)
{
    if (row.size() != 3 * game.numbersPerTicket - 1)
        return QStringLiteral("length %1").arg(row.size());
    int last = 0;
    for (int i = 0; i < game.numbersPerTicket; ++i) {
        if (i > 0 && row[3 * i - 1] != QLatin1Char(','))
            return QStringLiteral("no comma before number %1").arg(i + 1);
        const QString piece = row.mid(3 * i, 2);
        const int n = piece.trimmed().toInt();
        if (piece != QString::number(n).rightJustified(2) || n <= last || n > game.highestNumber)
            return QStringLiteral("number %1 is '%2'").arg(i + 1).arg(piece);
        last = n;
    }
    return QString();
}

} // namespace

void TestFrame::eachGameFillsTheSheet_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Generator>("generator");
    for (const char *game : {"6of43", "7of37", "5of31"})
        for (const GeneratorCase &c : allGenerators())
            QTest::addRow("%s, %s", game, c.tag)
                    << QString::fromLatin1(game) << c.command << c.generator;
}

void TestFrame::eachGameFillsTheSheet()
{
    QFETCH(QString, game);
    QFETCH(Command, command);
    QFETCH(Generator, generator);
    const Game &played = *gameById(game.toStdString());
    GeneratorBench b;
    b.form.game = &played;
    b.form.sheetlayout();
    // Only the game's own history is there to read.
    QVERIFY(writeBytes(b.dir.file(historyFileName(played)), historyBytes(drawsOf(played, 30, 5))));
    answerOwnInput(b.fake, generator);
    (b.form.*command)();
    // No box but the generator's own question.
    const int asked = generator == Generator::Recommended || generator == Generator::OneOrTwo;
    QVERIFY2(b.fake.boxes.size() == asked, qPrintable(b.fake.boxTexts().join(QLatin1Char('|'))));
    QCOMPARE(b.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    QCOMPARE(b.form.maxn(), 30);
    const QStringList rows = rules::rowsOf(b.form);
    for (int k = 0; k < 10; ++k) {
        QVERIFY2(rowFault(rows[k], played).isEmpty(),
                 qPrintable(rows[k] + QStringLiteral(": ") + rowFault(rows[k], played)));
        if (k > 0)
            QVERIFY2(rows[k - 1] < rows[k], qPrintable(rows[k])); // sorted, all different
        if (generator == Generator::SemiAuto)
            QVERIFY(rows[k].contains(QStringLiteral(" 7")) &&
                    rows[k].contains(QStringLiteral("17")));
    }
    QCOMPARE(b.form.MSFlexGrid2.colWidth(1), played == kGame7of37 ? 2520 : 2160);
}

void TestFrame::fixedNumbersOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("caption"); // Label2 afterwards; empty: hidden
    // The longest answer is one number fewer than a ticket, each of two
    // characters and a comma; one character more ends the command silently.
    QTest::newRow("6: five numbers and a comma")
            << "6of43"
            << " 1, 2, 3, 4, 5," << true << QStringLiteral("ﾃﾞｰﾀ作成終了");
    QTest::newRow("6: 16 characters") << "6of43"
                                      << " 1, 2, 3, 4, 5,,," << false << QString();
    QTest::newRow("7: six numbers and a comma")
            << "7of37"
            << " 1, 2, 3, 4, 5,37," << true << QStringLiteral("ﾃﾞｰﾀ作成終了");
    QTest::newRow("7: 19 characters") << "7of37"
                                      << " 1, 2, 3, 4, 5,37, 6" << false << QString();
    QTest::newRow("7: 38") << "7of37"
                           << " 1,38" << false << QStringLiteral("Try again !");
    QTest::newRow("5: four numbers and a comma")
            << "5of31"
            << " 1, 2, 3,31," << true << QStringLiteral("ﾃﾞｰﾀ作成終了");
    QTest::newRow("5: 13 characters") << "5of31"
                                      << " 1, 2, 3,31, " << false << QString();
    QTest::newRow("5: 32") << "5of31"
                           << " 1,32" << false << QStringLiteral("Try again !");
}

void TestFrame::fixedNumbersOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, fixed);
    QFETCH(bool, made);
    QFETCH(QString, caption);
    const Game &played = *gameById(game.toStdString());
    GeneratorBench b;
    b.form.game = &played;
    QVERIFY(writeBytes(b.dir.file(historyFileName(played)), historyBytes(drawsOf(played, 3, 2))));
    b.fake.inputAnswers << fixed;
    b.form.MnuSemiatmk_Click();
    // The prompt is the same for every game.
    QCOMPARE(b.fake.inputs.size(), 1);
    QCOMPARE(b.fake.inputs[0].prompt, gentext::fixedNumbersPrompt());
    const QStringList rows = rules::rowsOf(b.form);
    QCOMPARE(rows[0].isEmpty(), !made);
    if (made) {
        const QStringList numbers = fixed.chopped(1).split(QLatin1Char(','));
        for (const QString &row : rows) {
            QVERIFY2(rowFault(row, played).isEmpty(), qPrintable(row));
            for (const QString &n : numbers)
                QVERIFY2(row.split(QLatin1Char(',')).contains(n), qPrintable(row));
        }
    }
    QCOMPARE(b.form.Label2.visible ? b.form.Label2.caption : QString(), caption);
    // A refusal of the input's form says so in a box; the length, in none.
    QCOMPARE(b.fake.boxTexts(), caption == QStringLiteral("Try again !")
                                        ? QStringList{QStringLiteral("入力ミスです。")}
                                        : QStringList());
}

// The same limit where the command line gives the answer, and its explanation.
void TestFrame::fixedAnswerOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("longest"); // the longest answer taken
    QTest::addColumn<int>("limit");
    QTest::newRow("6 of 43") << "6of43"
                             << " 1, 2, 3, 4, 5, 6, 7"
                             << " 1, 2, 3, 4, 5," << 15;
    QTest::newRow("7 of 37") << "7of37"
                             << " 1, 2, 3, 4, 5, 6, 7, 8, 9"
                             << " 1, 2, 3, 4, 5,37," << 18;
    QTest::newRow("5 of 31") << "5of31"
                             << " 1, 2, 3, 4, 5, 6"
                             << "31, 2, 3, 4," << 12;
}

void TestFrame::fixedAnswerOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, draw);
    QFETCH(QString, longest);
    QFETCH(int, limit);
    QCOMPARE(longest.size(), limit);
    const DrawHistory history = DrawHistory::fromLines(
            {QStringLiteral("[ テスト用の当選番号 ]"), QStringLiteral("第1回=") + draw},
            *gameById(game.toStdString()));
    GenerateRequest request;
    request.generator = Generator::SemiAuto;
    request.fixed = longest;
    QCOMPARE(generateTen(history, request, 1).stop, GenerateStop::Made);
    request.fixed = longest + QLatin1Char(' ');
    const GenerateResult refused = generateTen(history, request, 1);
    QCOMPARE(refused.stop, GenerateStop::AnswerNotTaken);
    QCOMPARE(refused.message,
             QStringLiteral("--fixed の値 \"") + request.fixed +
                     QStringLiteral("\" は受け付けられません。1 文字以上 ") +
                     QString::number(limit) +
                     QStringLiteral(" 文字以内 (例 \" 7,17\") で指定して下さい。"));
}

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_generatorcommands.moc"
