#include "generators/tenassembly.h"

#include <algorithm>

namespace kz {

GenContext::GenContext(RandomSource &random, const DrawHistory &history, const SearchLimits &limits,
                       DrawMeasures *carried)
    : rnd(random)
    , measures(carried ? *carried : m_own.emplace(history))
    , budget(limits.scaledTo(measures.candidateCost()))
{}

namespace {

// The candidates that met their own tests, kept while the assembly is stuck:
// combined afresh, they can give ten that fit together where the slots filled
// first leave no room for the rest.
class CandidatePool
{
public:
    explicit CandidatePool(bool perSlot)
        : m_perSlot(perSlot)
    {}

    void add(int slot, const Candidate &c)
    {
        std::vector<Candidate> &bucket = m_buckets[m_perSlot ? slot : 0];
        if (bucket.size() < kBucketSize) {
            bucket.push_back(c);
            ++m_added;
        }
    }
    quint64 added() const { return m_added; }

    // Randomized greedy choices of ten that accept() lets stand together.
    bool combine(RandomSource &rnd, const AcceptFn &accept, Candidate (&made)[10]) const
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            int k = 0;
            for (; k < 10; ++k) {
                const std::vector<Candidate> &bucket = m_buckets[m_perSlot ? k : 0];
                if (bucket.empty())
                    return false;
                const size_t from = size_t(rnd.upTo(int(bucket.size())) - 1);
                size_t i = 0;
                for (; i < bucket.size(); ++i) {
                    const Candidate &c = bucket[(from + i) % bucket.size()];
                    if (k == 0 || accept(c, made, k)) {
                        made[k] = c;
                        break;
                    }
                }
                if (i == bucket.size())
                    break;
            }
            if (k == 10)
                return true;
        }
        return false;
    }

private:
    static constexpr size_t kBucketSize = 4096;
    static constexpr int kAttempts = 32;
    bool m_perSlot;
    std::vector<Candidate> m_buckets[10];
    quint64 m_added = 0;
};

} // namespace

TenSet assembleTen(GenContext &ctx, const MakeFn &make, const AcceptFn &accept, bool perSlot)
{
    TenSet set;
    bool met[10] = {};
    const SearchLimits &limits = ctx.budget.limits();
    CandidatePool pool(perSlot);
    quint64 pooledAtLastTry = 0;
    int k = 0;
    quint64 refused = 0;
    ctx.budget.beginSlot();
    while (k < 10) {
        const std::optional<Candidate> c = make(k);
        if (!c) {
            // The budget is spent: a last try with what was found.
            if (pool.added() > pooledAtLastTry && pool.combine(ctx.rnd, accept, set.made))
                break;
            set.failedSlot = k;
            set.slotMetOwnTests = met[k];
            return set;
        }
        met[k] = true;
        if (k == 0 || accept(*c, set.made, k)) {
            set.made[k++] = *c;
            set.filled = std::max(set.filled, k);
            refused = 0;
            ctx.budget.beginSlot();
            continue;
        }
        pool.add(k, *c);
        // Stuck at this slot for long: try the candidates found so far together,
        // each time a good number more have been found.
        if (ctx.budget.slotSpent() > limits.stallCandidates &&
            pool.added() >= pooledAtLastTry + std::max<quint64>(4, pooledAtLastTry / 4)) {
            pooledAtLastTry = pool.added();
            for (int i = 0; i < k; ++i)
                pool.add(perSlot ? i : 0, set.made[i]);
            if (pool.combine(ctx.rnd, accept, set.made))
                break;
        }
        if (++refused >= limits.restartRejections) {
            k = 0;
            refused = 0;
            ctx.budget.beginSlot();
        }
    }
    set.complete = true;
    set.filled = 10;
    return set;
}

QStringList tenTexts(const Candidate (&made)[10])
{
    QStringList texts;
    for (const Candidate &c : made)
        texts << c.text();
    return texts;
}

Candidate randomCandidate(const Game &game, RandomSource &rnd, const int *fixed, int fixedCount)
{
    NumberMask taken = 0;
    for (int i = 0; i < fixedCount; ++i)
        taken |= NumberMask(1) << fixed[i];
    const int numbers = game.numbersPerTicket, highest = game.highestNumber;
    for (int i = fixedCount; i < numbers; ++i) {
        int v;
        do
            v = rnd.upTo(highest);
        while ((taken >> v) & 1);
        taken |= NumberMask(1) << v;
    }
    Candidate c;
    c.setMask(taken, numbers);
    return c;
}

Candidate anchoredCandidate(const Game &game, RandomSource &rnd, int s)
{
    NumberMask taken = NumberMask(1) << s;
    const int numbers = game.numbersPerTicket, above = game.highestNumber - s;
    for (int i = 1; i < numbers; ++i) {
        int v;
        do
            v = s + rnd.upTo(above);
        while ((taken >> v) & 1);
        taken |= NumberMask(1) << v;
    }
    Candidate c;
    c.setMask(taken, numbers);
    return c;
}

bool refusedBeforeSearch(const DrawMeasures &measures, int start, GenOutcome &out)
{
    if (!measures.hasRecentDraws())
        out.kind = GenOutcome::FewDraws;
    else if (measures.recentHitsBound(start) < 3)
        out.kind = GenOutcome::RecentUnreachable;
    return !out.ok();
}

} // namespace kz
