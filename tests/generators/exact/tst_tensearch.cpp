// The search for ten that fit together: on small made-up groups its answer
// (found or impossible) must equal an exhaustive enumeration, and what it
// finds must keep every rule.
#include "generators/exact/tensearch.h"

#include <QtTest>

#include <bit>
#include <functional>

using namespace kz;

Q_DECLARE_METATYPE(std::vector<std::vector<kz::NumberMask>>)

namespace {

using Groups = std::vector<std::vector<NumberMask>>;

// A combination of six numbers drawn from 1 to span, so that small spans
// make combinations share many numbers.
NumberMask randomCombination(std::mt19937_64 &gen, int span)
{
    NumberMask m = 0;
    while (std::popcount(m) < 6)
        m |= NumberMask(1) << (1 + int(gen() % std::uint64_t(span)));
    return m;
}

Groups randomGroups(quint64 seed, int groups, int least, int most, int span)
{
    std::mt19937_64 gen(seed);
    Groups out(static_cast<size_t>(groups));
    for (auto &g : out) {
        const int n = least + int(gen() % std::uint64_t(most - least + 1));
        for (int i = 0; i < n; ++i)
            g.push_back(randomCombination(gen, span));
    }
    return out;
}

int shared(NumberMask a, NumberMask b)
{
    return std::popcount(a & b);
}

// Every choice, one combination from each of ten groups (all groups when
// every, else any ten of them), tried in turn.
bool tenExist(const Groups &groups, bool every, int maxCommon)
{
    std::vector<NumberMask> chosen;
    std::function<bool(size_t, int)> from = [&](size_t g, int need) -> bool {
        if (need == 0)
            return true;
        if (g >= groups.size())
            return false;
        for (NumberMask c : groups[g]) {
            bool fits = true;
            for (NumberMask o : chosen)
                fits &= shared(c, o) <= maxCommon;
            if (!fits)
                continue;
            chosen.push_back(c);
            const bool done = from(g + 1, need - 1);
            chosen.pop_back();
            if (done)
                return true;
        }
        return !every && from(g + 1, need);
    };
    return from(0, 10);
}

std::vector<std::span<const NumberMask>> views(const Groups &groups)
{
    std::vector<std::span<const NumberMask>> v;
    for (const auto &g : groups)
        v.emplace_back(g);
    return v;
}

QString checkTen(const TenSearch &s, const Groups &groups, bool every, int maxCommon)
{
    for (int k = 0; k < 10; ++k) {
        const size_t g = size_t(s.group[k]);
        if (g >= groups.size() ||
            std::find(groups[g].begin(), groups[g].end(), s.made[k]) == groups[g].end())
            return QStringLiteral("combination %1 is not of group %2").arg(k).arg(g);
        if (every && s.group[k] != k)
            return QStringLiteral("slot %1 holds group %2").arg(k).arg(g);
        for (int i = 0; i < k; ++i) {
            if (s.group[i] == s.group[k])
                return QStringLiteral("group %1 used twice").arg(g);
            if (shared(s.made[i], s.made[k]) > maxCommon)
                return QStringLiteral("%1 and %2 share %3")
                        .arg(i)
                        .arg(k)
                        .arg(shared(s.made[i], s.made[k]));
        }
    }
    return QString();
}

} // namespace

class TestTenSearch : public QObject
{
    Q_OBJECT

private slots:
    void decidesLikeEnumeration_data();
    void decidesLikeEnumeration();
    void sameSeedSameTen();
    void boundedByWork();
};

void TestTenSearch::decidesLikeEnumeration_data()
{
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<bool>("every");
    QTest::addColumn<int>("maxCommon");
    // Spans and sizes chosen so that both answers occur often.
    for (quint64 seed = 1; seed <= 40; ++seed) {
        QTest::addRow("ten fixed groups, seed %llu", seed)
                << randomGroups(seed, 10, 1, 4, 30) << true << 2;
        QTest::addRow("ten of thirteen groups, seed %llu", seed)
                << randomGroups(seed + 100, 13, 0, 3, 30) << false << 2;
        QTest::addRow("at most one in common, seed %llu", seed)
                << randomGroups(seed + 200, 12, 1, 6, 43) << false << 1;
    }
    QTest::addRow("an empty fixed group") << Groups(10, {NumberMask(0x7E)}) << true << 5;
    Groups nine = randomGroups(7, 9, 1, 3, 40);
    QTest::addRow("nine groups only") << nine << false << 5;
}

void TestTenSearch::decidesLikeEnumeration()
{
    QFETCH(Groups, groups);
    QFETCH(bool, every);
    QFETCH(int, maxCommon);
    RandomSource rnd;
    rnd.seed(5);
    const TenSearch s = searchTen(views(groups), every, maxCommon, rnd);
    const bool exist = tenExist(groups, every, maxCommon);
    QCOMPARE(s.kind, exist ? TenSearch::Found : TenSearch::Impossible);
    if (exist) {
        const QString broken = checkTen(s, groups, every, maxCommon);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

void TestTenSearch::sameSeedSameTen()
{
    const Groups groups = randomGroups(3, 20, 1, 40, 43);
    QVector<QList<NumberMask>> tens;
    for (quint64 seed : {9, 9, 10}) {
        RandomSource rnd;
        rnd.seed(seed);
        const TenSearch s = searchTen(views(groups), false, 2, rnd);
        QCOMPARE(s.kind, TenSearch::Found);
        tens << QList<NumberMask>(s.made, s.made + 10);
    }
    QCOMPARE(tens[0], tens[1]);
    QVERIFY(tens[0] != tens[2]);
}

void TestTenSearch::boundedByWork()
{
    // Every combination shares three numbers with every other: no ten fit,
    // and proving it with a tiny bound of work is left undecided.
    Groups groups(12);
    for (int g = 0; g < 12; ++g)
        for (int i = 0; i < 30; ++i)
            groups[size_t(g)].push_back(NumberMask(0xE) |
                                        (NumberMask(7) << (4 + (g * 30 + i) % 37)));
    RandomSource rnd;
    const TenSearch small = searchTen(views(groups), false, 2, rnd, 100);
    QCOMPARE(small.kind, TenSearch::Undecided);
    const TenSearch whole = searchTen(views(groups), false, 2, rnd);
    QCOMPARE(whole.kind, TenSearch::Impossible);
    QVERIFY(whole.work > 100);
}

QTEST_APPLESS_MAIN(TestTenSearch)
#include "tst_tensearch.moc"
