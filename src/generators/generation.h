#pragma once

#include "base/random.h"
#include "generators/candidate.h"
#include "generators/exactfigures.h"
#include "generators/measures.h"
#include "generators/searchlimits.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// The parts the eight generators share: what a ten-set maker works with and
// gives back, the ten-set assembly, the random candidates and the win limits
// of the commands that ask for none.

namespace kz {

class DrawHistory;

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
bool needsRecentDraws(Generator generator);

// Recommended random: the ten start numbers are the top ten usable ones of the
// start-number table, or drawn from its top twenty.
enum class RecommendedMode { TopTen, FromTopTwenty };

// 1-or-2 random: the ten start numbers are all odd or all even.
enum class StartParity { Odd, Even };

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
};

// What one maker works with: the draw table's measures, the random source and
// the bound of the random search (where the exact tables are out of reach).
class GenContext
{
public:
    GenContext(RandomSource &random, const DrawHistory &history, const SearchLimits &limits);

    RandomSource &rnd;
    DrawMeasures measures;
    SearchBudget budget;
};

// The ten slots filled by the assembly.
struct TenSet
{
    Candidate made[10];
    bool complete = false;
    int filled = 0;               // the most slots filled at once
    int failedSlot = -1;          // 0-based slot at which the search stopped
    bool slotMetOwnTests = false; // that slot had candidates that only the earlier slots refused
};

// make(k): a candidate for slot k that meets its own tests, or nothing once the
// budget is spent. accept(c, made, k): whether c may stand beside made[0..k-1].
using MakeFn = std::function<std::optional<Candidate>(int)>;
using AcceptFn = std::function<bool(const Candidate &, const Candidate *, int)>;

// The common ten-set assembly: slot 0 takes the first candidate make(0) gives,
// each later slot k the first that accept passes against slots 0 to k-1.
// perSlot: the candidates depend on the slot (anchored start numbers).
//
// A search that is stuck at one slot for long (the earlier slots, chosen at
// random, can leave no room for the later ones) tries the candidates found so
// far together, and after many refusals begins the ten anew; either way the
// ten that come out pass the same tests.
TenSet assembleTen(GenContext &ctx, const MakeFn &make, const AcceptFn &accept, bool perSlot);

// The refusals before a search near the recent draws: fewer than three draws,
// or no combination opening with start (0: any opening) that can share three
// numbers with them. True when the maker refuses; out then says why.
bool refusedBeforeSearch(const DrawMeasures &measures, int start, GenOutcome &out);

// Draws candidates with draw() within the budget until one has three recent
// hits and a win count from x to y; nothing once the budget is spent.
template<typename Draw>
std::optional<Candidate> findWithinLimits(GenContext &ctx, int x, int y, Draw draw)
{
    while (ctx.budget.spend()) {
        const Candidate c = draw();
        if (ctx.measures.recentHits(c) < 3)
            continue;
        const int wins = ctx.measures.winCount(c);
        if (x <= wins && wins <= y)
            return c;
    }
    return std::nullopt;
}

// The usual test against the slots already made: at most maxCommon numbers in
// common with each of them and, with distinctStarts, a start number of its own.
AcceptFn acceptAgainstMade(int maxCommon, bool distinctStarts);

struct ExactTen;
// The rows of an exact maker's ten, or why it made none, into out.
void takeExact(GenOutcome &out, const ExactTen &ten);

// The texts of the ten combinations, in slot order.
QStringList tenTexts(const Candidate (&made)[10]);

// Six different random numbers 1 to 43, each drawn again while it repeats one
// already drawn; the first fixed numbers are given.
Candidate randomCandidate(RandomSource &rnd, const int *fixed = nullptr, int fixedCount = 0);
// A start number s and five different random numbers above it (s at most 38).
Candidate anchoredCandidate(RandomSource &rnd, int s);

// The win limits of strong random 1 and 1-or-2 random: maxn * 0.2 rounded to
// the nearest whole number; of weak random 1: rounded down.
int fifthRounded(int maxn);
int fifthDown(int maxn);

} // namespace kz
