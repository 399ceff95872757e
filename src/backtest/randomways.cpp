#include "backtest/randomways.h"

#include "base/parallel.h"
#include "check/prizecheck.h"

#include <algorithm>
#include <bit>
#include <random>

namespace kz {

namespace {

// The splitmix64 step: a bijection of 64-bit values that scatters near ones.
std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Uniform whole numbers below a bound from the 64-bit Mersenne twister (its
// output is fixed by the standard), each from 32 bits of it: the multiply and
// shift with the few biased values turned away, so the same seed gives the
// same numbers on every machine.
class UniformSource
{
public:
    explicit UniformSource(std::uint64_t seed)
        : m_twister(seed)
    {}

    // A number 0 to bound - 1 (bound from 1 to 2^32 - 1).
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t m = std::uint64_t(next()) * bound;
        if (std::uint32_t(m) < bound) {
            const std::uint32_t reject = std::uint32_t(-bound) % bound;
            while (std::uint32_t(m) < reject)
                m = std::uint64_t(next()) * bound;
        }
        return std::uint32_t(m >> 32);
    }

private:
    std::uint32_t next()
    {
        if (m_half) {
            m_half = false;
            return std::uint32_t(m_word >> 32);
        }
        m_word = m_twister();
        m_half = true;
        return std::uint32_t(m_word);
    }

    std::mt19937_64 m_twister;
    std::uint64_t m_word = 0;
    bool m_half = false;
};

// One played draw as the random ways meet it.
struct RandomDraw
{
    int draw = 0;
    int tickets = 0;
    bool plain = false; // main pieces different numbers and every bonus piece one of its own
    NumberMask main = 0;
    NumberMask bonus = 0;
    const DrawPrizes *yen = nullptr; // none: the draw counts 0 yen
};

std::vector<RandomDraw> randomDraws(const DrawHistory &history, const WalkForward &walk,
                                    const PrizeTable *prizes)
{
    std::vector<RandomDraw> draws;
    draws.reserve(size_t(walk.played.size()));
    for (qsizetype i = 0; i < walk.played.size(); ++i) {
        RandomDraw d;
        d.draw = walk.played.drawAt(i);
        d.tickets = walk.played.ticketsAt(i);
        d.plain = history.simpleMain(d.draw) && history.plainBonus(d.draw);
        if (d.plain) {
            d.main = history.mainMask(d.draw);
            d.bonus = history.bonusMask(d.draw);
        }
        if (prizes) {
            const auto found = prizes->draws.constFind(d.draw);
            if (found != prizes->draws.constEnd())
                d.yen = &found.value();
        }
        draws.push_back(d);
    }
    return draws;
}

// A uniform combination of the game as bits: distinct numbers drawn one by
// one, a repeat drawn again, so every set of them is equally likely.
NumberMask randomTicket(UniformSource &source, int numbers, int highest)
{
    NumberMask mask = 0;
    for (int have = 0; have < numbers;) {
        const NumberMask bit = NumberMask(1) << (source.below(std::uint32_t(highest)) + 1);
        if (!(mask & bit)) {
            mask |= bit;
            ++have;
        }
    }
    return mask;
}

// The tier of a ticket in a draw the check reads as text, by the check itself.
int textTier(const DrawHistory &history, int draw, NumberMask ticket)
{
    int numbers[kMaxTicketNumbers];
    int k = 0;
    for (NumberMask m = ticket; m; m &= m - 1)
        numbers[k++] = std::countr_zero(m);
    const QString text = combinationText(std::span<const int>(numbers, size_t(k)));
    return prizeTier(history, draw, text, occurrenceMask(text, history.game().highestNumber));
}

bool addYen(qint64 &sum, qint64 count, qint64 yen)
{
    qint64 amount = 0;
    return !qMulOverflow(count, yen, &amount) && !qAddOverflow(sum, amount, &sum);
}

// The ways played between two progress reports.
constexpr int kWaysABatch = 64;

} // namespace

std::uint64_t randomWaySeed(std::uint64_t seed, int way)
{
    return splitmix(splitmix(seed) + std::uint64_t(way));
}

RandomWays playRandomWays(const DrawHistory &history, const WalkForward &walk,
                          const PrizeTable *prizes, int ways, std::uint64_t seed, int threads,
                          const WalkProgress &progress)
{
    const Game &game = history.game();
    const std::vector<RandomDraw> draws = randomDraws(history, walk, prizes);
    // The tier of main hits h with (b = 1) or without (b = 0) a bonus number.
    std::array<std::array<int, 2>, kMaxTicketNumbers + 1> tierOf{};
    for (int h = 0; h <= game.numbersPerTicket; ++h)
        for (int b = 0; b < 2; ++b)
            tierOf[size_t(h)][size_t(b)] = game.tierOf(h, b);

    RandomWays random;
    ways = std::max(ways, 0);
    random.wins.resize(size_t(ways));
    if (prizes)
        random.won.resize(size_t(ways));
    std::vector<char> tooLarge(size_t(ways), 0);

    const auto play = [&](int way) {
        UniformSource source(randomWaySeed(seed, way));
        TierCounts sum;
        qint64 won = 0;
        bool fits = true;
        for (const RandomDraw &d : draws) {
            TierCounts here;
            for (int t = 0; t < d.tickets; ++t) {
                const NumberMask ticket =
                        randomTicket(source, game.numbersPerTicket, game.highestNumber);
                const int tier = d.plain ? tierOf[size_t(std::popcount(ticket & d.main))]
                                                 [(ticket & d.bonus) != 0]
                                         : textTier(history, d.draw, ticket);
                if (tier)
                    ++here.tier[size_t(tier - 1)];
            }
            sum += here;
            if (d.yen) {
                for (size_t t = 0; t < size_t(game.tierCount); ++t)
                    fits = fits && (here.tier[t] == 0 || addYen(won, here.tier[t], (*d.yen)[t]));
            }
        }
        random.wins[size_t(way)] = sum;
        if (prizes)
            random.won[size_t(way)] = won;
        tooLarge[size_t(way)] = !fits;
    };

    const int threadsUsed = threadCount(threads);
    for (int first = 0; first < ways; first += kWaysABatch) {
        const int count = std::min(kWaysABatch, ways - first);
        runShared(threadsUsed, count, [&](int i) { play(first + i); });
        if (progress && !progress(first + count, ways) && first + count < ways) {
            random.cancelled = true;
            break;
        }
    }
    random.tooLarge = std::find(tooLarge.begin(), tooLarge.end(), 1) != tooLarge.end();
    return random;
}

qint64 nearestRankQuantile(const std::vector<qint64> &ascending, int percent)
{
    const qint64 n = qint64(ascending.size());
    if (n == 0)
        return 0;
    const qint64 rank = std::clamp((qint64(percent) * n + 99) / 100, qint64(1), n);
    return ascending[size_t(rank - 1)];
}

bool winsAtLeast(const Game &game, const TierCounts &wins, const TierCounts &other)
{
    for (size_t t = 0; t < size_t(game.tierCount); ++t) {
        if (wins.tier[t] != other.tier[t])
            return wins.tier[t] > other.tier[t];
    }
    return true;
}

RandomFigures randomFigures(const Game &game, const RandomWays &random, const TierCounts &wins,
                            const qint64 *won, qint64 cost)
{
    RandomFigures figures;
    figures.ways = random.count();
    figures.money = won != nullptr && int(random.won.size()) == figures.ways;
    if (figures.money) {
        std::vector<qint64> ascending = random.won;
        std::sort(ascending.begin(), ascending.end());
        for (size_t q = 0; q < kRandomQuantilePercents.size(); ++q) {
            figures.won[q] = nearestRankQuantile(ascending, kRandomQuantilePercents[q]);
            // won / cost first, so that the hundredfold of the yen need not fit:
            // a cost of at least one ticket's price keeps it in range.
            if (cost > 0)
                figures.returnPercent[q] = ExactAmount(figures.won[q], cost).scaled(100, 1).value();
        }
        figures.atLeast = int(std::count_if(ascending.begin(), ascending.end(),
                                            [&](qint64 yen) { return yen >= *won; }));
    } else {
        figures.atLeast = int(
                std::count_if(random.wins.begin(), random.wins.end(),
                              [&](const TierCounts &way) { return winsAtLeast(game, way, wins); }));
    }
    if (figures.ways > 0)
        figures.rankPercent = ExactAmount(qint64(figures.atLeast) * 100, figures.ways);
    return figures;
}

double returnPercentOf(qint64 won, qint64 cost)
{
    return cost > 0 ? double(won) * 100.0 / double(cost) : 0.0;
}

ReturnHistogram returnHistogram(const std::vector<qint64> &won, qint64 cost, int bins)
{
    ReturnHistogram histogram;
    bins = std::max(bins, 1);
    histogram.counts.assign(size_t(bins), 0);
    std::vector<qint64> percents;
    percents.reserve(won.size());
    for (const qint64 yen : won)
        percents.push_back(cost > 0 ? ExactAmount(yen, cost).scaled(100, 1).value().whole() : 0);
    const qint64 top = percents.empty() ? 0 : *std::max_element(percents.begin(), percents.end());
    histogram.width = int(std::max<qint64>(1, (top + bins) / bins)); // ceil((top + 1) / bins)
    for (const qint64 p : percents)
        ++histogram.counts[size_t(std::min<qint64>(p / histogram.width, bins - 1))];
    return histogram;
}

} // namespace kz
