#include "generators/measures.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace kz {

TextDraw::TextDraw(QStringView drawText)
{
    for (int p = 1; p <= 6; ++p) {
        const QStringView pc = piece(drawText, p);
        if (pc.isEmpty())
            continue;
        Piece &dst = pieces[count++];
        dst.length = int(pc.size());
        dst.c[0] = pc[0].unicode();
        dst.c[1] = pc.size() > 1 ? pc[1].unicode() : u'\0';
    }
}

int TextDraw::hits(const CandidateText &text) const
{
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const Piece &p = pieces[i];
        const int last = 17 - p.length;
        for (int at = 0; at <= last; ++at) {
            if (text.c[at] == p.c[0] && (p.length == 1 || text.c[at + 1] == p.c[1])) {
                ++found;
                break;
            }
        }
    }
    return found;
}

DrawMeasures::DrawMeasures(const DrawHistory &history)
{
    m_maxn = history.isEmpty() ? 0 : history.maxn();
    for (int j = 1; j <= m_maxn; ++j) {
        if (history.simpleMain(j))
            m_simple.push_back(history.mainMask(j));
        else
            m_text.emplace_back(history.drawText(j));
    }
    // The three most recent draws, never the heading line.
    for (int i = 0; i < 3 && m_maxn - i >= 1; ++i) {
        const int j = m_maxn - i;
        m_recentSimple[i] = history.simpleMain(j);
        if (m_recentSimple[i]) {
            for (int v = 1; v <= 43; ++v)
                m_recentWeight[v] += (history.mainMask(j) >> v) & 1;
        } else {
            m_recentText[i] = TextDraw(history.drawText(j));
            m_anyRecentText = true;
        }
        m_recentCount = i + 1;
    }
}

DrawMeasures::~DrawMeasures() = default;

int DrawMeasures::recentHits(const Candidate &c) const
{
    int hits = 0;
    for (int v : c.n)
        hits += m_recentWeight[v];
    if (m_anyRecentText) {
        const CandidateText text(c);
        for (int i = 0; i < m_recentCount; ++i)
            if (!m_recentSimple[i])
                hits += m_recentText[i].hits(text);
    }
    return hits;
}

int DrawMeasures::winCount(const Candidate &c) const
{
    if (!m_index)
        return winCountScan(c);
    int wins = m_index->sharingThreeOrMore(c.n);
    if (!m_text.empty()) {
        const CandidateText text(c);
        for (const TextDraw &d : m_text)
            wins += d.hits(text) >= 3;
    }
    return wins;
}

int DrawMeasures::winCountScan(const Candidate &c) const
{
    int wins = 0;
    for (NumberMask d : m_simple) {
        // Three or more bits in common: what is left after clearing the lowest two.
        NumberMask shared = d & c.mask;
        shared &= shared - 1;
        shared &= shared - 1;
        wins += shared != 0;
    }
    if (!m_text.empty()) {
        const CandidateText text(c);
        for (const TextDraw &d : m_text)
            wins += d.hits(text) >= 3;
    }
    return wins;
}

void DrawMeasures::buildWinIndex()
{
    if (!m_index && m_simple.size() <= kIndexedDraws)
        m_index = std::make_unique<SubsetCounts>(m_simple);
}

namespace {

// Whether a piece of a damaged line can occur at all in the text of a
// combination whose numbers are lo or above: as a number, as the last digit of
// a number and the comma after it, as the comma and the first character of the
// next number, or (one character) as any character of such a text.
bool pieceCanOccur(const TextDraw::Piece &p, int lo)
{
    for (int v = lo; v <= 43; ++v) {
        const QString t = numberText(v);
        const char16_t first = t[0].unicode(), last = t[1].unicode();
        if (p.length == 1) {
            if (p.c[0] == first || p.c[0] == last || p.c[0] == u',')
                return true;
        } else if ((p.c[0] == first && p.c[1] == last) || (p.c[0] == last && p.c[1] == u',') ||
                   (p.c[0] == u',' && p.c[1] == first)) {
            return true;
        }
    }
    return false;
}

} // namespace

int DrawMeasures::recentHitsBound(int start) const
{
    if (start > 38)
        return -1;
    const int *weight = m_recentWeight;
    int textBound = 0;
    for (int i = 0; i < m_recentCount; ++i) {
        if (m_recentSimple[i])
            continue;
        for (int k = 0; k < m_recentText[i].count; ++k)
            textBound += pieceCanOccur(m_recentText[i].pieces[k], std::max(start, 1));
    }
    int bound = textBound;
    int picks = 6;
    if (start >= 1) {
        bound += weight[start];
        picks = 5;
    }
    std::vector<int> above(weight + std::max(start + 1, 1), weight + 44);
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
    int wins = 0;
    for (int j = 1; j <= history.maxn(); ++j)
        wins += numbersInCommon(history, j, text, mask) >= 3;
    return wins;
}

} // namespace kz
