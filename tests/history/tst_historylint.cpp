#include "base/textfile.h"
#include "fakeplatform.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "testutil.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using namespace kz;

namespace {

// A second statement of the well-formed draw, written apart from the check: one
// regular expression for the layout, then the values.
bool wellFormedByPattern(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString d = eq < 0 ? line : line.mid(eq + 1);
    static const QString num = QStringLiteral("( [1-9]|[1-3][0-9]|4[0-3])");
    static const QString sep = QStringLiteral("[^0-9 ]");
    static const QRegularExpression layout(QStringLiteral("\\A") + num + sep + num + sep + num +
                                           sep + num + sep + num + sep + num + sep +
                                           QStringLiteral("+") + num + QStringLiteral("\\z"));
    const QRegularExpressionMatch m = layout.match(d);
    if (!m.hasMatch())
        return false;
    int n[7];
    for (int i = 0; i < 7; ++i)
        n[i] = m.captured(i + 1).trimmed().toInt();
    for (int i = 1; i < 6; ++i) {
        if (n[i] <= n[i - 1])
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (n[i] == n[6])
            return false;
    }
    return true;
}

} // namespace

class TestHistoryLint : public QObject
{
    Q_OBJECT
private slots:
    void problemOfALine_data();
    void problemOfALine();
    void problemOfALineOfEachGame_data();
    void problemOfALineOfEachGame();
    void agreesWithThePatternOnSlips();
    void findingsNameDrawNumberAndLine();
    void fixtureOfEverySlip();
};

