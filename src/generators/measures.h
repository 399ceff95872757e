#pragma once

// The two measures of a combination against the draw table that every
// generator tests: recent hits and win count.

#include "generators/candidate.h"
#include "generators/subsetcounts.h"
#include "history/damagedline.h"
#include "history/drawhistory.h"

#include <memory>
#include <vector>

namespace kz {

// The two measures of a combination against the history, over one reading of
// the draw table. Well-formed draws are compared as bit masks, every other line
// by the text comparison, so the results equal the text definition on any history.
//
// - recent hits: the numbers in common with the three most recent draws, summed;
// - win count: the draws 1 to maxn sharing three or more numbers with it.
class DrawMeasures
{
public:
    explicit DrawMeasures(const DrawHistory &history);
    ~DrawMeasures();
    // Counts in the draws of `later` after those measured, a table whose first
    // draws are these: the measures of the history some draws later, each
    // draw adding its own (the subset counts too, once built, while they fit).
    void extendTo(const DrawHistory &later);
    DrawMeasures(const DrawMeasures &) = delete;
    DrawMeasures &operator=(const DrawMeasures &) = delete;

    int maxn() const { return m_maxn; }
    const Game &game() const { return *m_game; }
    // The recent-hit total needs three draws.
    bool hasRecentDraws() const { return m_maxn >= 3; }

    int recentHits(const Candidate &c) const;
    // By the index once built, else by a scan over all draws.
    int winCount(const Candidate &c) const;
    int winCountScan(const Candidate &c) const;

    // Tables of up to this many well-formed draws are measured through their
    // subset counts once built; larger ones by the scan.
    static constexpr size_t kIndexedDraws = 65535;

    // Builds the subset counts of the draws (a few megabytes, kept for the
    // next table that only adds draws at the end). Does nothing for tables
    // too large for it: those keep the scan.
    void buildWinIndex();
    bool hasWinIndex() const { return m_index != nullptr; }
    // What measuring one candidate costs, in comparisons with a well-formed
    // draw: the index (once built where it fits) or the scan, and the text
    // comparison of every damaged line.
    quint64 candidateCost() const
    {
        const quint64 wellFormed = m_simple.size() <= kIndexedDraws ? 64 : quint64(m_simple.size());
        return wellFormed + 24 * quint64(m_text.size());
    }

    // An upper bound of the recent-hit total of the combinations a generator can
    // make: with start 0 any six numbers, else start and five numbers above it.
    // Exact when the three recent draws are well formed (a damaged one counts
    // each piece that could occur in such a text); -1 when no such combination
    // exists at all (a start above the game's highest start number).
    int recentHitsBound(int start) const;

private:
    int m_maxn = 0;
    int m_recentCount = 0;
    // How many of the well-formed recent draws hold each number.
    const Game *m_game;
    int m_fewest; // the fewest numbers of a prize, a win
    int m_recentWeight[kMaxHighestNumber + 1] = {};
    bool m_recentSimple[3] = {};
    LineTest m_recentText[3];
    bool m_anyRecentText = false;
    std::vector<NumberMask> m_simple; // the well-formed draws of 1 to maxn
    std::vector<LineTest> m_text;     // the others
    std::shared_ptr<const SubsetCounts> m_index;

    void takeRecentDraws(const DrawHistory &history);
};

// The measures of any combination text against a draw table, by the exact text
// definition (for texts that are not generated candidates).
int recentHits(const DrawHistory &history, const QString &text);
int winCount(const DrawHistory &history, const QString &text);

} // namespace kz
