// The generate action: the ten rows of every generator from a fixed seed, as
// golden files of the combination file the command line writes, and every way
// it makes none.
#include "actions/generate.h"
#include "actions/historyload.h"
#include "base/textfile.h"
#include "history/drawhistory.h"
#include "sheet/combinationfile.h"
#include "testutil.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kz;

Q_DECLARE_METATYPE(kz::Generator)
Q_DECLARE_METATYPE(kz::GenerateStop)

namespace {

DrawHistory damagedHistory()
{
    return readHistoryFile(fixturePath(QStringLiteral("generators/damaged_history.txt")),
                           kGame6of43)
            .history;
}

DrawHistory twoDraws()
{
    return historyOf({drawText({1, 5, 9, 20, 33, 41}, 7), drawText({2, 6, 19, 25, 35, 39}, 36)});
}

// The history beside the golden files of a game other than 6 of 43, and
// generators/damaged_history.txt for 6 of 43.
QString gameHistoryPath(const Game &game)
{
    if (game == kGame6of43)
        return fixturePath(QStringLiteral("generators/damaged_history.txt"));
    return dataPath(QStringLiteral("generate/%1/%2")
                            .arg(QLatin1String(game.id.data(), qsizetype(game.id.size())),
                                 historyFileName(game)));
}

DrawHistory gameHistory(const Game &game)
{
    return readHistoryFile(gameHistoryPath(game), game).history;
}

// Its lines after "=", oldest first, read here from the file's bytes.
QStringList historyLines(const Game &game)
{
    QStringList lines;
    // Lines end with CR LF, or CR or LF alone.
    const QStringList all = decodeFileText(readBytes(gameHistoryPath(game)))
                                    .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : all.mid(1, all.size() - 2))
        lines << line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return lines;
}

// The rules of the generators written over the texts alone, for any game: a
// number in common is a piece of a line (the two characters, or the one left
// at the end of a short line, of each of its k main places) found in the
// row's text; a win is a line with three or more
// in common; the recent hits are those with the three last lines.
class GameRules
{
public:
    GameRules(const Game &game, QStringList lines)
        : m_game(game)
        , m_lines(std::move(lines))
    {}

    QString check(const QStringList &rows, const GenerateRequest &request) const
    {
        if (rows.size() != 10)
            return QStringLiteral("%1 rows").arg(rows.size());
        QStringList sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != rows || QSet<QString>(rows.begin(), rows.end()).size() != 10)
            return QStringLiteral("rows not ten different ones in order");
        for (const QString &row : rows)
            if (numbersOf(row).isEmpty())
                return QStringLiteral("'%1' is no combination of the game").arg(row);
        const int maxn = int(m_lines.size());
        switch (request.generator) {
        case Generator::SemiAuto: {
            for (const QString &piece : request.fixed.split(QLatin1Char(','))) {
                const int v = piece.trimmed().toInt();
                for (const QString &row : rows)
                    if (!numbersOf(row).contains(v))
                        return QStringLiteral("'%1' lacks the fixed %2").arg(row).arg(v);
            }
            return QString();
        }
        case Generator::Strong1:
            return orElse(history(rows, 0, (maxn + 2) / 5, 2), differentStarts(rows));
        case Generator::Strong2: {
            const QStringList xy = request.limits.split(QLatin1Char(','));
            return orElse(history(rows, xy[0].toInt(), xy[1].toInt(), 2), differentStarts(rows));
        }
        case Generator::Weak1:
            return history(rows, 0, maxn / 5, 2);
        case Generator::Weak2: {
            const QStringList xy = request.limits.split(QLatin1Char(','));
            return history(rows, xy[0].toInt(), xy[1].toInt(), 2);
        }
        case Generator::Amazing: {
            for (const QString &row : rows) {
                bool lent = false;
                for (const QString &line : m_lines)
                    lent = lent || inCommon(row, line) > 0;
                if (!lent)
                    return QStringLiteral("'%1' borrows nothing").arg(row);
            }
            return orElse(history(rows, 0, maxn, 1), differentStarts(rows));
        }
        case Generator::Recommended: {
            const QList<int> ranking = usableRanking();
            const bool top10 = request.mode == RecommendedMode::TopTen;
            QList<int> starts;
            for (const QString &row : rows)
                starts << numbersOf(row)[0];
            std::sort(starts.begin(), starts.end());
            QList<int> want = ranking.mid(0, top10 ? 10 : 20);
            std::sort(want.begin(), want.end());
            if (top10 ? starts != want : !std::all_of(starts.begin(), starts.end(), [&](int v) {
                    return want.contains(v);
                }))
                return QStringLiteral("starts not of the ranking");
            return differentStarts(rows);
        }
        case Generator::OneOrTwo: {
            const bool odd = request.parity == StartParity::Odd;
            QList<int> starts;
            for (const QString &row : rows)
                starts << numbersOf(row)[0];
            std::sort(starts.begin(), starts.end());
            // 1, 3, ..., 17 or 2, 4, ..., 18, and the tenth of the same kind
            // from 19 or 20 up to highest - numbers - 6.
            for (int i = 0; i < 9; ++i)
                if (starts[i] != (odd ? 1 : 2) + 2 * i)
                    return QStringLiteral("start %1 of the nine").arg(starts[i]);
            const int tenth = starts[9];
            const int top = m_game.highestNumber - m_game.numbersPerTicket - 6;
            if (tenth < (odd ? 19 : 20) || tenth > top || tenth % 2 != (odd ? 1 : 0))
                return QStringLiteral("the tenth start %1").arg(tenth);
            return history(rows, 0, (maxn * 2 + 5) / 10, 2);
        }
        }
        return QStringLiteral("unknown generator");
    }

