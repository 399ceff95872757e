#pragma once

#include "base/numbertext.h"
#include "generators/exact/wincountpass.h"
#include "history/drawhistory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kz {

// The win count and recent hits of every one of the 6,096,454 combinations
// against one draw table, kept for what the generators ask of them: for each
// start number, the combinations with three or more recent hits in ascending
// order of win count (equal counts in ascending order of text), and how many
// combinations have each win count.
//
// Well-formed draws are counted through the draws holding each triple,
// quadruple and quintuple of numbers; every other line by the text
// comparison of its pieces, so the counts equal the text definition on any
// history. The work is shared by every core; the result does not depend on
// how many there are.
class ExactTable
{
public:
    // (win count, combinations with it), ascending, only counts that occur.
    using Histogram = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    // Lines that are not well formed cost a pass over every combination each;
    // beyond this many different ones the table is out of reach.
    static constexpr int kMaxTextLines = kz::kMaxTextLines;
    // A history this many draws or fewer longer than a kept table's is counted
    // from it; a longer step builds the table anew.
    static constexpr int kMaxExtension = 128;

    // Whether the table of this history can be built (few enough damaged lines).
    static bool withinReach(const DrawHistory &history);
    // Builds the table with that many threads (0: one per core); nothing when
    // out of reach.
    static std::shared_ptr<const ExactTable> build(const DrawHistory &history, int threads = 0);
    // The table of a history whose draws 1 to from->maxn() are the draws from
    // was made of, followed by more: the win counts of from with only the new
    // draws counted in (for a well-formed draw the 165,613 combinations that
    // share three or more numbers with it), the recent hits of the new three
    // most recent draws. Equal to build(history); from's own memory is taken
    // over when nothing else holds it. Nothing when out of reach.
    static std::shared_ptr<const ExactTable> extended(std::shared_ptr<const ExactTable> from,
                                                      const DrawHistory &history, int threads = 0);
    // The table of a history with these draw texts: built once and kept while
    // the texts stay the same, and counted on from the kept one when they
    // only gain a few draws at the end.
    static std::shared_ptr<const ExactTable> of(const DrawHistory &history);

    int maxn() const { return m_maxn; }

    // The combinations opening with s (1 to 38) that have three recent hits or
    // more, ascending by win count.
    std::span<const NumberMask> masks(int s) const;
    std::span<const std::uint32_t> wins(int s) const;
    // The positions in masks(s) of those with a win count from x to y.
    std::pair<size_t, size_t> within(int s, long long x, long long y) const;
    // The least and greatest win count of them (false when there are none).
    bool winRange(int s, std::uint32_t &least, std::uint32_t &most) const;

    // Win counts of the combinations opening with s (0: of all of them), of
    // every one or of those with three recent hits or more.
    const Histogram &histogram(int s, bool recentOnly) const;

    // The bytes the table holds.
    size_t memoryBytes() const;

private:
    ExactTable() = default;
    // The members and histograms of every start number from m_wins, whose
    // counts lie within bounds where they are known.
    void arrange(const WinInputs &in, int threads,
                 std::optional<std::pair<std::uint32_t, std::uint32_t>> bounds = std::nullopt);
    // The same from the three most recent draws when all of them are well
    // formed: the members by enumeration from their numbers, the histograms of
    // every combination by a scan of m_wins. False (nothing changed) when the
    // recent draws or the spread of win counts leave it to arrange.
    bool arrangeFromRecent(const WinInputs &in, int threads, std::uint32_t least,
                           std::uint32_t most);
    void mergeHistograms();

    struct Start
    {
        std::vector<NumberMask> masks;
        std::vector<std::uint32_t> wins;
        Histogram all, recent;
    };
    int m_maxn = 0;
    std::vector<std::uint32_t> m_wins; // every combination's win count, by its place
    Start m_starts[40];
    Histogram m_all, m_recent;
};

} // namespace kz
