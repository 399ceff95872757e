// The exact ten-set makers: rows keep every rule (checked over the texts), the
// first slot is a uniform member of what its tests accept, the same seed gives
// the same rows, and an impossible condition is reported with the figures an
// independent count over every combination gives.
#include "../generatorrules.h"
#include "testutil.h"

#include "generators/combinationrank.h"
#include "generators/exact/borrowweights.h"
#include "generators/exact/exactten.h"
#include "generators/makers.h"
#include "generators/measures.h"
#include "generators/tenassembly.h"

#include <QtTest>

#include <bit>
#include <functional>
#include <map>

using namespace kz;

using Ranks643 = kz::combos::Ranks<6, 43>;

namespace {

QString textOf(NumberMask m)
{
    int n[6];
    for (int &v : n) {
        v = std::countr_zero(m);
        m &= m - 1;
    }
    return combinationText(n);
}

QStringList rowsOf(const ExactTen &t)
{
    QStringList rows;
    for (NumberMask m : t.made)
        rows << textOf(m);
    return rows;
}

NumberMask maskOfDraw(const QString &d)
{
    NumberMask m = 0;
    for (int v : rules::numbersOf(d.left(17)))
        m |= NumberMask(1) << v;
    return m;
}

// Every combination with three recent hits, its win count, by start number:
// counted over the draws' masks by brute force.
struct Oracle
{
    std::map<int, std::vector<std::pair<NumberMask, int>>> byStart;
    explicit Oracle(const QStringList &draws)
    {
        std::vector<NumberMask> masks;
        for (const QString &d : draws)
            masks.push_back(maskOfDraw(d));
        const size_t recentFrom = masks.size() - 3;
        for (std::uint32_t r = 0; r < Ranks643::kCount; ++r) {
            const NumberMask c = Ranks643::maskAt(r);
            int wins = 0, recent = 0;
            for (size_t j = 0; j < masks.size(); ++j) {
                const int shared = std::popcount(c & masks[j]);
                wins += shared >= 3;
                if (j >= recentFrom)
                    recent += shared;
            }
            if (recent >= 3)
                byStart[std::countr_zero(c)].emplace_back(c, wins);
        }
    }
    std::vector<NumberMask> within(int s, int x, int y) const
    {
        std::vector<NumberMask> out;
        const auto it = byStart.find(s);
        if (it != byStart.end())
            for (const auto &[m, w] : it->second)
                if (x <= w && w <= y)
                    out.push_back(m);
        return out;
    }
};

// Whether ten fit together (one per group), by plain backtracking.
bool tenFit(const std::vector<std::vector<NumberMask>> &groups)
{
    std::vector<NumberMask> chosen;
    std::function<bool(size_t)> from = [&](size_t g) -> bool {
        if (g == groups.size())
            return true;
        for (NumberMask c : groups[g]) {
            bool fits = true;
            for (NumberMask o : chosen)
                fits &= std::popcount(c & o) <= 2;
            if (!fits)
                continue;
            chosen.push_back(c);
            const bool done = from(g + 1);
            chosen.pop_back();
            if (done)
                return true;
        }
        return false;
    };
    return from(0);
}

// The numbers a candidate can borrow from draw text d, by place (0 where a
// piece is no number 1 to 43), and the set of them.
NumberMask borrowable(const QString &d, int (&values)[6])
{
    NumberMask distinct = 0;
    for (int p = 0; p < 6; ++p) {
        values[p] = leadingNumber(piece(d, p + 1));
        if (values[p] < 1 || values[p] > 43)
            values[p] = 0;
        else
            distinct |= NumberMask(1) << values[p];
    }
    return distinct;
}

// amazing random's making, as its rules describe it, over a borrow table.
NumberMask makeAmazing(RandomSource &rnd, const QStringList &draws)
{
    for (;;) {
        const QString &d = draws[rnd.upTo(int(draws.size())) - 1];
        const int a = rnd.upTo(5);
        int values[6];
        const NumberMask distinct = borrowable(d, values);
        if (std::popcount(distinct) < a)
            continue;
        NumberMask taken = 0;
        for (int i = 0; i < a; ++i) {
            int v;
            do
                v = values[rnd.upTo(6) - 1];
            while (v == 0 || ((taken >> v) & 1));
            taken |= NumberMask(1) << v;
        }
        while (std::popcount(taken) < 6) {
            const int v = rnd.upTo(43);
            taken |= NumberMask(1) << v;
        }
        return taken;
    }
}

// The chance that the making gives c, by following every choice it can make.
double chanceOf(NumberMask c, const QStringList &draws)
{
    double total = 0;
    int pairs = 0;
    for (const QString &d : draws) {
        int values[6];
        const NumberMask distinct = borrowable(d, values);
        for (int a = 1; a <= std::popcount(distinct) && a <= 5; ++a) {
            ++pairs;
            // Places chosen one after another: each of the six alike, again
            // while it holds nothing or a number already taken.
            std::function<void(int, NumberMask, double)> step = [&](int left, NumberMask taken,
                                                                    double p) {
                if (left == 0) {
                    if ((taken & c) != taken)
                        return;
                    // The other numbers: each ordered draw of the rest of c.
                    const int rest = 6 - a;
                    double q = 1;
                    for (int i = 0; i < rest; ++i)
                        q *= double(rest - i) / double(43 - a - i);
                    total += p * q;
                    return;
                }
                int usable = 0;
                for (int v : values)
                    usable += v != 0 && !((taken >> v) & 1);
                for (int v : values)
                    if (v != 0 && !((taken >> v) & 1))
                        step(left - 1, taken | (NumberMask(1) << v), p / double(usable));
            };
            step(a, 0, 1.0);
        }
    }
    return total / pairs;
}

} // namespace