void TestHistoryLint::problemOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");

    // Well-formed draws.
    QTest::newRow("usual") << QStringLiteral("第1回= 1, 8,13,25,30,41,22") << QString();
    QTest::newRow("no label") << QStringLiteral("= 1, 8,13,25,30,41,22") << QString();
    QTest::newRow("no equals sign at all") << QStringLiteral(" 1, 8,13,25,30,41,22") << QString();
    QTest::newRow("other separators") << QStringLiteral("x= 1/ 2- 3: 4; 5. 6#43") << QString();
    QTest::newRow("full-width separators")
            << QStringLiteral("第9回= 1、 2、 3、 4、 5、 6、 7") << QString();
    QTest::newRow("tab is no space of a number text")
            << QStringLiteral("x= 1\t 2\t 3\t 4\t 5\t 6\t 7") << QString();
    QTest::newRow("longer separator before the bonus")
            << QStringLiteral("x= 1, 2, 3, 4, 5, 6,,/ 7") << QString();
    QTest::newRow("equals sign as a separator")
            << QStringLiteral("x=10,20,30,40,41,42=43") << QString();
    QTest::newRow("highest numbers") << QStringLiteral("x=38,39,40,41,42,43, 1") << QString();

    // Empty lines and missing draw texts.
    QTest::newRow("empty line") << QString()
                                << QStringLiteral("空行です（これより後の回数が1つずれます）");
    QTest::newRow("nothing after the equals sign")
            << QStringLiteral("第5回=") << QStringLiteral("「=」の後に当選番号がありません");
    QTest::newRow("only spaces") << QStringLiteral("第5回=   ")
                                 << QStringLiteral(
                                            "1番目の数字「  」が数字の形ではありません（1～9 "
                                            "は空白と数字、10～43 は2桁）");

    // Number texts.
    QTest::newRow("missing leading space")
            << QStringLiteral("第2回=1, 8,13,25,30,41,22")
            << QStringLiteral(
                       "1番目の数字「1,」が1桁です（1～9 は前に空白を付けて2文字で書きます）");
    QTest::newRow("leading zero") << QStringLiteral("第3回= 1,07,13,25,30,41,22")
                                  << QStringLiteral("2番目の数字「07」は「 7」と書きます");
    QTest::newRow("number too large") << QStringLiteral("第3回= 1, 7,13,25,30,44,22")
                                      << QStringLiteral("6番目の数字「44」が 1～43 の範囲外です");
    QTest::newRow("zero") << QStringLiteral("x= 0, 7,13,25,30,41,22")
                          << QStringLiteral("1番目の数字「 0」が 1～43 の範囲外です");
    QTest::newRow("full-width digits") << QStringLiteral("x= 1, 2,１３,25,30,41,22")
                                       << QStringLiteral("3番目の数字「１３」が数字の形ではありませ"
                                                         "ん（1～9 は空白と数字、10～43 は2桁）");
    QTest::newRow("control characters are shown as codes")
            << QStringLiteral("x= 1, 2,\x1b[,25,30,41,22")
            << QStringLiteral("3番目の数字「\\x1b[」が数字の形ではありません（1～9 "
                              "は空白と数字、10～43 は2桁）");
    QTest::newRow("number after trailing space")
            << QStringLiteral("x= 1, 2,3 ,25,30,41,22")
            << QStringLiteral("3番目の数字「3 」が数字の形ではありません（1～9 "
                              "は空白と数字、10～43 は2桁）");

    // Separators between the six.
    QTest::newRow("space as separator")
            << QStringLiteral("x= 4 9,16,23,33,40,11")
            << QStringLiteral("1番目の数字と2番目の数字の間の区切りが空白です");
    QTest::newRow("digit as separator")
            << QStringLiteral("x= 4, 9,16,233,40,11,12")
            << QStringLiteral("4番目の数字と5番目の数字の間の区切りが数字「3」です");

    // The first half of a line split in two, and its second half.
    QTest::newRow("split: first half")
            << QStringLiteral("第5回= 2, 9,14,26") << QStringLiteral("5番目の数字がありません");
    QTest::newRow("split: second half")
            << QStringLiteral("31,42,23")
            << QStringLiteral(
                       "4番目の数字がありません（「=」がないため行全体を当選番号として読みます）");
    QTest::newRow("split after a separator")
            << QStringLiteral("x= 2, 9,") << QStringLiteral("3番目の数字がありません");
    QTest::newRow("cut inside a number")
            << QStringLiteral("x= 2, 9,1")
            << QStringLiteral(
                       "3番目の数字「1」は1桁です（1～9 は前に空白を付けて2文字で書きます）");

    // The bonus and the separator before it.
    QTest::newRow("no bonus") << QStringLiteral("x= 1, 8,13,25,30,41")
                              << QStringLiteral("ボーナス数字がありません");
    QTest::newRow("separator, no bonus")
            << QStringLiteral("x= 1, 8,13,25,30,41,") << QStringLiteral("ボーナス数字がありません");
    QTest::newRow("one-digit bonus")
            << QStringLiteral("x= 1, 8,13,25,30,41,2")
            << QStringLiteral(
                       "ボーナス数字「2」は1桁です（1～9 は前に空白を付けて2文字で書きます）");
    QTest::newRow("bonus without separator")
            << QStringLiteral("x= 1, 8,13,25,30,4122")
            << QStringLiteral("6番目の数字とボーナス数字の間の区切りが数字「2」です");
    QTest::newRow("bonus after a space")
            << QStringLiteral("x= 1, 8,13,25,30,41 22")
            << QStringLiteral("6番目の数字とボーナス数字の間の区切りが空白です");
    QTest::newRow("space inside the last separator")
            << QStringLiteral("x= 4, 9,16,23,33,40, 11")
            << QStringLiteral("6番目の数字とボーナス数字の間の区切りが空白です");
    QTest::newRow("digit inside the last separator")
            << QStringLiteral("x= 4, 9,16,23,33,40,5,11")
            << QStringLiteral("6番目の数字とボーナス数字の間の区切りが数字「5」です");
    QTest::newRow("bonus out of range")
            << QStringLiteral("x= 4, 9,16,23,33,40,44")
            << QStringLiteral("ボーナス数字「44」が 1～43 の範囲外です");
    QTest::newRow("bonus with a leading zero")
            << QStringLiteral("x= 4, 9,16,23,33,40,05")
            << QStringLiteral("ボーナス数字「05」は「 5」と書きます");
    QTest::newRow("trailing space") << QStringLiteral("x= 4, 9,16,23,33,40,11 ")
                                    << QStringLiteral("行末に余分な空白があります");
    QTest::newRow("trailing separator")
            << QStringLiteral("x= 4, 9,16,23,33,40,11,")
            << QStringLiteral(
                       "ボーナス数字「1,」が1桁です（1～9 は前に空白を付けて2文字で書きます）");

    // The values.
    QTest::newRow("repeated number")
            << QStringLiteral("x= 3, 8, 8,25,30,41,22") << QStringLiteral("数字 8 が2回あります");
    QTest::newRow("repeated apart")
            << QStringLiteral("x= 3, 8,25,30,41, 8,22") << QStringLiteral("数字 8 が2回あります");
    QTest::newRow("out of order") << QStringLiteral("x= 5,15,10,20,25,30,35")
                                  << QStringLiteral("数字が小さい順ではありません（15 の次が 10）");
    QTest::newRow("descending") << QStringLiteral("x=41,30,25,13, 8, 1,22")
                                << QStringLiteral("数字が小さい順ではありません（41 の次が 30）");
    QTest::newRow("bonus equal to a main number")
            << QStringLiteral("x= 5,10,15,20,25,30,10")
            << QStringLiteral("ボーナス数字 10 が本数字と同じです");

    QTest::newRow("label without equals sign")
            << QStringLiteral("第5回 2, 9,14,26,31,42,23")
            << QStringLiteral(
                       "1番目の数字「第5」が数字の形ではありません（1～9 は空白と数字、10～43 は"
                       "2桁）（「=」がないため行全体を当選番号として読みます）");
}

