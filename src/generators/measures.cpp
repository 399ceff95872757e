#include "generators/measures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <utility>

namespace kz {

DrawMeasures::DrawMeasures(const DrawHistory &history)
    : m_game(&history.game())
    , m_fewest(m_game->fewestPrizeNumbers())
{
    extendTo(history);
}

void DrawMeasures::extendTo(const DrawHistory &later)
{
    const int maxn = later.isEmpty() ? 0 : later.maxn();
    const size_t simpleBefore = m_simple.size();
    for (int j = m_maxn + 1; j <= maxn; ++j) {
        if (later.simpleMain(j))
            m_simple.push_back(later.mainMask(j));
        else
            m_text.emplace_back(later.drawText(j).left(m_game->combinationTextWidth()), *m_game);
    }
    m_maxn = std::max(m_maxn, maxn);
    if (m_index) {
        if (m_simple.size() > kIndexedDraws) {
            m_index.reset(); // too large for the counts: the scan
        } else if (m_simple.size() > simpleBefore) {
            // Counted on in place where nothing else holds them.
            std::shared_ptr<SubsetCounts> grown =
                    m_index.use_count() == 1 ? std::const_pointer_cast<SubsetCounts>(m_index)
                                             : std::make_shared<SubsetCounts>(*m_index);
            for (size_t j = simpleBefore; j < m_simple.size(); ++j)
                grown->add(m_simple[j]);
            m_index = std::move(grown);
        }
    }
    takeRecentDraws(later);
}

void DrawMeasures::takeRecentDraws(const DrawHistory &history)
{
    std::fill(std::begin(m_recentWeight), std::end(m_recentWeight), 0);
    m_anyRecentText = false;
    m_recentCount = 0;
    // The three most recent draws, never the heading line.
    for (int i = 0; i < 3 && m_maxn - i >= 1; ++i) {
        const int j = m_maxn - i;
        m_recentSimple[i] = history.simpleMain(j);
        if (m_recentSimple[i]) {
            for (NumberMask rest = history.mainMask(j); rest; rest &= rest - 1)
                ++m_recentWeight[std::countr_zero(rest)];
            m_recentText[i] = LineTest();
        } else {
            m_recentText[i] =
                    LineTest(history.drawText(j).left(m_game->combinationTextWidth()), *m_game);
            m_anyRecentText = true;
        }
        m_recentCount = i + 1;
    }
}

DrawMeasures::~DrawMeasures() = default;

int DrawMeasures::recentHits(const Candidate &c) const
{
    // The places after the numbers hold 0, which no draw holds.
    int hits = 0;
    for (int v : c.n)
        hits += m_recentWeight[v];
    if (m_anyRecentText) {
        for (int i = 0; i < m_recentCount; ++i)
            if (!m_recentSimple[i])
                hits += m_recentText[i].hits(c.mask);
    }
    return hits;
}

int DrawMeasures::winCount(const Candidate &c) const
{
    if (!m_index)
        return winCountScan(c);
    const int fewest = m_fewest;
    int wins = m_index->winCountOf(c.n);
    for (const LineTest &d : m_text)
        wins += d.hits(c.mask) >= fewest;
    return wins;
}

namespace {

// The draws sharing F or more numbers with c: something is left after
// clearing the lowest F - 1 bits in common (made for each F, so that the
// clearing is unrolled).
template<int F>
int winsScanned(const std::vector<NumberMask> &draws, NumberMask c)
{
    int wins = 0;
    for (NumberMask d : draws) {
        NumberMask shared = d & c;
        for (int i = 1; i < F; ++i)
            shared &= shared - 1;
        wins += shared != 0;
    }
    return wins;
}

using ScanFn = int (*)(const std::vector<NumberMask> &, NumberMask);

template<size_t... I>
constexpr std::array<ScanFn, sizeof...(I)> scansFor(std::index_sequence<I...>)
{
    return {&winsScanned<int(I) + 1>...};
}

// The scan of F = 1 to the most numbers of a ticket, at [F - 1].
constexpr std::array<ScanFn, kMaxTicketNumbers> kScans =
        scansFor(std::make_index_sequence<kMaxTicketNumbers>{});

} // namespace

int DrawMeasures::winCountScan(const Candidate &c) const
{
    const int fewest = m_fewest;
    int wins = kScans[size_t(fewest - 1)](m_simple, c.mask);
    for (const LineTest &d : m_text)
        wins += d.hits(c.mask) >= fewest;
    return wins;
}

void DrawMeasures::buildWinIndex()
{
    if (!m_index && m_simple.size() <= kIndexedDraws)
        m_index = SubsetCounts::of(m_simple, *m_game);
}

int DrawMeasures::recentHitsBound(int start) const
{
    if (start > m_game->highestStartNumber())
        return -1;
    const int *weight = m_recentWeight;
    int textBound = 0;
    for (int i = 0; i < m_recentCount; ++i) {
        if (m_recentSimple[i])
            continue;
        for (int k = 0; k < m_recentText[i].count; ++k)
            textBound += m_recentText[i].pieces[k].canOccurFrom(std::max(start, 1));
    }
    int bound = textBound;
    int picks = m_game->numbersPerTicket;
    if (start >= 1) {
        bound += weight[start];
        --picks;
    }
    std::vector<int> above(weight + std::max(start + 1, 1), weight + m_game->highestNumber + 1);
    std::sort(above.begin(), above.end(), std::greater<>());
    for (int i = 0; i < picks && i < int(above.size()); ++i)
        bound += above[size_t(i)];
    return bound;
}

int recentHits(const DrawHistory &history, const QString &text)
{
    const NumberMask mask = occurrenceMask(text, history.game().highestNumber);
    int hits = 0;
    for (int j = history.maxn(); j >= 1 && j > history.maxn() - 3; --j)
        hits += numbersInCommon(history, j, text, mask);
    return hits;
}

int winCount(const DrawHistory &history, const QString &text)
{
    const NumberMask mask = occurrenceMask(text, history.game().highestNumber);
    const int fewest = history.game().fewestPrizeNumbers();
    int wins = 0;
    for (int j = 1; j <= history.maxn(); ++j)
        wins += numbersInCommon(history, j, text, mask) >= fewest;
    return wins;
}

} // namespace kz