private:
    static QString orElse(const QString &a, const QString &b) { return a.isEmpty() ? b : a; }

    // k different numbers 1 to N ascending, each in two characters, joined by
    // commas; empty otherwise.
    QList<int> numbersOf(const QString &row) const
    {
        const int k = m_game.numbersPerTicket;
        if (row.size() != 3 * k - 1)
            return {};
        QList<int> n;
        for (int i = 0; i < k; ++i) {
            const QString f = row.mid(3 * i, 2);
            const int v = f.trimmed().toInt();
            if (v < 1 || v > m_game.highestNumber || f != QStringLiteral("%1").arg(v, 2))
                return {};
            if ((i + 1 < k && row[3 * i + 2] != QLatin1Char(',')) ||
                (!n.isEmpty() && v <= n.last()))
                return {};
            n << v;
        }
        return n;
    }

    int inCommon(const QString &row, const QString &line) const
    {
        int hits = 0;
        for (int i = 0; i < m_game.numbersPerTicket; ++i) {
            const QString f = line.mid(3 * i, 2);
            hits += !f.isEmpty() && row.contains(f);
        }
        return hits;
    }

    QString history(const QStringList &rows, int x, int y, int maxShared) const
    {
        for (const QString &row : rows) {
            int recent = 0, wins = 0;
            for (qsizetype j = 0; j < m_lines.size(); ++j) {
                const int c = inCommon(row, m_lines[j]);
                recent += j >= m_lines.size() - 3 ? c : 0;
                wins += c >= 3;
            }
            if (recent < 3)
                return QStringLiteral("'%1' has %2 recent hits").arg(row).arg(recent);
            if (wins < x || wins > y)
                return QStringLiteral("'%1' won %2 times, limits %3 to %4")
                        .arg(row)
                        .arg(wins)
                        .arg(x)
                        .arg(y);
        }
        for (qsizetype i = 0; i < rows.size(); ++i)
            for (qsizetype j = i + 1; j < rows.size(); ++j) {
                int shared = 0;
                for (int v : numbersOf(rows[i]))
                    shared += numbersOf(rows[j]).contains(v);
                if (shared > maxShared)
                    return QStringLiteral("'%1' and '%2' share %3")
                            .arg(rows[i], rows[j])
                            .arg(shared);
            }
        return QString();
    }

    QString differentStarts(const QStringList &rows) const
    {
        QSet<int> starts;
        for (const QString &row : rows)
            starts.insert(numbersOf(row)[0]);
        return starts.size() == 10 ? QString() : QStringLiteral("start numbers repeat");
    }

    // The numbers that opened a line, most often first (equal counts in
    // ascending order), that can start a row with a number after it.
    QList<int> usableRanking() const
    {
        QMap<int, int> count;
        for (const QString &line : m_lines) {
            const int s = line.left(2).trimmed().toInt();
            if (s >= 1 && s <= m_game.highestNumber &&
                line.left(2) == QStringLiteral("%1").arg(s, 2))
                ++count[s];
        }
        QList<int> ranking;
        for (int v = 1; v <= m_game.highestNumber - m_game.numbersPerTicket; ++v)
            if (count.value(v) > 0)
                ranking << v;
        std::stable_sort(ranking.begin(), ranking.end(),
                         [&](int a, int b) { return count.value(a) > count.value(b); });
        return ranking;
    }

    const Game &m_game;
    QStringList m_lines;
};