void TestHistoryLint::problemOfALine()
{
    QFETCH(QString, line);
    QFETCH(QString, problem);
    QCOMPARE(lintLine(line, kGame6of43), problem);
    QCOMPARE(lintLine(line, kGame6of43).isEmpty(), wellFormedByPattern(line));
    // The same verdict from the draw text alone, as the draw table keeps it.
    QCOMPARE(isWellFormedDraw(drawTextOf(line), kGame6of43), problem.isEmpty());
}

void TestHistoryLint::problemOfALineOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");
    QTest::newRow("7 of 37") << "7of37" << QStringLiteral("第2回= 1, 4,12,19,25,33,37, 6,20")
                             << QString();
    QTest::newRow("7 of 37, second bonus above 37")
            << "7of37" << QStringLiteral("第1回= 2, 8,10,13,21,27,30, 5,39")
            << QStringLiteral("ボーナス数字2「39」が 1～37 の範囲外です");
    QTest::newRow("7 of 37, seventh above 37")
            << "7of37" << QStringLiteral("第9回= 1, 4,12,19,25,33,38, 6,20")
            << QStringLiteral("7番目の数字「38」が 1～37 の範囲外です");
    QTest::newRow("7 of 37, a line of 6 of 43")
            << "7of37" << QStringLiteral("第10回= 1, 8,13,25,30,41,22")
            << QStringLiteral("6番目の数字「41」が 1～37 の範囲外です");
    QTest::newRow("7 of 37, second bonus missing")
            << "7of37" << QStringLiteral("第3回= 1, 4,12,19,25,33,37, 6")
            << QStringLiteral("ボーナス数字2がありません");
    QTest::newRow("7 of 37, both bonus numbers missing")
            << "7of37" << QStringLiteral("第3回= 1, 4,12,19,25,33,37")
            << QStringLiteral("ボーナス数字1がありません");
    QTest::newRow("7 of 37, space at the end")
            << "7of37" << QStringLiteral("第4回= 1, 4,12,19,25,33,37, 6,20 ")
            << QStringLiteral("行末に余分な空白があります");
    QTest::newRow("7 of 37, a third bonus")
            << "7of37" << QStringLiteral("第5回= 1, 4,12,19,25,33,37, 6,20,9")
            << QStringLiteral("ボーナス数字2の後に余分な文字「,9」があります");
    QTest::newRow("7 of 37, space before the bonus")
            << "7of37" << QStringLiteral("第8回= 1, 4,12,19,25,33,37 6,20")
            << QStringLiteral("7番目の数字とボーナス数字1の間の区切りが空白です");
    QTest::newRow("7 of 37, digit between the bonus numbers")
            << "7of37" << QStringLiteral("第8回= 1, 4,12,19,25,33,37, 6020")
            << QStringLiteral("ボーナス数字1とボーナス数字2の間の区切りが数字「0」です");
    QTest::newRow("7 of 37, bonus numbers alike")
            << "7of37" << QStringLiteral("第6回= 1, 4,12,19,25,33,37, 6, 6")
            << QStringLiteral("ボーナス数字2 6 がボーナス数字1と同じです");
    QTest::newRow("7 of 37, bonus equal to a main number")
            << "7of37" << QStringLiteral("第7回= 1, 4,12,19,25,33,37,12,20")
            << QStringLiteral("ボーナス数字1 12 が本数字と同じです");
    QTest::newRow("7 of 37, seventh out of order")
            << "7of37" << QStringLiteral("第7回= 1, 4,12,19,25,33,30, 6,20")
            << QStringLiteral("数字が小さい順ではありません（33 の次が 30）");
    QTest::newRow("7 of 37, bonus numbers out of order")
            << "7of37" << QStringLiteral("第7回= 1, 4,12,19,25,33,37,20, 6")
            << QStringLiteral("ボーナス数字が小さい順ではありません（20 の次が 6）");
    QTest::newRow("7 of 37, a bonus number of 0")
            << "7of37" << QStringLiteral("第7回= 1, 4,12,19,25,33,37, 0, 6")
            << QStringLiteral("ボーナス数字1「 0」が 1～37 の範囲外です");
    QTest::newRow("7 of 37, a line of 5 of 31")
            << "7of37" << QStringLiteral("第11回= 3, 9,14,22,30,17")
            << QStringLiteral("7番目の数字がありません");
    QTest::newRow("7 of 37, the first two out of order")
            << "7of37" << QStringLiteral("第12回= 4, 1,12,19,25,33,37, 6,20")
            << QStringLiteral("数字が小さい順ではありません（4 の次が 1）");
    QTest::newRow("7 of 37, a main number twice")
            << "7of37" << QStringLiteral("第13回= 1, 4,12,19,25,25,37, 6,20")
            << QStringLiteral("数字 25 が2回あります");
    QTest::newRow("5 of 31") << "5of31" << QStringLiteral("第1回= 3, 9,14,22,30,17") << QString();
    QTest::newRow("5 of 31, a line of 6 of 43")
            << "5of31" << QStringLiteral("第7回= 1, 8,13,25,30,41,22")
            << QStringLiteral("5番目の数字とボーナス数字の間の区切りが数字「4」です");
    QTest::newRow("5 of 31, a line of 7 of 37")
            << "5of31" << QStringLiteral("第8回= 2, 8,10,13,21,27,30, 5,19")
            << QStringLiteral("5番目の数字とボーナス数字の間の区切りが数字「2」です");
    QTest::newRow("5 of 31, bonus above 31")
            << "5of31" << QStringLiteral("第9回= 3, 9,14,22,30,35")
            << QStringLiteral("ボーナス数字「35」が 1～31 の範囲外です");
    QTest::newRow("5 of 31, out of order")
            << "5of31" << QStringLiteral("第10回= 3,14, 9,22,30,17")
            << QStringLiteral("数字が小さい順ではありません（14 の次が 9）");
    QTest::newRow("5 of 31, long separator")
            << "5of31" << QStringLiteral("第4回= 3, 9,14,22,30=/31") << QString();
    QTest::newRow("5 of 31, spaced separator")
            << "5of31" << QStringLiteral("第4回= 3, 9,14,22,30 / 31")
            << QStringLiteral("5番目の数字とボーナス数字の間の区切りが空白です");
    QTest::newRow("5 of 31, bonus missing") << "5of31" << QStringLiteral("第2回= 3, 9,14,22,30")
                                            << QStringLiteral("ボーナス数字がありません");
    QTest::newRow("5 of 31, fifth above 31")
            << "5of31" << QStringLiteral("第3回= 3, 9,14,22,32,17")
            << QStringLiteral("5番目の数字「32」が 1～31 の範囲外です");
    QTest::newRow("5 of 31, bonus equal to a main number")
            << "5of31" << QStringLiteral("第5回= 3, 9,14,22,30=,14")
            << QStringLiteral("ボーナス数字 14 が本数字と同じです");
    QTest::newRow("5 of 31, label without equals sign")
            << "5of31" << QStringLiteral("第6回 3, 9,14,22,30,17")
            << QStringLiteral("1番目の数字「第6」が数字の形ではありません（1～9 は空白と数字、"
                              "10～31 は2桁）（「=」がないため行全体を当選番号として読みます）");
}

