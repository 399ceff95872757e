// The ten-set assembly: slots filled in order from the candidates, and the
// ways out when the slots filled first leave no room for the rest.
#include "generatorrules.h"
#include "generators/tenassembly.h"

#include <QtTest>

using namespace kz;

namespace {

// Ten candidates with different start numbers, sharing nothing but 43, and one
// that shares three numbers with each of them.
QList<Candidate> fitting()
{
    QList<Candidate> out;
    for (int s = 1; s <= 10; ++s)
        out << candidateOf({s, 10 + s, 20 + s, 30 + s, 41, 43});
    return out;
}
const Candidate kBlocker = candidateOf({11, 21, 31, 41, 42, 43});

bool sharesAtMostTwo(const Candidate &c, const Candidate *made, int k)
{
    for (int i = 0; i < k; ++i)
        if (common(c, made[i]) > 2 || c.start() == made[i].start())
            return false;
    return true;
}

} // namespace

class TestAssembly : public QObject
{
    Q_OBJECT

private slots:
    void inOrder();
    void stuckSlots_data();
    void stuckSlots();
    void budgetSpent();
};

void TestAssembly::inOrder()
{
    // Each slot takes the first candidate that fits beside the earlier ones.
    const QList<Candidate> stream = fitting();
    RandomSource rnd;
    const DrawHistory history = DrawHistory::fromLines({QStringLiteral("h")}, kGame6of43);
    const SearchLimits limits;
    GenContext ctx(rnd, history, limits);
    int next = 0;
    const TenSet set = assembleTen(
            ctx, [&](int) { return std::optional<Candidate>(stream[next++ % 10]); },
            sharesAtMostTwo, false);
    QVERIFY(set.complete);
    QCOMPARE(next, 10);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(set.made[k].text(), stream[k].text());
}

void TestAssembly::stuckSlots_data()
{
    QTest::addColumn<quint64>("restartAfter");
    QTest::addColumn<quint64>("stallAfter");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<bool>("complete");
    QTest::newRow("begun anew") << quint64(500) << ~quint64(0) << 10 << true;
    QTest::newRow("combined while stuck") << ~quint64(0) << quint64(2000) << 10 << true;
    QTest::newRow("combined once the budget is spent") << ~quint64(0) << ~quint64(0) << 10 << true;
    QTest::newRow("no ten exist") << quint64(500) << quint64(2000) << 1 << false;
}

void TestAssembly::stuckSlots()
{
    QFETCH(quint64, restartAfter);
    QFETCH(quint64, stallAfter);
    QFETCH(int, kinds);
    QFETCH(bool, complete);
    // The first candidate blocks every other: slot 1 can never be filled beside it.
    const QList<Candidate> good = fitting();
    RandomSource rnd;
    rnd.seed(1);
    const DrawHistory history = DrawHistory::fromLines({QStringLiteral("h")}, kGame6of43);
    SearchLimits limits;
    limits.restartRejections = restartAfter;
    limits.stallCandidates = stallAfter;
    limits.commandCandidates = 200'000;
    GenContext ctx(rnd, history, limits);
    int calls = 0;
    const TenSet set = assembleTen(
            ctx,
            [&](int) -> std::optional<Candidate> {
                if (!ctx.budget.spend())
                    return std::nullopt;
                return calls++ == 0 ? kBlocker : good[rnd.upTo(kinds) - 1];
            },
            sharesAtMostTwo, false);
    QCOMPARE(set.complete, complete);
    if (complete) {
        for (int i = 0; i < 10; ++i)
            QVERIFY(sharesAtMostTwo(set.made[i], set.made, i));
    } else {
        QCOMPARE(set.failedSlot, 1);
        QCOMPARE(set.filled, 1);
        QVERIFY(set.slotMetOwnTests);
        QVERIFY(ctx.budget.spent());
    }
}

void TestAssembly::budgetSpent()
{
    // No candidate at all for slot 3: the assembly stops there, bounded.
    RandomSource rnd;
    const DrawHistory history = DrawHistory::fromLines({QStringLiteral("h")}, kGame6of43);
    SearchLimits limits;
    limits.slotCandidates = 1000;
    GenContext ctx(rnd, history, limits);
    const QList<Candidate> good = fitting();
    const TenSet set = assembleTen(
            ctx,
            [&](int k) -> std::optional<Candidate> {
                while (ctx.budget.spend())
                    if (k < 3)
                        return good[k];
                return std::nullopt;
            },
            sharesAtMostTwo, true);
    QVERIFY(!set.complete);
    QCOMPARE(set.failedSlot, 3);
    QCOMPARE(set.filled, 3);
    QVERIFY(!set.slotMetOwnTests);
}

QTEST_GUILESS_MAIN(TestAssembly)
#include "tst_assembly.moc"
