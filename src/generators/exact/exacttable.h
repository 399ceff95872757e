#pragma once

#include "base/numbertext.h"
#include "generators/exact/wincountpass.h"
#include "history/drawhistory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kz {

// The win count and recent hits of every combination of the history's game
// (6,096,454 of 6 of 43) against one draw table, kept for what the generators
// ask of them: for each start number, the combinations with three or more
// recent hits in ascending order of win count (equal counts in ascending
// order of text), and how many combinations have each win count.
//
// Well-formed draws are counted through the draws holding each triple,
// quadruple and quintuple of numbers; every other line by the text
// comparison of its pieces, so the counts equal the text definition on any
// history. The work is shared by every core; the result does not depend on
// how many there are. The members of a start number and the histograms are
// listed on first use: a walk forward that only asks for the few members
// within narrow limits, draw after draw, never lists the rest.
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
    // share three or more numbers with it, once the counts are looked at; many
    // draws left so long are counted anew), the recent hits of the new three
    // most recent draws. Equal to build(history); from's own memory is taken
    // over when nothing else holds it. Nothing when out of reach.
    static std::shared_ptr<const ExactTable> extended(std::shared_ptr<const ExactTable> from,
                                                      const DrawHistory &history, int threads = 0);
    // The table of a history with these draw texts: built once and kept while
    // the texts stay the same, and counted on from the kept one when they
    // only gain a few draws at the end.
    static std::shared_ptr<const ExactTable> of(const DrawHistory &history);
    // The table of() gives, where it costs no more than counting in a few new
    // draws: the kept table is this history's, or lacks at most that many of
    // its last draws. Nothing otherwise (nothing is built).
    static constexpr int kMaxCheapExtension = 8;
    static std::shared_ptr<const ExactTable> ofIfKept(const DrawHistory &history);

    int maxn() const { return m_maxn; }
    const Game &game() const { return *m_inputs.game; }

    // The combinations opening with s (1 to the game's highest start number)
    // that have three recent hits or
    // more, ascending by win count.
    std::span<const NumberMask> masks(int s) const;
    std::span<const std::uint32_t> wins(int s) const;
    // The positions in masks(s) of those with a win count from x to y.
    std::pair<size_t, size_t> within(int s, long long x, long long y) const;
    // Lists the members of these start numbers at once, the work shared by
    // every core (where each would be asked for in turn).
    void list(const std::vector<int> &starts) const;
    // The least and greatest win count of them (false when there are none).
    bool winRange(int s, std::uint32_t &least, std::uint32_t &most) const;
    // The members of s with a win count from x to y, in the order of masks(s).
    // Where s is not listed yet and only a few of its combinations can have
    // such counts, those are found alone and put in `own`, which the span
    // then points into (so it must outlive the span); else the span lies in
    // the table.
    std::span<const NumberMask> membersWithin(int s, long long x, long long y,
                                              std::vector<NumberMask> &own) const;
    // The same where there are at most `most` of them; else nothing, at the
    // cost of about that many members (also nothing where many times `most`
    // combinations have such counts).
    std::optional<std::span<const NumberMask>> membersWithinIfFew(int s, long long x, long long y,
                                                                  std::vector<NumberMask> &own,
                                                                  size_t most) const;
    // True when no combination opening with s can have a win count of y or
    // less (a quick test from bounds of the counts: false does not promise
    // one).
    bool surelyAbove(int s, long long y) const;

    // The win count of one combination of the game, and whether it is one of
    // the members (three recent hits or more), decided alone.
    std::uint32_t winCountOf(NumberMask combination) const;
    bool isMember(NumberMask combination) const;

    // Win counts of the combinations opening with s (0: of all of them), of
    // every one or of those with three recent hits or more.
    const Histogram &histogram(int s, bool recentOnly) const;

    // The bytes the table holds.
    size_t memoryBytes() const;

private:
    ExactTable() = default;
    // The kept table of this history; built when it cannot be had by counting
    // in a few draws only where `always`.
    static std::shared_ptr<const ExactTable> keptOf(const DrawHistory &history, bool always);
    // Lists the members of these start numbers (not listed yet), with the
    // lock held.
    void listLocked(const std::vector<int> &starts) const;
    // The same for a few start numbers at once.
    void listGroupLocked(const std::vector<int> &starts) const;
    void listed(int s) const;
    // The histograms of the members of these start numbers (not listed yet)
    // alone, the members themselves not kept, with the lock held.
    void countMembersLocked(const std::vector<int> &starts) const;
    // The members of s not listed yet with a win count from lo to hi, in the
    // order of masks(s), into own; false when there are more than most (or
    // far more combinations with such counts).
    bool findAlone(int s, std::uint32_t lo, std::uint32_t hi, size_t most,
                   std::vector<NumberMask> &own) const;
    // The histograms of every combination, by start number and in all.
    void countAll() const;
    // Counts the draws added since the win counts were last counted in (with
    // the lock held, or taking it).
    void settleLocked() const;
    void settle() const;
    // Every combination's least and greatest win count, piece by piece,
    // counted afresh.
    void boundPieces() const;

    struct Start
    {
        std::vector<NumberMask> masks;
        std::vector<std::uint32_t> wins;
        Histogram all, recent;
    };
    const WinKernel *m_kernel = nullptr; // of the history's game
    int m_maxn = 0;
    int m_threads = 1;
    WinInputs m_inputs;
    // Every combination's win count, by its place, once the draws added are
    // counted in: those only where the counts are looked at, so that a walk
    // that decides from the bounds alone never spends on them.
    mutable WinCounts m_wins;
    struct AddedDraw
    {
        NumberMask mask = 0; // a well-formed draw, else the damaged line
        LineTest line;
    };
    mutable std::vector<AddedDraw> m_added;
    mutable std::atomic<bool> m_settled{true};
    // The recent hits: per number, the well-formed recent draws holding it;
    // the damaged recent draws by their pieces.
    std::uint32_t m_recentWeight[kMaxHighestNumber + 1] = {};
    std::vector<LineTest> m_recentText;
    // A lower and an upper bound of the win counts of each piece of the
    // passes: counts only grow, each by one a draw at most.
    std::unique_ptr<std::atomic<std::uint32_t>[]> m_pieceLeast, m_pieceMost;

    // What is listed on first use, under the lock.
    mutable std::mutex m_lazy;
    mutable Start m_starts[kMaxHighestNumber + 1];
    mutable std::atomic<bool> m_listed[kMaxHighestNumber + 1] = {};
    mutable std::atomic<bool> m_counted{false}, m_merged{false};
    mutable Histogram m_all, m_recent;
};

} // namespace kz
