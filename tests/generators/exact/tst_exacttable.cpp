// The exhaustive table: every combination's win count and recent hits must
// equal the text definition, counted here independently by brute force.
#include "../generatorrules.h"
#include "testutil.h"

#include "generators/combinationrank.h"
#include "generators/exact/exacttable.h"
#include "history/damagedline.h"

#include <QtTest>

#include <bit>

using namespace kz;

using Ranks643 = kz::combos::Ranks<6, 43>;

namespace {

QString textOf(const int (&n)[6])
{
    QString t;
    for (int i = 0; i < 6; ++i)
        t += (i ? QStringLiteral(",") : QString()) + numberText(n[i]);
    return t;
}

NumberMask maskOf(const int (&n)[6])
{
    NumberMask m = 0;
    for (int v : n)
        m |= NumberMask(1) << v;
    return m;
}

// Calls visit(n) for every combination opening with from or more (for which
// startWanted holds), in ascending order.
template<typename Visit>
void everyCombination(int from, Visit visit, bool (*startWanted)(int) = nullptr)
{
    int n[6];
    for (n[0] = from; n[0] <= 38; ++n[0])
        if (!startWanted || startWanted(n[0]))
            for (n[1] = n[0] + 1; n[1] <= 39; ++n[1])
                for (n[2] = n[1] + 1; n[2] <= 40; ++n[2])
                    for (n[3] = n[2] + 1; n[3] <= 41; ++n[3])
                        for (n[4] = n[3] + 1; n[4] <= 42; ++n[4])
                            for (n[5] = n[4] + 1; n[5] <= 43; ++n[5])
                                visit(n);
}

// What the table should hold for one start number, built from per-combination
// counts: the members with three recent hits by win count (stable), and the
// histograms.
struct Expected
{
    std::vector<std::pair<std::uint32_t, NumberMask>> members; // (wins, mask), in text order
    std::vector<std::uint32_t> all, recent;                    // by win count
    void add(std::uint32_t wins, int recentHits, NumberMask m)
    {
        if (wins >= all.size()) {
            all.resize(wins + 1);
            recent.resize(wins + 1);
        }
        ++all[wins];
        if (recentHits >= 3) {
            ++recent[wins];
            members.emplace_back(wins, m);
        }
    }
};

QString compareStart(const ExactTable &table, int s, Expected e)
{
    std::stable_sort(e.members.begin(), e.members.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const auto masks = table.masks(s);
    const auto wins = table.wins(s);
    if (masks.size() != e.members.size())
        return QStringLiteral("start %1: %2 members, expected %3")
                .arg(s)
                .arg(masks.size())
                .arg(e.members.size());
    for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i] != e.members[i].second || wins[i] != e.members[i].first)
            return QStringLiteral("start %1: member %2 differs").arg(s).arg(i);
    const auto same = [](const ExactTable::Histogram &h, const std::vector<std::uint32_t> &count) {
        ExactTable::Histogram expected;
        for (size_t w = 0; w < count.size(); ++w)
            if (count[w])
                expected.emplace_back(std::uint32_t(w), count[w]);
        return expected == h;
    };
    if (!same(table.histogram(s, false), e.all) || !same(table.histogram(s, true), e.recent))
        return QStringLiteral("start %1: histogram differs").arg(s);
    return QString();
}

QStringList damagedLines()
{
    return {
            QStringLiteral(" 7, 7,17,27,37,41, 3"),
            QStringLiteral("07,32,33,34,35,36, 1"),
            QString(),
            QStringLiteral("32,35"),
            QStringLiteral("2,32,33,34,40,43, 5"),
            QStringLiteral("32,33,34,35,36,4"),
            QStringLiteral("ab,cd,ef,gh,ij,kl,mn"),
            QStringLiteral("31,32,33,4 ,35,36, 7"),
            QStringLiteral("3,,4,,3,,2,,3,,4,,1"),
            QStringLiteral(",3,,4,,3,,4,,4"),
            QStringLiteral("34,34,34,39,40,41, 2"),
    };
}

} // namespace

