// The exhaustive tables of every game against an independent count: every
// combination of the game listed by plain loops, in the order of its text,
// and compared with each draw by substring search of its text.
#include "testutil.h"

#include "base/game.h"
#include "base/numbertext.h"
#include "generators/combinationrank.h"
#include "generators/exact/exacttable.h"
#include "generators/exact/wincountpass.h"

#include <QtTest>

#include <random>

using namespace kz;

namespace {

// A small game whose every combination a test can look at: four numbers of
// 1 to 15 and one bonus number.
constexpr Game kTestGame4of15{
        "4of15", 4, 15, 1, 200, 3, {{{"1等", 4, false}, {"2等", 3, true}, {"3等", 3, false}}}};

// The main numbers of a draw text or combination text written as the
// program writes them: fields of two characters, three apart.
QString field(const QString &text, int i)
{
    return text.mid(3 * (i - 1), 2);
}

// The numbers in common of a combination text and a draw text: the draw's
// main fields (not empty) found in the combination's text.
int inCommon(const Game &game, const QString &combination, const QString &draw)
{
    int hits = 0;
    for (int i = 1; i <= game.numbersPerTicket; ++i) {
        const QString f = field(draw, i);
        if (!f.isEmpty() && combination.contains(f))
            ++hits;
    }
    return hits;
}

// Calls visit(numbers) for every combination of the game opening with
// `from` or more, in the order of its text, each a list of ascending numbers.
template<typename Visit>
void everyCombination(const Game &game, Visit visit, int from = 1)
{
    const int k = game.numbersPerTicket, n = game.highestNumber;
    QList<int> c;
    for (int i = 0; i < k; ++i)
        c << from + i;
    for (;;) {
        visit(c);
        int i = k - 1;
        while (i >= 0 && c[i] == n - k + 1 + i)
            --i;
        if (i < 0)
            return;
        ++c[i];
        for (int j = i + 1; j < k; ++j)
            c[j] = c[j - 1] + 1;
    }
}

QString textOf(const QList<int> &numbers)
{
    QStringList t;
    for (int v : numbers)
        t << numberText(v);
    return t.join(QLatin1Char(','));
}

NumberMask maskOf(const QList<int> &numbers)
{
    NumberMask m = 0;
    for (int v : numbers)
        m |= NumberMask(1) << v;
    return m;
}

// What a table should hold, from every combination counted on its own.
struct Expected
{
    struct Start
    {
        std::vector<std::pair<std::uint32_t, NumberMask>> members; // (wins, mask) by text
        std::map<std::uint32_t, std::uint32_t> all, recent;
    };
    std::map<int, Start> starts;
    std::map<std::uint32_t, std::uint32_t> all, recent;
    std::vector<std::uint32_t> winsByPlace;
};

Expected expectedOf(const Game &game, const QStringList &draws)
{
    Expected e;
    everyCombination(game, [&](const QList<int> &c) {
        const QString text = textOf(c);
        std::uint32_t wins = 0;
        int recent = 0;
        for (qsizetype j = 0; j < draws.size(); ++j) {
            const int shared = inCommon(game, text, draws[j]);
            wins += shared >= 3;
            if (j >= draws.size() - 3)
                recent += shared;
        }
        Expected::Start &s = e.starts[c[0]];
        ++s.all[wins];
        ++e.all[wins];
        if (recent >= 3) {
            ++s.recent[wins];
            ++e.recent[wins];
            s.members.emplace_back(wins, maskOf(c));
        }
        e.winsByPlace.push_back(wins);
    });
    for (auto &[s, start] : e.starts)
        std::stable_sort(start.members.begin(), start.members.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    return e;
}

bool sameHistogram(const ExactTable::Histogram &h, const std::map<std::uint32_t, std::uint32_t> &m)
{
    return h == ExactTable::Histogram(m.begin(), m.end());
}

// Where the table and the expected counts differ, or nothing.
QString difference(const Game &game, const ExactTable &table, const Expected &e)
{
    for (int s = 1; s <= game.highestStartNumber(); ++s) {
        const Expected::Start &want = e.starts.at(s);
        const auto masks = table.masks(s);
        const auto wins = table.wins(s);
        if (masks.size() != want.members.size())
            return QStringLiteral("start %1: %2 members, expected %3")
                    .arg(s)
                    .arg(masks.size())
                    .arg(want.members.size());
        for (size_t i = 0; i < masks.size(); ++i)
            if (masks[i] != want.members[i].second || wins[i] != want.members[i].first)
                return QStringLiteral("start %1: member %2 differs").arg(s).arg(i);
        if (!sameHistogram(table.histogram(s, false), want.all) ||
            !sameHistogram(table.histogram(s, true), want.recent))
            return QStringLiteral("start %1: histogram differs").arg(s);
    }
    if (!sameHistogram(table.histogram(0, false), e.all) ||
        !sameHistogram(table.histogram(0, true), e.recent))
        return QStringLiteral("histogram of every start differs");
    if (!table.masks(game.highestStartNumber() + 1).empty())
        return QStringLiteral("a start number above the highest has members");
    return QString();
}

// Well-formed draws of a game: its main numbers in ascending order, then its
// bonus numbers.
QStringList randomDraws(const Game &game, int count, quint64 seed)
{
    std::mt19937_64 gen(seed);
    QStringList draws;
    for (int k = 0; k < count; ++k) {
        QList<int> all;
        for (int v = 1; v <= game.highestNumber; ++v)
            all << v;
        std::shuffle(all.begin(), all.end(), gen);
        QList<int> main = all.mid(0, game.numbersPerTicket);
        std::sort(main.begin(), main.end());
        main += all.mid(game.numbersPerTicket, game.bonusPerDraw);
        draws << textOf(main);
    }
    return draws;
}

DrawHistory historyOf(const Game &game, const QStringList &draws)
{
    QStringList lines{QStringLiteral("[ テスト用の当選番号 ]")};
    for (qsizetype k = 0; k < draws.size(); ++k)
        lines << QStringLiteral("第") + QString::number(k + 1) + QStringLiteral("回=") + draws[k];
    return DrawHistory::fromLines(lines, game);
}

} // namespace

class TestKernelGames : public QObject
{
    Q_OBJECT
private slots:
    void placesFollowTextOrder_data();
    void placesFollowTextOrder();
    void wholeTableOfSmallGames_data();
    void wholeTableOfSmallGames();
    void tableCountedOnEqualsBuilt_data();
    void tableCountedOnEqualsBuilt();
    void largeGameByPieces_data();
    void largeGameByPieces();
};

void TestKernelGames::placesFollowTextOrder_data()
{
    QTest::addColumn<const Game *>("game");
    QTest::addColumn<int>("every"); // the combinations looked at: one in so many
    QTest::newRow("4 of 15") << &kTestGame4of15 << 1;
    QTest::newRow("5 of 31") << &kGame5of31 << 1;
    QTest::newRow("7 of 37") << &kGame7of37 << 4099;
}

void TestKernelGames::placesFollowTextOrder()
{
    QFETCH(const Game *, game);
    QFETCH(int, every);
    const WinKernel *kernel = WinKernel::of(*game);
    QVERIFY(kernel);
    QCOMPARE(qint64(kernel->combinations()), game->combinations());
    QCOMPARE(kernel->starts(), game->highestStartNumber());
    // The combinations by plain loops up to the first of each start number,
    // counted; one in `every` of them placed and found at its place.
    std::uint32_t place = 0;
    std::map<int, std::uint32_t> firstOf;
    QString wrong;
    const auto check = [&](const QList<int> &c) {
        if (!firstOf.count(c[0]))
            firstOf[c[0]] = place;
        if (place % std::uint32_t(every) == 0 && wrong.isEmpty()) {
            if (kernel->rankOf(maskOf(c)) != place || kernel->maskAt(place) != maskOf(c))
                wrong = textOf(c);
        }
        ++place;
    };
    if (every == 1) {
        everyCombination(*game, check);
    } else {
        // Every start number's first combination, and a spread of others,
        // without walking all ten million.
        std::mt19937_64 gen(7);
        for (int s = 1; s <= game->highestStartNumber(); ++s) {
            // The first combination of s: s and the numbers just above it.
            QList<int> first;
            for (int i = 0; i < game->numbersPerTicket; ++i)
                first << s + i;
            std::uint32_t before = 0;
            for (int t = 1; t < s; ++t)
                before += std::uint32_t(
                        binomialCount(game->highestNumber - t, game->numbersPerTicket - 1));
            firstOf[s] = before;
            if (kernel->rankOf(maskOf(first)) != before || kernel->maskAt(before) != maskOf(first))
                wrong = textOf(first);
        }
        // Random combinations: their place is the count of those before them
        // in text order, summed number by number.
        for (int r = 0; r < 2000 && wrong.isEmpty(); ++r) {
            QList<int> all;
            for (int v = 1; v <= game->highestNumber; ++v)
                all << v;
            std::shuffle(all.begin(), all.end(), gen);
            QList<int> c = all.mid(0, game->numbersPerTicket);
            std::sort(c.begin(), c.end());
            std::uint32_t before = 0;
            int prev = 0;
            for (int i = 0; i < c.size(); ++i) {
                for (int u = prev + 1; u < c[i]; ++u)
                    before += std::uint32_t(
                            binomialCount(game->highestNumber - u, game->numbersPerTicket - 1 - i));
                prev = c[i];
            }
            if (kernel->rankOf(maskOf(c)) != before || kernel->maskAt(before) != maskOf(c))
                wrong = textOf(c);
        }
        place = std::uint32_t(game->combinations());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(qint64(place), game->combinations());
    for (int s = 1; s <= game->highestStartNumber(); ++s) {
        QCOMPARE(kernel->startBegin(s), firstOf[s]);
        QCOMPARE(kernel->startEnd(s), s == game->highestStartNumber()
                                              ? std::uint32_t(game->combinations())
                                              : firstOf[s + 1]);
    }
}

void TestKernelGames::wholeTableOfSmallGames_data()
{
    QTest::addColumn<const Game *>("game");
    QTest::addColumn<QStringList>("draws");
    QTest::newRow("4 of 15, 1 draw") << &kTestGame4of15 << randomDraws(kTestGame4of15, 1, 1);
    QTest::newRow("4 of 15, 9 draws") << &kTestGame4of15 << randomDraws(kTestGame4of15, 9, 2);
    QTest::newRow("4 of 15, 300 draws") << &kTestGame4of15 << randomDraws(kTestGame4of15, 300, 3);
    // The same draw again and again: every count of a subset well above one.
    QStringList same(5, QStringLiteral("03,07,11,15,01"));
    QTest::newRow("4 of 15, one draw five times") << &kTestGame4of15 << same;
    QStringList damaged = randomDraws(kTestGame4of15, 6, 4);
    damaged << QStringLiteral(" 3, 3,13,14, 1") << QStringLiteral("1,,3,,4") << QString()
            << QStringLiteral("13,14,15,1 , 2");
    QTest::newRow("4 of 15, damaged lines") << &kTestGame4of15 << damaged;
    QTest::newRow("5 of 31, 4 draws") << &kGame5of31 << randomDraws(kGame5of31, 4, 5);
    QStringList damaged5 = randomDraws(kGame5of31, 3, 6);
    damaged5 << QStringLiteral(" 7, 7,17,27,31, 3") << QStringLiteral("2,21,22,23,30, 5");
    QTest::newRow("5 of 31, damaged lines") << &kGame5of31 << damaged5;
}

void TestKernelGames::wholeTableOfSmallGames()
{
    QFETCH(const Game *, game);
    QFETCH(QStringList, draws);
    const auto table = ExactTable::build(historyOf(*game, draws), 3);
    QVERIFY(table);
    QCOMPARE(table->maxn(), int(draws.size()));
    const QString diff = difference(*game, *table, expectedOf(*game, draws));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestKernelGames::tableCountedOnEqualsBuilt_data()
{
    QTest::addColumn<const Game *>("game");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("first"); // the draws of the table counted on
    QStringList d4 = randomDraws(kTestGame4of15, 12, 8);
    d4.insert(10, QStringLiteral(" 2,,9,12, 1"));
    QTest::newRow("4 of 15") << &kTestGame4of15 << d4 << 7;
    QTest::newRow("5 of 31") << &kGame5of31 << randomDraws(kGame5of31, 6, 9) << 3;
}

void TestKernelGames::tableCountedOnEqualsBuilt()
{
    // A walk forward: the table of the first draws, counted on by the others
    // one by one (well-formed and damaged), holds what counting them all does.
    QFETCH(const Game *, game);
    QFETCH(QStringList, draws);
    QFETCH(int, first);
    std::shared_ptr<const ExactTable> table =
            ExactTable::build(historyOf(*game, draws.mid(0, first)));
    QVERIFY(table);
    for (qsizetype n = first + 1; n <= draws.size(); ++n)
        table = ExactTable::extended(std::move(table), historyOf(*game, draws.mid(0, n)), 2);
    QVERIFY(table);
    QCOMPARE(table->maxn(), int(draws.size()));
    const QString diff = difference(*game, *table, expectedOf(*game, draws));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestKernelGames::largeGameByPieces_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("start"); // the pieces of this start number on are counted
    QTest::newRow("3 draws") << randomDraws(kGame7of37, 3, 10) << 26;
    QStringList close = randomDraws(kGame7of37, 2, 11);
    close << QStringLiteral("26,27,28,29,30,31,32, 1, 2")
          << QStringLiteral("26,27,28,29,30,31,33, 1, 2")
          << QStringLiteral("26,28,30,32,34,36,37, 5, 6");
    QTest::newRow("close draws") << close << 25;
}

void TestKernelGames::largeGameByPieces()
{
    // 7 of 37: the win counts of the combinations of the highest start
    // numbers, by the pass over their pieces alone, and a draw counted on.
    QFETCH(QStringList, draws);
    QFETCH(int, start);
    const Game &game = kGame7of37;
    const WinKernel *kernel = WinKernel::of(game);
    QVERIFY(kernel);
    const DrawHistory history = historyOf(game, draws);
    const WinInputs in = winInputsOf(history);
    WinCounts wins(kernel->combinations());
    const int firstPiece = kernel->firstPiece(start);
    const int endPiece = kernel->firstPiece(game.highestStartNumber() + 1);
    kernel->countPieces(in, 2, firstPiece, endPiece, wins);
    const DrawHistory fewer = historyOf(game, draws.mid(0, draws.size() - 1));
    WinCounts counted(kernel->combinations());
    kernel->countPieces(winInputsOf(fewer), 2, firstPiece, endPiece, counted);
    kernel->addWellFormedDraw(counted, history.mainMask(history.maxn()), 2);

    // The place of the first combination opening with start: those opening
    // with each smaller number come first.
    std::uint32_t from = 0;
    for (int t = 1; t < start; ++t)
        from += std::uint32_t(binomialCount(game.highestNumber - t, game.numbersPerTicket - 1));
    std::uint32_t place = from, looked = 0;
    QString wrong;
    everyCombination(
            game,
            [&](const QList<int> &c) {
                if (!wrong.isEmpty())
                    return;
                const QString text = textOf(c);
                std::uint32_t w = 0;
                for (const QString &d : draws)
                    w += inCommon(game, text, d) >= 3;
                if (wins[place] != w || counted[place] != w)
                    wrong = QStringLiteral("%1: %2 and %3, expected %4")
                                    .arg(text)
                                    .arg(wins[place])
                                    .arg(counted[place])
                                    .arg(w);
                ++looked;
                ++place;
            },
            start);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(looked, std::uint32_t(game.combinations()) - from);
}

QTEST_GUILESS_MAIN(TestKernelGames)
#include "tst_kernelgames.moc"