class TestExactTen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsKeepTheRules_data();
    void rowsKeepTheRules();
    void firstSlotIsUniform();
    void sameSeedSameRows();
    void impossibleWithExactFigures_data();
    void impossibleWithExactFigures();
    void tablesAtHandChangeNoTen_data();
    void tablesAtHandChangeNoTen();
    void amazingWeightsFollowTheMaking();
    void amazingRowsKeepTheRules_data();
    void amazingRowsKeepTheRules();

private:
    QStringList m_big;   // 2,000 made-up draws
    QStringList m_small; // 40, with an independent count of every combination
    std::shared_ptr<const ExactTable> m_bigTable, m_smallTable;
    std::unique_ptr<Oracle> m_oracle;
};

void TestExactTen::initTestCase()
{
    m_big = rules::randomDraws(2000, 31);
    m_small = rules::randomDraws(40, 32);
    m_bigTable = ExactTable::build(historyOf(m_big));
    m_smallTable = ExactTable::build(historyOf(m_small));
    m_oracle = std::make_unique<Oracle>(m_small);
}

void TestExactTen::rowsKeepTheRules_data()
{
    QTest::addColumn<int>("kind"); // 0 strong, 1 fixed starts
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const QList<int> weak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const QList<int> odd{1, 3, 5, 7, 9, 11, 13, 15, 17, 25};
    for (int seed = 1; seed <= 4; ++seed) {
        QTest::addRow("strong, wide limits, seed %d", seed) << 0 << QList<int>() << 0 << 400;
        QTest::addRow("strong, narrow limits, seed %d", seed) << 0 << QList<int>() << 20 << 28;
        QTest::addRow("weak, wide limits, seed %d", seed) << 1 << weak << 0 << 400;
        QTest::addRow("1-or-2, odd, seed %d", seed) << 1 << odd << 0 << 400;
        QTest::addRow("weak, narrow limits, seed %d", seed) << 1 << weak << 60 << 70;
    }
}