class TestExactTable : public QObject
{
    Q_OBJECT

private slots:
    void placesFollowTextOrder();
    void pieceTestsEqualSubstringSearch_data();
    void pieceTestsEqualSubstringSearch();
    void everyCombinationOfWellFormedDraws_data();
    void everyCombinationOfWellFormedDraws();
    void damagedLinesByText_data();
    void damagedLinesByText();
    void totalsOfRealSize();
    void sameForAnyNumberOfThreads();
    void membersWithinLimitsFoundAlone_data();
    void membersWithinLimitsFoundAlone();
    void reachAndKeeping();
};

void TestExactTable::placesFollowTextOrder()
{
    std::uint32_t place = 0;
    std::uint32_t firstOf[40] = {};
    int lastStart = 0;
    bool ok = true;
    everyCombination(1, [&](const int(&n)[6]) {
        if (n[0] != lastStart) {
            firstOf[n[0]] = place;
            lastStart = n[0];
        }
        if (Ranks643::rankOf(n) != place ||
            (place % 97 == 0 && Ranks643::maskAt(place) != maskOf(n)))
            ok = false;
        ++place;
    });
    QVERIFY(ok);
    QCOMPARE(place, Ranks643::kCount);
    for (int s = 1; s <= 38; ++s) {
        QCOMPARE(Ranks643::startBegin(s), firstOf[s]);
        QCOMPARE(Ranks643::startEnd(s), s == 38 ? Ranks643::kCount : firstOf[s + 1]);
    }
    QCOMPARE(Ranks643::maskAt(Ranks643::kCount - 1), maskOf({38, 39, 40, 41, 42, 43}));
}

void TestExactTable::pieceTestsEqualSubstringSearch_data()
{
    QTest::addColumn<QString>("line");
    for (const QString &d : damagedLines())
        QTest::newRow(qPrintable(d.isEmpty() ? QStringLiteral("(empty)") : d)) << d;
    QTest::newRow("commas and digits") << QStringLiteral("1,,2, 3,,,9,0,,1,");
    QTest::newRow("one-character pieces") << QStringLiteral(" 1, 2, 3, 4, 5,,");
    QTest::newRow("spaces") << QStringLiteral("  ,  ,  , 4, 0,43");
}

void TestExactTable::pieceTestsEqualSubstringSearch()
{
    QFETCH(QString, line);
    const LineTest test(line, kGame6of43);
    // Every combination holding numbers near the edges of one and two digits.
    RandomSource rnd;
    rnd.seed(3);
    for (int i = 0; i < 20000; ++i) {
        QList<int> all;
        for (int v = 1; v <= 43; ++v)
            all << v;
        int n[6];
        for (int k = 0; k < 6; ++k)
            n[k] = all.takeAt(rnd.upTo(int(all.size())) - 1);
        std::sort(n, n + 6);
        const QString text = textOf(n);
        QCOMPARE(test.hits(maskOf(n)), rules::inCommon(text, line));
    }
}

void TestExactTable::everyCombinationOfWellFormedDraws_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::newRow("12 draws") << rules::randomDraws(12, 21);
    // The same draw again and draws sharing five and four numbers with it.
    QStringList close;
    for (int i = 0; i < 4; ++i)
        close << QStringLiteral(" 3, 8,15,22,30,41, 9") << QStringLiteral(" 3, 8,15,22,30,43, 9");
    close << QStringLiteral(" 3, 8,15,22,35,43, 9") << QStringLiteral(" 1, 3, 8,15,36,43, 9");
    QTest::newRow("repeated and close draws") << close;
    QTest::newRow("2 draws") << rules::randomDraws(2, 5);
}