void TestHistoryLint::problemOfALineOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, line);
    QFETCH(QString, problem);
    const Game &g = *gameById(game.toStdString());
    QCOMPARE(lintLine(line, g), problem);
    QCOMPARE(isWellFormedDraw(drawTextOf(line), g), problem.isEmpty());
    const QList<LintFinding> findings = lintHistory({QStringLiteral("heading"), line}, g);
    QCOMPARE(findings.size(), problem.isEmpty() ? 0 : 1);
}

// Slips made at random in good lines: every line the pattern rejects is a
// finding and no other.
void TestHistoryLint::agreesWithThePatternOnSlips()
{
    QRandomGenerator rng(20240611);
    const QString alphabet = QStringLiteral(" 0123456789,=\t\n、x");
    int findings = 0;
    for (int round = 0; round < 20000; ++round) {
        // A good draw to start from.
        int pool[43];
        for (int i = 0; i < 43; ++i)
            pool[i] = i + 1;
        for (int i = 0; i < 7; ++i)
            std::swap(pool[i], pool[i + int(rng.bounded(43 - i))]);
        std::sort(pool, pool + 6);
        QString text;
        for (int i = 0; i < 6; ++i)
            text += numberText(pool[i]) + QLatin1Char(',');
        text += numberText(pool[6]);
        QString line = QStringLiteral("第") + QString::number(round) + QStringLiteral("回=") + text;
        const qsizetype labelEnd = line.indexOf(QLatin1Char('=')) + 1;
        const int slips = int(rng.bounded(3));
        for (int s = 0; s < slips; ++s) {
            const qsizetype at = labelEnd + qsizetype(rng.bounded(int(line.size() - labelEnd + 1)));
            const QChar c = alphabet[qsizetype(rng.bounded(int(alphabet.size())))];
            switch (rng.bounded(4)) {
            case 0:
                line.insert(at, c);
                break;
            case 1:
                if (at < line.size())
                    line.remove(at, 1);
                break;
            case 2:
                if (at < line.size())
                    line[at] = c;
                break;
            default: // two numbers change places
                if (at + 5 <= line.size())
                    line = line.left(at) + line.mid(at + 3, 2) + line.mid(at + 2, 1) +
                           line.mid(at, 2) + line.mid(at + 5);
                break;
            }
        }
        const bool clean = lintLine(line, kGame6of43).isEmpty();
        if (clean != wellFormedByPattern(line) ||
            clean != isWellFormedDraw(drawTextOf(line), kGame6of43))
            QFAIL(qPrintable(QStringLiteral("disagree on: ") + line));
        findings += clean ? 0 : 1;
    }
    // The slips made both kinds of line.
    QVERIFY(findings > 1000);
    QVERIFY(findings < 19000);
}