void TestExactTen::rowsKeepTheRules()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, starts);
    QFETCH(int, x);
    QFETCH(int, y);
    RandomSource rnd;
    rnd.seed(quint64(QTest::currentDataTag()[qstrlen(QTest::currentDataTag()) - 1]));
    ExactTen t;
    if (kind == 0) {
        t = strongTen(fromTable(m_bigTable), rnd, x, y);
    } else {
        int s[10];
        std::copy(starts.begin(), starts.end(), s);
        t = anchoredTen(fromTable(m_bigTable), rnd, s, x, y);
    }
    QCOMPARE(t.kind, ExactTen::Made);
    const QStringList rows = rowsOf(t);
    QString broken = rules::checkHistoryRules(rows, m_big, x, y, true, 2);
    if (broken.isEmpty())
        broken = kind == 0 ? rules::checkDifferentStarts(rows) : rules::checkStarts(rows, starts);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    if (kind == 1)
        for (int k = 0; k < 10; ++k)
            QCOMPARE(rules::numbersOf(rows[k]).value(0), starts[k]);
}

void TestExactTen::firstSlotIsUniform()
{
    // Over many seeds, slot 1 of weak random opening with 30 takes each
    // acceptable combination about equally often, and slot 1 of strong random
    // opens with each start number as often as its share of the acceptable.
    for (int kind = 0; kind < 2; ++kind) {
        const int x = kind == 0 ? 70 : 0, y = 400;
        std::map<NumberMask, double> share; // expected share of each bin
        std::uint64_t total = 0;
        for (int s = 1; s <= 38; ++s) {
            if (kind == 1 && s != 30)
                continue;
            const auto [from, to] = m_bigTable->within(s, x, y);
            total += to - from;
            for (size_t i = from; i < to; ++i) {
                const NumberMask m = m_bigTable->masks(s)[i];
                const QString text = textOf(m);
                if (kind == 1 || i == from) {
                    const int w = rules::winCount(m_big, text);
                    QVERIFY(x <= w && w <= y && rules::recentHits(m_big, text) >= 3);
                }
                share[kind == 0 ? NumberMask(s) : m] += 1;
            }
        }
        QVERIFY(share.size() >= 20);
        const int runs = kind == 0 ? 6000 : int(share.size()) * 30;
        std::map<NumberMask, int> seen;
        for (int run = 0; run < runs; ++run) {
            RandomSource rnd;
            rnd.seed(quint64(run) * 7919 + 1);
            int starts[10] = {30, 1, 2, 3, 4, 5, 6, 7, 8, 9};
            const ExactTen t = kind == 0 ? strongTen(fromTable(m_bigTable), rnd, x, y)
                                         : anchoredTen(fromTable(m_bigTable), rnd, starts, x, y);
            if (t.kind != ExactTen::Made)
                QFAIL("no ten");
            ++seen[kind == 0 ? NumberMask(std::countr_zero(t.made[0])) : t.made[0]];
        }
        double chi2 = 0;
        for (const auto &[bin, n] : share) {
            const double expected = double(runs) * n / double(total);
            const double d = seen[bin] - expected;
            chi2 += d * d / expected;
            seen.erase(bin);
        }
        QVERIFY2(seen.empty(), "a first slot outside the acceptable combinations");
        // Far above its degrees of freedom only when the draws are not uniform.
        const double dof = double(share.size() - 1);
        QVERIFY2(chi2 < dof + 6 * std::sqrt(2 * dof),
                 qPrintable(QStringLiteral("chi2 %1 over %2").arg(chi2).arg(dof)));
    }
}

void TestExactTen::sameSeedSameRows()
{
    const auto oneThread = ExactTable::build(historyOf(m_big), 1);
    QStringList first;
    for (quint64 seed : {1, 99}) {
        RandomSource a, b;
        a.seed(seed);
        b.seed(seed);
        const ExactTen one = strongTen(fromTable(oneThread), a, 25, 30);
        const ExactTen every = strongTen(fromTable(m_bigTable), b, 25, 30);
        QCOMPARE(one.kind, ExactTen::Made);
        QCOMPARE(rowsOf(one), rowsOf(every));
        if (first.isEmpty())
            first = rowsOf(one);
        else
            QVERIFY(rowsOf(one) != first);
    }
}

