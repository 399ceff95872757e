#include "generators/measures.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace kz {

DrawMeasures::DrawMeasures(const DrawHistory &history)
    : m_game(&history.game())
{
    m_maxn = history.isEmpty() ? 0 : history.maxn();
    for (int j = 1; j <= m_maxn; ++j) {
        if (history.simpleMain(j))
            m_simple.push_back(history.mainMask(j));
        else
            m_text.emplace_back(history.drawText(j).left(m_game->combinationTextWidth()));
    }
    // The three most recent draws, never the heading line.
    for (int i = 0; i < 3 && m_maxn - i >= 1; ++i) {
        const int j = m_maxn - i;
        m_recentSimple[i] = history.simpleMain(j);
        if (m_recentSimple[i]) {
            for (int v = 1; v <= m_game->highestNumber; ++v)
                m_recentWeight[v] += (history.mainMask(j) >> v) & 1;
        } else {
            m_recentText[i] = LineTest(history.drawText(j).left(m_game->combinationTextWidth()));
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
    const int fewest = m_game->fewestPrizeNumbers();
    int wins = m_index->winCountOf(c.n);
    for (const LineTest &d : m_text)
        wins += d.hits(c.mask) >= fewest;
    return wins;
}

int DrawMeasures::winCountScan(const Candidate &c) const
{
    const int fewest = m_game->fewestPrizeNumbers();
    int wins = 0;
    for (NumberMask d : m_simple) {
        // The fewest numbers of a prize or more in common: something is left
        // after clearing the lowest bits, one fewer than those.
        NumberMask shared = d & c.mask;
        for (int i = 1; i < fewest; ++i)
            shared &= shared - 1;
        wins += shared != 0;
    }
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
    const NumberMask mask = occurrenceMask(text);
    int hits = 0;
    for (int j = history.maxn(); j >= 1 && j > history.maxn() - 3; --j)
        hits += numbersInCommon(history, j, text, mask);
    return hits;
}

int winCount(const DrawHistory &history, const QString &text)
{
    const NumberMask mask = occurrenceMask(text);
    const int fewest = history.game().fewestPrizeNumbers();
    int wins = 0;
    for (int j = 1; j <= history.maxn(); ++j)
        wins += numbersInCommon(history, j, text, mask) >= fewest;
    return wins;
}

} // namespace kz
