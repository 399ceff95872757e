#pragma once

#include "base/game.h"
#include "base/numbertext.h"
#include "history/damagedline.h"
#include "history/drawhistory.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kz {

// A damaged line and how many lines of the history read the same.
struct CountedLine
{
    LineTest test;
    std::uint32_t lines = 0;
};

// What the win counts and recent hits of every combination are made of.
struct WinInputs
{
    const Game *game = nullptr;
    int maxn = 0;
    std::vector<NumberMask> simple; // the well-formed draws
    std::vector<CountedLine> text;  // the others that can share three numbers
    // Too many different damaged lines for the pass over every combination.
    bool tooManyText = false;
    // Recent hits: per number, how many of the well-formed recent draws hold
    // it; the damaged recent draws by their pieces.
    std::uint32_t recentWeight[kMaxHighestNumber + 1] = {};
    std::vector<LineTest> recentText;
};

// Lines that are not well formed cost a pass over every combination each;
// beyond this many different ones the tables are out of reach.
constexpr int kMaxTextLines = 16;

WinInputs winInputsOf(const DrawHistory &history);

// The recent hits of a combination: the numbers in common with the three most
// recent draws, summed.
inline std::uint32_t recentHitsOf(const WinInputs &in, NumberMask m)
{
    std::uint32_t r = 0;
    for (NumberMask rest = m; rest; rest &= rest - 1)
        r += in.recentWeight[std::countr_zero(rest)];
    for (const LineTest &line : in.recentText)
        r += std::uint32_t(line.hits(m));
    return r;
}

// An allocator that leaves the values of a new array as they come: the pass
// writes every count, each thread the pages of its own pieces, so the array
// is not first zeroed by one thread.
template<typename T>
struct LeftUninitialized : std::allocator<T>
{
    template<typename U>
    struct rebind
    {
        using other = LeftUninitialized<U>;
    };
    LeftUninitialized() = default;
    template<typename U>
    LeftUninitialized(const LeftUninitialized<U> &) noexcept
    {}
    template<typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template<typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// Win counts by the place of their combination.
using WinCounts = std::vector<std::uint32_t, LeftUninitialized<std::uint32_t>>;

// The combinations whose two smallest numbers are a and b, one piece of the
// passes over every combination: pieces in ascending order of text, every
// piece within one start number; the place of its first combination and how
// many it holds.
struct Piece
{
    int a = 0, b = 0;
    std::uint32_t begin = 0, size = 0;
};

// The passes over every combination of one game, made for its sizes: the
// kernel of a game is chosen once, from the game, and everything below it
// knows the sizes at compile time.
class WinKernel
{
public:
    virtual ~WinKernel() = default;
    // The kernel of a game's tickets; nothing for a game without one.
    static const WinKernel *of(const Game &game);

    int numbers() const { return m_numbers; }
    int highest() const { return m_highest; }
    int fewest() const { return m_fewest; }
    // The start numbers 1 to starts().
    int starts() const { return m_highest - m_numbers + 1; }
    std::uint32_t combinations() const { return m_combinations; }
    const std::vector<Piece> &pieces() const { return m_pieces; }
    // The first piece of start number s (1 to starts() + 1, the end).
    int firstPiece(int s) const { return m_firstPiece[size_t(s)]; }

    // The place of a combination (its numbers as bits), and the combination
    // at a place.
    virtual std::uint32_t rankOf(NumberMask combination) const = 0;
    virtual NumberMask maskAt(std::uint32_t place) const = 0;
    // The places of the combinations that start with s: [begin, end).
    virtual std::uint32_t startBegin(int s) const = 0;
    std::uint32_t startEnd(int s) const { return startBegin(s + 1); }

    // The win count of every combination, by its place: the draws of the
    // history sharing the fewest numbers of a prize or more with it, on that
    // many threads.
    WinCounts winCounts(const WinInputs &in, int threads) const
    {
        WinCounts wins(m_combinations);
        countPieces(in, threads, 0, int(m_pieces.size()), wins);
        return wins;
    }
    // The win counts of the pieces first to last - 1 alone, into wins (the
    // other counts are left as they are).
    virtual void countPieces(const WinInputs &in, int threads, int first, int last,
                             WinCounts &wins) const = 0;

    // Counts one more draw into win counts: only the combinations sharing
    // enough numbers with a well-formed draw change (165,613 of 6 of 43); a
    // damaged line is compared with every combination by its pieces.
    virtual void addWellFormedDraw(WinCounts &wins, NumberMask draw, int threads) const = 0;
    virtual void addDamagedLine(WinCounts &wins, const LineTest &line, int threads) const = 0;

    // The combinations of each of these pieces with three recent hits or
    // more, as (win count, combination) in ascending order of place, into
    // found (one list per piece).
    using Members = std::vector<std::pair<std::uint32_t, NumberMask>>;
    virtual void listMembers(const std::uint32_t *recentWeight,
                             const std::vector<LineTest> &recentText,
                             const std::vector<int> &pieces, const std::uint32_t *wins,
                             std::vector<Members> &found, int threads) const = 0;

    // The win counts of the members of pieces first to last - 1 (three
    // recent hits or more), given to take(piece, counts) piece by piece in
    // ascending order of piece, each piece's in ascending order of place;
    // nothing is kept once taken.
    using TakeWins = std::function<void(int, const std::vector<std::uint32_t> &)>;
    virtual void memberWins(const std::uint32_t *recentWeight,
                            const std::vector<LineTest> &recentText, int first, int last,
                            const std::uint32_t *wins, const TakeWins &take) const = 0;

protected:
    WinKernel(int numbers, int highest, int fewest, std::uint32_t combinations)
        : m_numbers(numbers)
        , m_highest(highest)
        , m_fewest(fewest)
        , m_combinations(combinations)
    {}
    int m_numbers, m_highest, m_fewest;
    std::uint32_t m_combinations;
    std::vector<Piece> m_pieces;
    std::vector<int> m_firstPiece;
};

} // namespace kz