void TestExactTen::impossibleWithExactFigures_data()
{
    QTest::addColumn<QList<int>>("starts"); // empty: strong random
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const QList<int> weak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("strong, limits beyond every count") << QList<int>() << 30 << 35;
    QTest::newRow("strong, one win count") << QList<int>() << 9 << 9;
    QTest::newRow("strong, the highest counts") << QList<int>() << 8 << 9;
    QTest::newRow("weak, one win count") << weak << 7 << 7;
    QTest::newRow("weak, lower limit too high") << weak << 8 << 40;
    QTest::newRow("high fixed starts")
            << QList<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38} << 0 << 40;
}

void TestExactTen::impossibleWithExactFigures()
{
    QFETCH(QList<int>, starts);
    QFETCH(int, x);
    QFETCH(int, y);
    const bool fixed = !starts.isEmpty();
    QList<int> used = starts;
    if (!fixed)
        for (int s = 1; s <= 38; ++s)
            used << s;
    RandomSource rnd;
    rnd.seed(4);
    int s[10] = {};
    std::copy(starts.begin(), starts.end(), s);
    const ExactTen t = fixed ? anchoredTen(fromTable(m_smallTable), rnd, s, x, y)
                             : strongTen(fromTable(m_smallTable), rnd, x, y);
    QCOMPARE(t.kind, ExactTen::Impossible);
    const ExactFigures &f = t.figures;
    // The figures, counted again over every combination.
    std::uint64_t count = 0;
    int withAny = 0, least = INT_MAX, most = -1;
    QList<int> empty;
    for (int start : used) {
        const size_t n = m_oracle->within(start, x, y).size();
        count += n;
        withAny += n > 0;
        if (n == 0)
            empty << start;
        const auto it = m_oracle->byStart.find(start);
        if (it != m_oracle->byStart.end())
            for (const auto &[m, w] : it->second) {
                least = std::min(least, w);
                most = std::max(most, w);
            }
    }
    QCOMPARE(f.candidates, count);
    QCOMPARE(f.starts, withAny);
    QVERIFY(f.rangeKnown);
    QCOMPARE(int(f.least), least);
    QCOMPARE(int(f.most), most);
    if (fixed)
        QCOMPARE(QList<int>(f.emptyStarts.begin(), f.emptyStarts.end()), empty);
    // The nearest limits give ten, and one step nearer gives none.
    const auto groupsAt = [&](int lo, int hi) {
        std::vector<std::vector<NumberMask>> g;
        for (int start : used)
            g.push_back(m_oracle->within(start, lo, hi));
        return g;
    };
    // Plain backtracking proves that none fit only where the groups are small.
    const auto noneFit = [&](int lo, int hi) {
        const auto g = groupsAt(lo, hi);
        size_t total = 0;
        for (const auto &one : g)
            total += one.size();
        return total > 300 || !tenFit(g);
    };
    const auto madeAt = [&](int lo, int hi) {
        RandomSource r;
        r.seed(8);
        const ExactTen again = fixed ? anchoredTen(fromTable(m_smallTable), r, s, lo, hi)
                                     : strongTen(fromTable(m_smallTable), r, lo, hi);
        if (again.kind != ExactTen::Made)
            return false;
        const QStringList rows = rowsOf(again);
        const QString broken = rules::checkHistoryRules(rows, m_small, lo, hi, true, 2);
        return broken.isEmpty() &&
               (fixed ? rules::checkStarts(rows, starts) : rules::checkDifferentStarts(rows))
                       .isEmpty();
    };
    if (f.raisedY) {
        QVERIFY(madeAt(x, int(*f.raisedY)));
        if (fixed)
            QVERIFY(noneFit(x, int(*f.raisedY) - 1));
    }
    if (f.loweredX) {
        QVERIFY(madeAt(int(*f.loweredX), y));
        if (fixed)
            QVERIFY(noneFit(int(*f.loweredX) + 1, y));
    }
    if (f.noLimitsGiveTen && fixed)
        QVERIFY(noneFit(least, most));
    if (!f.noLimitsGiveTen)
        QVERIFY(f.raisedY || f.loweredX);
}

