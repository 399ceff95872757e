#pragma once

#include "base/game.h"
#include "base/random.h"
#include "generators/searchlimits.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The eight generators, and what each of their ten-set makers is given and
// gives back.

namespace kz {

class DrawHistory;
class DrawMeasures;

// The eight generator commands.
enum class Generator {
    SemiAuto,    // 半自動
    Strong1,     // 強ランダム１
    Strong2,     // 強ランダム２
    Weak1,       // 弱ランダム１
    Weak2,       // 弱ランダム２
    Amazing,     // 驚異のﾗﾝﾀﾞﾑ
    Recommended, // 推奨ﾗﾝﾀﾞﾑ
    OneOrTwo,    // 1or2ﾗﾝﾀﾞﾑ
};

// Whether a generator compares its combinations with the three most recent draws.
constexpr bool needsRecentDraws(Generator generator)
{
    return generator != Generator::SemiAuto && generator != Generator::Recommended;
}

// Recommended random: the ten start numbers are the top ten usable ones of the
// start-number table, or drawn from its top twenty.
enum class RecommendedMode { TopTen, FromTopTwenty };

// 1-or-2 random: the ten start numbers are all odd or all even.
enum class StartParity { Odd, Even };
// The nine start numbers of 1-or-2 random always used are the first nine of
// the kind; the tenth is one of the kind from first to last.
struct TenthStarts
{
    int first = 0, last = 0;
};
TenthStarts oneOrTwoTenths(const Game &game, StartParity parity);

// What a generator can say about its condition when it made no ten: exact
// figures from every combination of the history.
struct ExactFigures
{
    bool hasLimits = false;
    long long x = 0, y = 0;
    int maxn = 0;
    // The combinations that meet the limits and the generator's other tests,
    // and how many start numbers they have.
    std::uint64_t candidates = 0;
    int starts = 0;
    // Fixed start numbers (weak and 1-or-2 random): those with no such combination.
    std::vector<int> fixedStarts;
    std::vector<int> emptyStarts;
    // The win counts that the other tests allow (least to most).
    bool rangeKnown = false;
    std::uint32_t least = 0, most = 0;
    // The nearest limits that give ten: the upper limit raised, the lower one lowered.
    std::optional<long long> raisedY, loweredX;
    // No limits at all give ten.
    bool noLimitsGiveTen = false;
};

// What a ten-set maker gives back: the ten combinations when it made them (kind
// None), else why it made none.
struct GenOutcome
{
    enum Kind {
        None,
        FewDraws,          // fewer than three draws in the history
        RecentUnreachable, // no combination can share three numbers with the recent draws
        StartTooHigh,      // no five numbers above the start number
        Impossible,        // no ten combinations meet the tests together (figures say why)
        Undecided,         // the search reached its bound of work before it could tell
        TenNotFound,       // semi-automatic: the search ended before ten different ones
        FewStartNumbers,   // recommended random: fewer than ten usable start numbers
        InputRefused,      // semi-automatic: the fixed numbers were refused (the user was told)
    };
    Kind kind = None;
    int maxn = 0;
    int start = 0; // the slot's start number; 0 where the slots have none of their own
    bool hasLimits = false;
    int x = 0, y = 0;
    int filled = 0; // slots filled when the search stopped
    ExactFigures figures;
    int usable = 0; // recommended random: usable start numbers found
    RecommendedMode mode = RecommendedMode::TopTen;
    // 1-or-2 random: the kind of start numbers, and on a refusal whether
    // drawing the tenth anew cannot help (every tenth of the kind fails as the
    // one drawn did) and whether the other kind cannot either (one of the nine
    // it always uses fails, or every tenth of it).
    StartParity parity = StartParity::Odd;
    bool redrawHopeless = false;
    bool otherParityHopeless = false;
    // The ten combination texts in the order they were made (empty on failure);
    // the command writes them to rows A to J and sorts the rows.
    QStringList rows;

    bool ok() const { return kind == None; }
    // The outcome of a command searching under the win limits x to y.
    static GenOutcome withLimits(int maxn, int x, int y)
    {
        GenOutcome out;
        out.maxn = maxn;
        out.hasLimits = true;
        out.x = x;
        out.y = y;
        return out;
    }
};

// What every ten-set maker is given: the draw table the command has read, the
// bounds of the random searches and the random source (seeded by the command).
struct GenInput
{
    const DrawHistory &history;
    const SearchLimits &limits;
    RandomSource &rnd;
    // The measures of these draws where the caller carries them from one
    // table to the next (a walk forward); else each maker takes its own.
    DrawMeasures *measures = nullptr;
};

} // namespace kz