GenerateRequest requestOf(Generator generator, const QString &option, const QString &value)
{
    GenerateRequest request;
    request.generator = generator;
    if (option == QLatin1String("limits"))
        request.limits = value;
    else if (option == QLatin1String("fixed"))
        request.fixed = value;
    else if (option == QLatin1String("even"))
        request.parity = StartParity::Even;
    else if (option == QLatin1String("top20"))
        request.mode = RecommendedMode::FromTopTwenty;
    return request;
}

} // namespace

class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreTheGoldenFile_data();
    void rowsAreTheGoldenFile();
    void makesNone_data();
    void makesNone();
    void winLimitsOfTheAnswer_data();
    void winLimitsOfTheAnswer();
    void startTableGivenIsTheOneUsed();
    void historyOfAFolder();
};

void TestGenerate::rowsAreTheGoldenFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<Generator>("generator");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("golden");

    const struct
    {
        const char *name;
        Generator generator;
    } all[] = {{"semi", Generator::SemiAuto},
               {"strong1", Generator::Strong1},
               {"strong2", Generator::Strong2},
               {"weak1", Generator::Weak1},
               {"weak2", Generator::Weak2},
               {"amazing", Generator::Amazing},
               {"recommended", Generator::Recommended},
               {"oneortwo", Generator::OneOrTwo}};
    // 6 of 43 over generators/damaged_history.txt, the other games over the
    // history beside their golden files: a few dozen draws and damaged lines
    // of each kind (another game's line, a bonus number equal to a main
    // number, an empty draw, a leading zero, a number too high, numbers out
    // of order).
    for (const QString &game :
         {QStringLiteral("6of43"), QStringLiteral("7of37"), QStringLiteral("5of31")}) {
        const QString folder = game == QLatin1String("6of43") ? QString() : game + QLatin1Char('/');
        const QByteArray id = folder.isEmpty() ? QByteArray() : ", " + game.toLatin1();
        for (const auto &g : all) {
            // Amazing random over seven numbers mostly needs the exact tables
            // (at seed 7 too), which are not built here: the first seed from
            // 7 on whose ten come without them.
            const quint64 seed =
                    game == QLatin1String("7of37") && g.generator == Generator::Amazing ? 13 : 7;
            QTest::addRow("%s defaults%s", g.name, id.constData())
                    << game << g.generator << QString() << QString() << seed
                    << folder +
                               QStringLiteral("%1_seed%2.txt").arg(QLatin1String(g.name)).arg(seed);
        }
        // " 3,40" is a fixed pair of 6 of 43 only.
        const bool six = game == QLatin1String("6of43");
        QTest::addRow("semi fixed%s", id.constData())
                << game << Generator::SemiAuto << QStringLiteral("fixed")
                << (six ? QStringLiteral(" 3,40") : QStringLiteral(" 3,30")) << quint64(11)
                << folder + (six ? QStringLiteral("semi_fixed_3_40_seed11.txt")
                                 : QStringLiteral("semi_fixed_3_30_seed11.txt"));
        QTest::addRow("strong2 limits 1,4%s", id.constData())
                << game << Generator::Strong2 << QStringLiteral("limits") << QStringLiteral("1,4")
                << quint64(11) << folder + QStringLiteral("strong2_limits_1_4_seed11.txt");
        QTest::addRow("weak2 limits 2,3%s", id.constData())
                << game << Generator::Weak2 << QStringLiteral("limits") << QStringLiteral("2,3")
                << quint64(11) << folder + QStringLiteral("weak2_limits_2_3_seed11.txt");
        QTest::addRow("recommended top 20%s", id.constData())
                << game << Generator::Recommended << QStringLiteral("top20") << QString()
                << quint64(11) << folder + QStringLiteral("recommended_top20_seed11.txt");
        QTest::addRow("oneortwo even%s", id.constData())
                << game << Generator::OneOrTwo << QStringLiteral("even") << QString() << quint64(11)
                << folder + QStringLiteral("oneortwo_even_seed11.txt");
    }
}