void TestExactTen::tablesAtHandChangeNoTen_data()
{
    QTest::addColumn<QList<int>>("starts"); // empty: strong random
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("kind"); // an ExactTen::Kind
    const QList<int> weak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const QList<int> odd{1, 3, 5, 7, 9, 11, 13, 15, 17, 25};
    // On these draws: no count as low as 20; from 0 to 25, six start numbers
    // with 21 members; to 27, eleven with 110 that do not fit together; to
    // 32, 2,581; weak random's ten from 0 to 30, 763; to 36, 17,037.
    const int made = int(ExactTen::Made), impossible = int(ExactTen::Impossible);
    QTest::newRow("strong, below every count") << QList<int>() << 0 << 7 << impossible;
    QTest::newRow("strong, too few start numbers") << QList<int>() << 0 << 25 << impossible;
    QTest::newRow("strong, rare counts that do not fit together")
            << QList<int>() << 0 << 27 << impossible;
    QTest::newRow("strong, rare counts") << QList<int>() << 0 << 32 << made;
    QTest::newRow("strong, wide limits") << QList<int>() << 0 << 400 << made;
    QTest::newRow("weak, below every count") << weak << 0 << 20 << impossible;
    QTest::newRow("weak, rare counts") << weak << 0 << 30 << made;
    QTest::newRow("weak, less rare counts") << weak << 0 << 36 << made;
    QTest::newRow("1-or-2, wide limits") << odd << 0 << 400 << made;
}

void TestExactTen::tablesAtHandChangeNoTen()
{
    // A maker that has the tables at hand before its candidates (the walk
    // forward's) makes the same ten, or the same refusal with the same
    // figures, as one that only asks for them once its candidates run out.
    QFETCH(QList<int>, starts);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, kind);
    const DrawHistory history = historyOf(m_big);
    const bool fixed = !starts.isEmpty();
    int s[10] = {};
    std::copy(starts.begin(), starts.end(), s);
    const SearchLimits limits;
    // Nothing of this table is listed before the maker looks.
    const std::shared_ptr<const ExactTable> atHand = ExactTable::build(history);
    const auto make = [&](RandomSource &rnd, bool tablesAtHand) {
        GenContext ctx(rnd, history, limits);
        MakerCandidates maker = measuredCandidates(
                ctx, history,
                [&](int k) {
                    return fixed ? anchoredCandidate(kGame6of43, rnd, s[k])
                                 : randomCandidate(kGame6of43, rnd);
                },
                x, y);
        if (tablesAtHand) {
            maker.table = [&]() { return atHand; };
            maker.keptTable = maker.table;
        } else {
            maker.table = [&]() { return m_bigTable; };
            maker.keptTable = nullptr;
        }
        return fixed ? anchoredTen(maker, rnd, s, x, y) : strongTen(maker, rnd, x, y);
    };
    for (quint64 seed : {3, 17}) {
        RandomSource a, b;
        a.seed(seed);
        b.seed(seed);
        const ExactTen plain = make(a, false);
        const ExactTen quick = make(b, true);
        QCOMPARE(int(plain.kind), kind);
        QCOMPARE(quick.kind, plain.kind);
        QCOMPARE(rowsOf(quick), rowsOf(plain));
        if (plain.kind == ExactTen::Made)
            QCOMPARE(a.next(), b.next());
        const ExactFigures &p = plain.figures, &q = quick.figures;
        QCOMPARE(q.candidates, p.candidates);
        QCOMPARE(q.starts, p.starts);
        QCOMPARE(q.least, p.least);
        QCOMPARE(q.most, p.most);
        QVERIFY(q.raisedY == p.raisedY);
        QVERIFY(q.loweredX == p.loweredX);
        QCOMPARE(q.noLimitsGiveTen, p.noLimitsGiveTen);
        QVERIFY(q.emptyStarts == p.emptyStarts);
    }
}