void TestHistoryLint::findingsNameDrawNumberAndLine()
{
    const QStringList lines = {QString(), // a heading is never a finding, even an empty one
                               QStringLiteral("第1回= 1, 8,13,25,30,41,22"), QString(),
                               QStringLiteral("第3回= 1, 8,13,25,30,41,22"),
                               QStringLiteral("第4回= 1, 8,13,25,30,41,41")};
    const QList<LintFinding> findings = lintHistory(lines, kGame6of43);
    QCOMPARE(findings.size(), 2);
    QCOMPARE(findings[0].draw, 2);
    QCOMPARE(findings[0].line, QString());
    QCOMPARE(findings[0].problem, QStringLiteral("空行です（これより後の回数が1つずれます）"));
    QCOMPARE(findings[1].draw, 4);
    QCOMPARE(findings[1].line, lines[4]);
    QCOMPARE(findings[1].problem, QStringLiteral("ボーナス数字 41 が本数字と同じです"));
    QVERIFY(lintHistory({QStringLiteral("heading only")}, kGame6of43).isEmpty());
    QVERIFY(lintHistory({}, kGame6of43).isEmpty());
    // Shown on one line, a joined line keeps its parts and marks the join.
    QCOMPARE(shownLine(QStringLiteral("第4回= 1\n第5回= 2\t")),
             QStringLiteral("第4回= 1↵第5回= 2\t"));
    QCOMPARE(shownLine(lines[4]), lines[4]);
}

void TestHistoryLint::fixtureOfEverySlip()
{
    const TextLines read = readTextLines(fixturePath(QStringLiteral("history_slips.txt")));
    QVERIFY(read.ok());
    QList<int> draws;
    for (const LintFinding &f : lintHistory(read.lines, kGame6of43)) {
        draws << f.draw;
        QCOMPARE(f.line, read.lines[f.draw]);
        QVERIFY(!f.problem.isEmpty());
    }
    QCOMPARE(draws, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16}));
}

QTEST_GUILESS_MAIN(TestHistoryLint)
#include "tst_historylint.moc"
