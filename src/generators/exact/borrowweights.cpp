#include "generators/exact/borrowweights.h"

#include "generators/combinationrank.h"

#include <algorithm>
#include <bit>
#include <map>

namespace kz {

namespace {

double choose(int n, int k)
{
    return double(combos::binomial(n, k));
}

// The chance of each set of a different numbers being lent by a line whose
// places hold these counts of each number: a place is chosen at random, again
// while it holds no number or one already taken.
void lend(const std::map<int, int> &counts, int most, int total, NumberMask taken, int takenCount,
          int takenWeight, double chance, std::map<NumberMask, double> *bySize)
{
    if (takenCount > 0)
        bySize[takenCount][taken] += chance;
    if (takenCount == most)
        return;
    for (const auto &[v, m] : counts) {
        const NumberMask bit = NumberMask(1) << v;
        if (taken & bit)
            continue;
        lend(counts, most, total, taken | bit, takenCount + 1, takenWeight + m,
             chance * double(m) / double(total - takenWeight), bySize);
    }
}

} // namespace

BorrowWeights::BorrowWeights(const DrawHistory &history)
    : m_game(&history.game())
    , m_counts({}, history.game())
{
    const int numbers = m_game->numbersPerTicket;
    std::vector<NumberMask> six;
    std::map<std::vector<int>, size_t> uneven;
    const int maxn = history.isEmpty() ? 0 : history.maxn();
    for (int d = 1; d <= maxn; ++d) {
        std::vector<int> n;
        NumberMask seen = 0;
        bool repeats = false;
        for (int p = 1; p <= numbers; ++p) {
            const int v = leadingNumber(history.drawPiece(d, p));
            if (v < 1 || v > m_game->highestNumber)
                continue;
            n.push_back(v);
            repeats |= ((seen >> v) & 1) != 0;
            seen |= NumberMask(1) << v;
        }
        if (n.empty())
            continue; // lends nothing: never chosen
        m_lendable |= seen;
        std::sort(n.begin(), n.end());
        if (int(n.size()) == numbers && !repeats) {
            six.push_back(seen);
            continue;
        }
        const auto [at, added] = uneven.emplace(n, m_uneven.size());
        if (added) {
            if (m_uneven.size() >= size_t(kMaxUnevenLines)) {
                m_reach = false;
                uneven.erase(at);
                continue;
            }
            std::map<int, int> counts;
            for (int v : n)
                ++counts[v];
            std::map<NumberMask, double> bySize[kMaxTicketNumbers];
            lend(counts, numbers - 1, int(n.size()), 0, 0, 0, 1.0, bySize);
            Uneven u;
            for (int a = 1; a < numbers; ++a)
                for (const auto &[set, chance] : bySize[a])
                    u.lent[a].push_back({set, chance});
            m_uneven.push_back(std::move(u));
        }
        m_uneven[at->second].lines += 1;
    }
    m_counts = SubsetCounts(six, history.game());
}

double BorrowWeights::weight(NumberMask c) const
{
    if (!(c & m_lendable))
        return 0;
    const int numbers = m_game->numbersPerTicket;
    int n[kMaxTicketNumbers];
    NumberMask rest = c;
    for (int i = 0; i < numbers; ++i) {
        n[i] = std::countr_zero(rest);
        rest &= rest - 1;
    }
    // Sets lent by draws of the game's count of different numbers, each of the
    // C(numbers, a) alike; every subset of the places but all of them.
    double lentBy[kMaxTicketNumbers] = {};
    const unsigned every = (1u << numbers) - 1;
    for (unsigned places = 1; places < every; ++places) {
        int x[kMaxTicketNumbers], k = 0;
        for (int i = 0; i < numbers; ++i)
            if (places & (1u << i))
                x[k++] = n[i];
        lentBy[k] += double(m_counts.ofSize(k)[combos::subsetPlace(x, k)]);
    }
    for (int a = 1; a < numbers; ++a)
        lentBy[a] /= choose(numbers, a);
    for (const Uneven &u : m_uneven)
        for (int a = 1; a < numbers; ++a)
            for (const Lent &l : u.lent[a])
                if ((l.set & c) == l.set)
                    lentBy[a] += double(u.lines) * l.chance;
    // The other numbers - a numbers are any of the highest - a not lent, all
    // alike.
    double w = 0;
    for (int a = 1; a < numbers; ++a)
        w += lentBy[a] / choose(m_game->highestNumber - a, numbers - a);
    return w;
}

} // namespace kz