void TestGenerate::rowsAreTheGoldenFile()
{
    QFETCH(QString, game);
    QFETCH(Generator, generator);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(quint64, seed);
    QFETCH(QString, golden);

    const Game &g = *gameById(game.toStdString());
    const DrawHistory history = g == kGame6of43 ? damagedHistory() : gameHistory(g);
    // The golden rows are those of `kazumiru-cli --game GAME generate`. The
    // exact tables of 7 of 37 (10,295,472 combinations) are not built here:
    // none of its rows needs them.
    SearchLimits limits;
    limits.exactTables = g.combinations() <= kGame6of43.combinations();
    const GenerateRequest request = requestOf(generator, option, value);
    const GenerateResult result = generateTen(history, request, seed, limits);
    QCOMPARE(result.stop, GenerateStop::Made);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(result.rows.size(), 10);
    QCOMPARE(combinationFileBytes(result.rows),
             readBytes(dataPath(QStringLiteral("generate/") + golden)));
    const QString broken = GameRules(g, historyLines(g)).check(result.rows, request);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestGenerate::makesNone_data()
{
    QTest::addColumn<bool>("shortHistory");
    QTest::addColumn<Generator>("generator");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<GenerateStop>("stop");
    QTest::addColumn<QString>("message"); // its first line

    const QString fewStrong2 =
            QStringLiteral("強ランダム２ でデータを作るには、当選番号が3回分以上必要です。");
    QTest::newRow("two draws, strong 2") << true << Generator::Strong2 << QString() << QString()
                                         << GenerateStop::NotMade << fewStrong2;
    // The history is refused before the answer is looked at.
    QTest::newRow("two draws, strong 2, answer without comma")
            << true << Generator::Strong2 << QStringLiteral("limits") << QStringLiteral("x")
            << GenerateStop::NotMade << fewStrong2;
    QTest::newRow("two draws, 1-or-2")
            << true << Generator::OneOrTwo << QString() << QString() << GenerateStop::NotMade
            << QStringLiteral("1or2ﾗﾝﾀﾞﾑ でデータを作るには、当選番号が3回分以上必要です。");
    QTest::newRow("limits without comma")
            << false << Generator::Weak2 << QStringLiteral("limits") << QStringLiteral("7")
            << GenerateStop::AnswerNotTaken
            << QStringLiteral(
                       "--limits の値 \"7\" は受け付けられません。X,Y の形 (コンマで区切った "
                       "2 つの数、例 0,7) で指定して下さい。");
    QTest::newRow("limits empty")
            << false << Generator::Strong2 << QStringLiteral("limits") << QString()
            << GenerateStop::AnswerNotTaken
            << QStringLiteral("--limits の値 \"\" は受け付けられません。X,Y の形 (コンマで区切った "
                              "2 つの数、例 0,7) で指定して下さい。");
    const QString fixedForm = QStringLiteral(
            "\" は受け付けられません。1 文字以上 15 文字以内 (例 \" 7,17\") で指定して下さい。");
    QTest::newRow("fixed empty") << false << Generator::SemiAuto << QStringLiteral("fixed")
                                 << QString() << GenerateStop::AnswerNotTaken
                                 << QStringLiteral("--fixed の値 \"") + fixedForm;
    QTest::newRow("fixed of 16 characters")
            << false << Generator::SemiAuto << QStringLiteral("fixed")
            << QStringLiteral("1234567890123456") << GenerateStop::AnswerNotTaken
            << QStringLiteral("--fixed の値 \"1234567890123456") + fixedForm;
    QTest::newRow("fixed number out of range")
            << false << Generator::SemiAuto << QStringLiteral("fixed") << QStringLiteral("99")
            << GenerateStop::InputMistake << QStringLiteral("入力ミスです。");
    QTest::newRow("fixed number twice")
            << false << Generator::SemiAuto << QStringLiteral("fixed") << QStringLiteral(" 7, 7")
            << GenerateStop::InputMistake << QStringLiteral("入力ミスです。");
}

void TestGenerate::makesNone()
{
    QFETCH(bool, shortHistory);
    QFETCH(Generator, generator);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(GenerateStop, stop);
    QFETCH(QString, message);

    const GenerateResult result = generateTen(shortHistory ? twoDraws() : damagedHistory(),
                                              requestOf(generator, option, value), 1);
    QCOMPARE(result.stop, stop);
    QVERIFY(!result.ok());
    QVERIFY(result.rows.isEmpty());
    QCOMPARE(result.message.split(QLatin1Char('\r')).first(), message);
    QCOMPARE(fewDrawsMessage(shortHistory ? twoDraws() : damagedHistory(), generator).has_value(),
             shortHistory);
}

void TestGenerate::winLimitsOfTheAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("1,4") << QStringLiteral("1,4") << 1 << 4;
    QTest::newRow("the default") << QString() << 0 << 7;
    QTest::newRow("blanks") << QStringLiteral(" 2, 3") << 2 << 3;
}