void TestExactTen::amazingWeightsFollowTheMaking()
{
    // Well-formed draws, a line with a number twice and one with a piece that
    // is no number: the weights' ratios equal the chances of the making.
    const QStringList draws{
            QStringLiteral(" 3, 8,15,22,30,41, 9"), QStringLiteral(" 7, 7,17,27,37,41, 3"),
            QStringLiteral(" 1,xx, 8,15,40,43, 2"), QStringLiteral(" 2, 8,15,23,31,42, 5")};
    const BorrowWeights w(historyOf(draws));
    QVERIFY(w.withinReach());
    const QList<QList<int>> cs{{3, 8, 15, 22, 30, 41}, {7, 17, 27, 37, 41, 43},
                               {1, 8, 15, 40, 42, 43}, {8, 15, 20, 21, 24, 25},
                               {4, 5, 6, 10, 11, 12},  {7, 12, 13, 14, 16, 18}};
    const auto maskOf = [](const QList<int> &n) {
        NumberMask m = 0;
        for (int v : n)
            m |= NumberMask(1) << v;
        return m;
    };
    const NumberMask base = maskOf(cs[0]);
    const double baseChance = chanceOf(base, draws);
    for (const QList<int> &c : cs) {
        const NumberMask m = maskOf(c);
        const double chance = chanceOf(m, draws);
        if (chance == 0) {
            QCOMPARE(w.weight(m), 0.0);
            continue;
        }
        const double ratio = w.weight(m) / w.weight(base);
        QVERIFY2(std::abs(ratio - chance / baseChance) < 1e-9 * (chance / baseChance),
                 qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(textOf(m))
                                    .arg(ratio)
                                    .arg(chance / baseChance)));
    }
}

void TestExactTen::amazingRowsKeepTheRules_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("tries");                 // the maker's own candidates before the tables
    QTest::addColumn<QList<QStringList>>("golden"); // seeds 1 to 3
    QTest::newRow("2000 draws") << m_big << 20000
                                << QList<QStringList>{
                                           QStringList{QStringLiteral("10,16,24,31,32,35"),
                                                       QStringLiteral("11,13,35,39,41,42"),
                                                       QStringLiteral(" 2,31,33,38,41,43"),
                                                       QStringLiteral(" 8,16,17,25,27,30"),
                                                       QStringLiteral(" 3,18,21,27,28,33"),
                                                       QStringLiteral(" 7, 8, 9,19,23,37"),
                                                       QStringLiteral(" 9,10,25,26,28,29"),
                                                       QStringLiteral(" 6, 9,22,34,38,42"),
                                                       QStringLiteral(" 4, 9,13,20,27,36"),
                                                       QStringLiteral(" 5, 8,12,15,35,38")},
                                           QStringList{QStringLiteral("18,20,34,36,41,42"),
                                                       QStringLiteral(" 6, 9,15,19,21,34"),
                                                       QStringLiteral(" 2, 3,14,17,20,33"),
                                                       QStringLiteral(" 8,15,16,29,31,36"),
                                                       QStringLiteral("12,13,19,25,30,31"),
                                                       QStringLiteral(" 9,22,28,29,32,38"),
                                                       QStringLiteral(" 3, 5,10,12,15,42"),
                                                       QStringLiteral(" 1,15,26,33,37,41"),
                                                       QStringLiteral("10,11,19,29,35,41"),
                                                       QStringLiteral("16,20,21,25,35,38")},
                                           QStringList{QStringLiteral("15,16,19,25,32,33"),
                                                       QStringLiteral(" 1, 9,12,25,26,40"),
                                                       QStringLiteral(" 5,20,28,31,34,42"),
                                                       QStringLiteral("13,15,20,21,26,39"),
                                                       QStringLiteral("22,23,27,32,34,41"),
                                                       QStringLiteral(" 7, 9,10,29,30,33"),
                                                       QStringLiteral(" 3,11,12,20,30,32"),
                                                       QStringLiteral(" 2,17,26,28,29,35"),
                                                       QStringLiteral(" 4, 5,17,21,25,38"),
                                                       QStringLiteral(" 6, 7,14,20,25,35")}};
    // So few of its own candidates that most slots come from the weighed members.
    QTest::newRow("2000 draws, few candidates of its own")
            << m_big << 30
            << QList<QStringList>{QStringList{QStringLiteral("10,16,24,31,32,35"),
                                              QStringLiteral("11,13,35,39,41,42"),
                                              QStringLiteral(" 2,31,33,38,41,43"),
                                              QStringLiteral(" 8,16,17,25,27,30"),
                                              QStringLiteral(" 3,18,21,27,28,33"),
                                              QStringLiteral(" 7, 8, 9,19,23,37"),
                                              QStringLiteral(" 1, 3, 8,14,15,38"),
                                              QStringLiteral(" 4, 6,25,29,33,35"),
                                              QStringLiteral(" 6, 9,22,34,38,42"),
                                              QStringLiteral("23,25,28,31,34,40")},
                                  QStringList{QStringLiteral("18,20,34,36,41,42"),
                                              QStringLiteral(" 6, 9,15,19,21,34"),
                                              QStringLiteral(" 2, 3,14,17,20,33"),
                                              QStringLiteral(" 8,15,16,29,31,36"),
                                              QStringLiteral("12,13,19,25,30,31"),
                                              QStringLiteral(" 9,22,28,29,32,38"),
                                              QStringLiteral(" 3, 5,10,12,15,42"),
                                              QStringLiteral(" 4,13,16,20,23,35"),
                                              QStringLiteral(" 1,10,21,27,29,33"),
                                              QStringLiteral("24,25,33,38,41,43")},
                                  QStringList{QStringLiteral("15,16,19,25,32,33"),
                                              QStringLiteral(" 1, 9,12,25,26,40"),
                                              QStringLiteral(" 5,20,28,31,34,42"),
                                              QStringLiteral("13,15,20,21,26,39"),
                                              QStringLiteral("22,23,27,32,34,41"),
                                              QStringLiteral(" 7, 9,10,29,30,33"),
                                              QStringLiteral(" 3,11,12,20,30,32"),
                                              QStringLiteral(" 2,17,26,28,29,35"),
                                              QStringLiteral(" 4, 8,13,33,38,40"),
                                              QStringLiteral("10,15,27,31,35,36")}};
}