void TestExactTable::everyCombinationOfWellFormedDraws()
{
    QFETCH(QStringList, draws);
    std::vector<NumberMask> masks;
    for (const QString &d : draws) {
        NumberMask m = 0;
        for (int v : rules::numbersOf(d.left(17)))
            m |= NumberMask(1) << v;
        masks.push_back(m);
    }
    const size_t recentFrom = masks.size() >= 3 ? masks.size() - 3 : 0;
    // The largest start numbers 1 and 3 (a third of all combinations) and
    // every start from 20 on; the totals below cover the rest.
    const auto wanted = [](int s) { return s == 1 || s == 3 || s >= 20; };
    Expected expected[39];
    everyCombination(
            1,
            [&](const int(&n)[6]) {
                const NumberMask c = maskOf(n);
                std::uint32_t wins = 0;
                int recent = 0;
                for (size_t j = 0; j < masks.size(); ++j) {
                    const int shared = std::popcount(c & masks[j]);
                    wins += shared >= 3;
                    if (j >= recentFrom)
                        recent += shared;
                }
                expected[n[0]].add(wins, recent, c);
            },
            wanted);
    const auto table = ExactTable::build(historyOf(draws), 3);
    QVERIFY(table);
    QCOMPARE(table->maxn(), int(draws.size()));
    for (int s = 1; s <= 38; ++s) {
        if (!wanted(s))
            continue;
        const QString diff = compareStart(*table, s, expected[s]);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
}

void TestExactTable::damagedLinesByText_data()
{
    QTest::addColumn<QStringList>("draws");
    QStringList mixed = rules::randomDraws(40, 8);
    const QStringList bad = damagedLines();
    for (int i = 0; i < bad.size(); ++i)
        mixed.insert(3 + 3 * i, bad[i]);
    QTest::newRow("damaged lines among draws") << mixed;
    QStringList recent = rules::randomDraws(20, 9);
    recent << bad[1] << bad[5] << bad[10];
    QTest::newRow("damaged recent draws") << recent;
    QTest::newRow("the damaged fixture") << [] {
        QStringList lines;
        QFile f(QStringLiteral(KZ_FIXTURES "/damaged_history.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &l : f.readAll().split('\n').mid(1))
                lines << drawTextOf(QString::fromLatin1(l).remove(QLatin1Char('\r')));
        return lines;
    }();
}

void TestExactTable::damagedLinesByText()
{
    // The combinations opening with 25 or more (27,132 of them), each compared
    // with every line by plain substring search of its text.
    QFETCH(QStringList, draws);
    QVERIFY(!draws.isEmpty());
    const auto table = ExactTable::build(historyOf(draws));
    QVERIFY(table);
    Expected expected[39];
    everyCombination(25, [&](const int(&n)[6]) {
        const QString text = textOf(n);
        expected[n[0]].add(std::uint32_t(rules::winCount(draws, text)),
                           rules::recentHits(draws, text), maskOf(n));
    });
    for (int s = 25; s <= 38; ++s) {
        const QString diff = compareStart(*table, s, expected[s]);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
}

void TestExactTable::totalsOfRealSize()
{
    // A draw shares three or more numbers with C(6,3)C(37,3) + C(6,4)C(37,2) +
    // C(6,5)37 + 1 = 165,613 combinations, so that is each draw's part of the total.
    const QStringList draws = rules::randomDraws(2000, 77);
    const auto table = ExactTable::build(historyOf(draws));
    QVERIFY(table);
    std::uint64_t combinations = 0, wins = 0, starts = 0;
    for (const auto &[w, n] : table->histogram(0, false)) {
        combinations += n;
        wins += std::uint64_t(w) * n;
    }
    QCOMPARE(combinations, std::uint64_t(6096454));
    QCOMPARE(wins, std::uint64_t(165613) * 2000);
    for (int s = 1; s <= 38; ++s)
        for (const auto &[w, n] : table->histogram(s, false))
            starts += n;
    QCOMPARE(starts, std::uint64_t(6096454));
    // Spot checks of members against the text definition.
    for (int s : {1, 9, 10, 22, 37}) {
        const auto masks = table->masks(s);
        const auto w = table->wins(s);
        QVERIFY(!masks.empty());
        for (size_t i = 0; i < masks.size(); i += masks.size() / 7 + 1) {
            int n[6];
            NumberMask m = masks[i];
            for (int &v : n) {
                v = std::countr_zero(m);
                m &= m - 1;
            }
            const QString text = textOf(n);
            QCOMPARE(w[i], std::uint32_t(rules::winCount(draws, text)));
            QVERIFY(rules::recentHits(draws, text) >= 3);
            const auto [from, to] = table->within(s, w[i], w[i]);
            QVERIFY(from <= i && i < to);
        }
    }
}

void TestExactTable::sameForAnyNumberOfThreads()
{
    QStringList draws = rules::randomDraws(300, 4);
    draws.insert(100, damagedLines()[0]);
    const auto one = ExactTable::build(historyOf(draws), 1);
    const auto many = ExactTable::build(historyOf(draws), 7);
    for (int s = 1; s <= 38; ++s) {
        QVERIFY(std::ranges::equal(one->masks(s), many->masks(s)));
        QVERIFY(std::ranges::equal(one->wins(s), many->wins(s)));
        QCOMPARE(one->histogram(s, false), many->histogram(s, false));
    }
    QCOMPARE(one->histogram(0, true), many->histogram(0, true));
}

void TestExactTable::membersWithinLimitsFoundAlone_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const QStringList eighty = rules::randomDraws(80, 15);
    QStringList damagedRecent = eighty;
    damagedRecent << damagedLines()[0];
    QTest::newRow("the lowest counts") << eighty << 1 << 0 << 1;
    QTest::newRow("one count") << eighty << 5 << 3 << 3;
    QTest::newRow("the highest counts") << eighty << 2 << 6 << 100;
    QTest::newRow("every count") << eighty << 9 << 0 << 100;
    QTest::newRow("below every count") << eighty << 3 << -5 << -1;
    QTest::newRow("limits the wrong way round") << eighty << 3 << 4 << 2;
    QTest::newRow("a start of few combinations") << eighty << 37 << 0 << 3;
    QTest::newRow("the last start") << eighty << 38 << 0 << 100;
    QTest::newRow("a damaged recent draw") << damagedRecent << 4 << 0 << 2;
}

void TestExactTable::membersWithinLimitsFoundAlone()
{
    // The members of a start not listed yet, found alone, are those the
    // listing holds within the limits, in its order; the quick bound never
    // says "none" where there are some.
    QFETCH(QStringList, draws);
    QFETCH(int, start);
    QFETCH(int, x);
    QFETCH(int, y);
    const DrawHistory history = historyOf(draws);
    const auto listed = ExactTable::build(history);
    const auto [from, to] = listed->within(start, x, y);
    const std::vector<NumberMask> expected(listed->masks(start).begin() + long(from),
                                           listed->masks(start).begin() + long(to));
    std::vector<NumberMask> own;
    const auto alone = ExactTable::build(history);
    QVERIFY(std::ranges::equal(alone->membersWithin(start, x, y, own), expected));
    for (size_t most : {size_t(0), size_t(3), expected.size(), size_t(1) << 20}) {
        std::vector<NumberMask> few;
        const auto fresh = ExactTable::build(history, 2);
        const auto got = fresh->membersWithinIfFew(start, x, y, few, most);
        if (expected.size() > most)
            QVERIFY(!got);
        else if (got || most == size_t(1) << 20)
            QVERIFY(got && std::ranges::equal(*got, expected));
    }
    // Once the start is listed, the same from the listing.
    std::vector<NumberMask> unused;
    QVERIFY(std::ranges::equal(alone->membersWithin(start, x, y, unused), expected));
    const ExactTable::Histogram &all = listed->histogram(start, false);
    QVERIFY(!all.empty());
    const long long least = all.front().first;
    QVERIFY(alone->surelyAbove(start, least - 1));
    QVERIFY(!ExactTable::build(history)->surelyAbove(start, least));
    if (!expected.empty())
        QVERIFY(!alone->surelyAbove(start, y));
}

void TestExactTable::reachAndKeeping()
{
    QStringList draws = rules::randomDraws(30, 6);
    // Many damaged lines that read alike cost one pass.
    for (int i = 0; i < 40; ++i)
        draws << QStringLiteral(" 7, 7,17,27,37,41, 3");
    QVERIFY(ExactTable::withinReach(historyOf(draws)));
    QStringList many = draws;
    for (int i = 0; i <= ExactTable::kMaxTextLines; ++i)
        many << QStringLiteral("%1,%2,%3,x").arg(i + 10).arg(i + 11).arg(i + 12);
    QVERIFY(!ExactTable::withinReach(historyOf(many)));
    QVERIFY(!ExactTable::build(historyOf(many)));
    const auto first = ExactTable::of(historyOf(draws));
    QVERIFY(first);
    QCOMPARE(ExactTable::of(historyOf(draws)).get(), first.get());
    draws.last() = QStringLiteral(" 1, 2, 3, 4, 5, 6, 7");
    const auto changed = ExactTable::of(historyOf(draws));
    QVERIFY(changed.get() != first.get());
    QVERIFY(changed->memoryBytes() < 100u * 1000 * 1000);
}

QTEST_APPLESS_MAIN(TestExactTable)
#include "tst_exacttable.moc"