void TestGenerate::winLimitsOfTheAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, x);
    QFETCH(int, y);

    const std::optional<WinLimits> limits =
            winLimitsAnswer(damagedHistory(), answer.isEmpty() ? GenerateRequest().limits : answer);
    QVERIFY(limits.has_value());
    QCOMPARE(limits->x, x);
    QCOMPARE(limits->y, y);
}

void TestGenerate::startTableGivenIsTheOneUsed()
{
    const DrawHistory history = damagedHistory();
    GenerateRequest request;
    request.generator = Generator::Weak1;
    StartTable counted;
    countStarts(counted, history);
    const GenerateResult own = generateTen(history, request, 5);
    QVERIFY(own.ok());
    QCOMPARE(generateTen(history, request, 5, {}, &counted).rows, own.rows);

    // A table filled from another history opens the rows with its own starts.
    StartTable other;
    countStarts(other, historyOf({drawText({20, 25, 30, 35, 40, 43}, 1),
                                  drawText({21, 25, 30, 35, 40, 43}, 1)}));
    const GenerateResult stale = generateTen(history, request, 5, {}, &other);
    QVERIFY(stale.ok());
    QVERIFY(stale.rows != own.rows);
}

void TestGenerate::historyOfAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HistoryLoad none = loadHistory(dir.path(), kGame6of43);
    QVERIFY(!none.ok());
    QCOMPARE(none.messages, QStringList{historyPlacingMessage(kGame6of43)});

    // A history that is there but cannot be read says why first.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("atarigrp.txt")));
    HistoryLoad folder = loadHistory(dir.path(), kGame6of43);
    QCOMPARE(folder.messages.size(), 2);
    QVERIFY(folder.messages[0].contains(historyFilePath(dir.path(), kGame6of43)));
    QCOMPARE(folder.messages[1], historyPlacingMessage(kGame6of43));
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("atarigrp.txt")));

    QVERIFY(writeBytes(historyFilePath(dir.path(), kGame6of43),
                       readBytes(fixturePath(QStringLiteral("generators/damaged_history.txt")))));
    const HistoryLoad read = loadHistory(dir.path(), kGame6of43);
    QVERIFY(read.ok());
    QCOMPARE(latestDraw(read.history), latestDraw(damagedHistory()));
    QVERIFY(latestDraw(read.history) > 3);
}

QTEST_GUILESS_MAIN(TestGenerate)
#include "tst_generate.moc"