void TestExactTen::amazingRowsKeepTheRules()
{
    QFETCH(QStringList, draws);
    QFETCH(int, tries);
    QFETCH(QList<QStringList>, golden);
    const DrawHistory h = historyOf(draws);
    DrawMeasures m(h);
    m.buildWinIndex();
    const auto table = ExactTable::build(h);
    // Each seed with the tables' own counts, and with the measures of single
    // combinations instead (the tables then wait for a search that is not
    // needed): the same members in the same order either way.
    for (int run = 0; run < 6; ++run) {
        const quint64 seed = quint64(run % 3 + 1);
        const bool measured = run >= 3;
        RandomSource rnd;
        rnd.seed(seed);
        MakerCandidates maker = fromTable(table);
        maker.tries = std::uint64_t(tries);
        if (measured) {
            maker.winCountOf = [&](NumberMask c) {
                Candidate cand;
                cand.setMask(c);
                return std::uint32_t(m.winCount(cand));
            };
            maker.isMember = [&](NumberMask c) {
                Candidate cand;
                cand.setMask(c);
                return m.recentHits(cand) >= 3;
            };
        }
        maker.make = [&](int) -> std::optional<NumberMask> {
            const NumberMask c = makeAmazing(rnd, draws);
            Candidate cand;
            cand.setMask(c);
            if (m.recentHits(cand) < 3)
                return std::nullopt;
            return c;
        };
        const ExactTen t = amazingTen(maker, h, rnd);
        QCOMPARE(t.kind, ExactTen::Made);
        const QStringList rows = rowsOf(t);
        // The rows, slot by slot, as the weighed members were drawn before
        // they were found from the slots filled: the same members in the
        // same order give the same rows.
        QCOMPARE(rows, golden[int(seed - 1)]);
        QString broken = rules::checkHistoryRules(rows, draws, 0, 0, false, 1);
        if (broken.isEmpty())
            broken = rules::checkDifferentStarts(rows);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

QTEST_APPLESS_MAIN(TestExactTen)
#include "tst_exactten.moc"
