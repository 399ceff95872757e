#pragma once

// A number game of the lottery: how many numbers a ticket holds, the highest
// number, how many bonus numbers a draw adds, the price of a ticket and the
// prize tiers. Every other size a rule needs (the number of combinations, the
// ways of winning each tier, the widths of the texts, the start numbers of the
// generators, the fairness test's degrees of freedom) is derived here, once,
// so that no rule spells a size of a game itself.
//
// This header is the one place that writes the sizes of the games as numbers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// The most of each that any game has; fixed-size tables of the rules are
// sized by these.
inline constexpr int kMaxTiers = 6;
inline constexpr int kMaxTicketNumbers = 7;
inline constexpr int kMaxBonusNumbers = 2;
inline constexpr int kMaxHighestNumber = 43;

// The binomial coefficient C(n, k), 0 outside 0 <= k <= n.
constexpr std::int64_t binomialCount(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    if (k > n - k)
        k = n - k;
    std::int64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i; // exact: c * (n-k+i) is C(n-k+i, i) * i
    return c;
}

// A prize tier: the main numbers a ticket must share with the draw and whether
// it must also hold a bonus number. The tiers are tried in order and the first
// that fits is the prize, so a tier that needs no bonus number, after one with
// the same main numbers that does, is won without one.
struct PrizeTier
{
    std::string_view name; // UTF-8, as the program shows it
    int mainNeeded = 0;
    bool bonusNeeded = false;
};

struct Game
{
    std::string_view id; // the name on the command line
    int numbersPerTicket = 0;
    int highestNumber = 0;
    int bonusPerDraw = 0;
    int ticketYen = 0;
    int tierCount = 0;
    std::array<PrizeTier, kMaxTiers> tiers{};

    constexpr bool operator==(const Game &other) const { return id == other.id; }

    // Tiers are numbered 1 to tierCount, as the program shows them.
    constexpr const PrizeTier &tier(int number) const { return tiers[number - 1]; }

    // Every ticket there is: C(highest, numbers per ticket).
    constexpr std::int64_t combinations() const
    {
        return binomialCount(highestNumber, numbersPerTicket);
    }

    // The numbers a draw shows, main and bonus.
    constexpr int numbersPerDraw() const { return numbersPerTicket + bonusPerDraw; }

    // The numbers that are neither drawn nor a bonus number of one draw.
    constexpr int undrawnNumbers() const { return highestNumber - numbersPerDraw(); }

    // The tier 1 to tierCount a ticket wins with mainHits main numbers and
    // bonusHits bonus numbers of a draw, or 0 for no prize.
    constexpr int tierOf(int mainHits, int bonusHits) const
    {
        for (int t = 0; t < tierCount; ++t) {
            if (tiers[t].mainNeeded == mainHits && (!tiers[t].bonusNeeded || bonusHits > 0))
                return t + 1;
        }
        return 0;
    }

    // Whether a prize won with this many main numbers depends on the bonus
    // numbers: only then need they be looked at.
    constexpr bool bonusDecides(int mainHits) const
    {
        for (int t = 0; t < tierCount; ++t) {
            if (tiers[t].mainNeeded == mainHits && tiers[t].bonusNeeded)
                return true;
        }
        return false;
    }

    // Of all combinations, how many win the given tier against one draw.
    constexpr std::int64_t tierWays(int number) const
    {
        const int main = tier(number).mainNeeded;
        std::int64_t ways = 0;
        for (int bonus = 0; bonus <= bonusPerDraw; ++bonus) {
            if (tierOf(main, bonus) != number)
                continue;
            ways += binomialCount(bonusPerDraw, bonus) *
                    binomialCount(undrawnNumbers(), numbersPerTicket - main - bonus);
        }
        return binomialCount(numbersPerTicket, main) * ways;
    }

    // The fewest main numbers any prize needs (the win count of the generators
    // counts draws that share at least this many).
    constexpr int fewestPrizeNumbers() const
    {
        int fewest = numbersPerTicket;
        for (int t = 0; t < tierCount; ++t)
            fewest = tiers[t].mainNeeded < fewest ? tiers[t].mainNeeded : fewest;
        return fewest;
    }

    // A number is written in two characters; a combination text joins the
    // numbers of a ticket with commas, a draw text the main and bonus numbers.
    static constexpr int kNumberWidth = 2;
    constexpr int combinationTextWidth() const { return (kNumberWidth + 1) * numbersPerTicket - 1; }
    constexpr int drawTextWidth() const { return (kNumberWidth + 1) * numbersPerDraw() - 1; }

    // The highest number that can start an ascending ticket.
    constexpr int highestStartNumber() const { return highestNumber - numbersPerTicket + 1; }

    // The fairness test of the main numbers: one count per number, so one
    // degree of freedom fewer than numbers, and the variance of a count of
    // numbers drawn without replacement inside a draw, corrected by
    // (highest - 1) / (highest - numbers per ticket).
    constexpr int fairnessDegreesOfFreedom() const { return highestNumber - 1; }
    constexpr double fairnessCorrection() const
    {
        return double(highestNumber - 1) / double(highestNumber - numbersPerTicket);
    }

    // The pairs of numbers there are, and those one draw's main numbers make.
    constexpr int pairCount() const { return highestNumber * (highestNumber - 1) / 2; }
    constexpr int pairsPerDraw() const { return numbersPerTicket * (numbersPerTicket - 1) / 2; }
};

// Six numbers of 1 to 43 and one bonus number, 200 yen a ticket.
inline constexpr Game kGame6of43{"6of43",
                                 6,
                                 43,
                                 1,
                                 200,
                                 5,
                                 {{{"1等", 6, false},
                                   {"2等", 5, true},
                                   {"3等", 5, false},
                                   {"4等", 4, false},
                                   {"5等", 3, false}}}};

// Seven numbers of 1 to 37 and two bonus numbers, 300 yen a ticket.
inline constexpr Game kGame7of37{"7of37",
                                 7,
                                 37,
                                 2,
                                 300,
                                 6,
                                 {{{"1等", 7, false},
                                   {"2等", 6, true},
                                   {"3等", 6, false},
                                   {"4等", 5, false},
                                   {"5等", 4, false},
                                   {"6等", 3, true}}}};

// Five numbers of 1 to 31 and one bonus number, 200 yen a ticket.
inline constexpr Game kGame5of31{
        "5of31",
        5,
        31,
        1,
        200,
        4,
        {{{"1等", 5, false}, {"2等", 4, true}, {"3等", 4, false}, {"4等", 3, false}}}};

inline constexpr std::array<const Game *, 3> kGames{&kGame6of43, &kGame7of37, &kGame5of31};

// The game with that id, or nullptr.
constexpr const Game *gameById(std::string_view id)
{
    for (const Game *g : kGames) {
        if (g->id == id)
            return g;
    }
    return nullptr;
}

// The sizes of the game the program plays today, under the names the rules
// have used. They come from the game value, so that they cannot disagree.
inline constexpr int kTiers = kGame6of43.tierCount;

// Of all 6,096,454 ways to pick six of 43 numbers, how many win each tier
// against one draw: all six; five and the bonus; five of the six and one of
// the 36 numbers that are neither drawn nor the bonus; four and two of the 37
// undrawn; three and three of the 37.
inline constexpr std::array<int, kTiers> kTierWays{
        int(kGame6of43.tierWays(1)), int(kGame6of43.tierWays(2)), int(kGame6of43.tierWays(3)),
        int(kGame6of43.tierWays(4)), int(kGame6of43.tierWays(5))};
inline constexpr int kAllCombinations = int(kGame6of43.combinations());

// The price of one ticket, in yen.
inline constexpr int kTicketYen = kGame6of43.ticketYen;

// The derivations, checked against the published figures of each game.
static_assert(kGame6of43.combinations() == 6096454);
static_assert(kGame6of43.tierWays(1) == 1 && kGame6of43.tierWays(2) == 6 &&
              kGame6of43.tierWays(3) == 216 && kGame6of43.tierWays(4) == 9990 &&
              kGame6of43.tierWays(5) == 155400);
static_assert(kGame6of43.combinationTextWidth() == 17 && kGame6of43.drawTextWidth() == 20);
static_assert(kGame6of43.highestStartNumber() == 38 && kGame6of43.fairnessDegreesOfFreedom() == 42);
static_assert(kGame7of37.combinations() == 10295472);
static_assert(kGame7of37.tierWays(1) == 1 && kGame7of37.tierWays(2) == 14 &&
              kGame7of37.tierWays(3) == 196 && kGame7of37.tierWays(4) == 9135 &&
              kGame7of37.tierWays(5) == 142100 && kGame7of37.tierWays(6) == 242550);
static_assert(kGame7of37.combinationTextWidth() == 20 && kGame7of37.drawTextWidth() == 26);
static_assert(kGame5of31.combinations() == 169911);
static_assert(kGame5of31.tierWays(1) == 1 && kGame5of31.tierWays(2) == 5 &&
              kGame5of31.tierWays(3) == 125 && kGame5of31.tierWays(4) == 3250);
static_assert(kGame5of31.combinationTextWidth() == 14 && kGame5of31.drawTextWidth() == 17);
static_assert(kGame6of43.bonusDecides(5) && !kGame6of43.bonusDecides(6) &&
              !kGame6of43.bonusDecides(3) && kGame7of37.bonusDecides(6) &&
              kGame7of37.bonusDecides(3) && !kGame7of37.bonusDecides(5));
static_assert(kGame6of43.fewestPrizeNumbers() == 3 && kGame7of37.fewestPrizeNumbers() == 3 &&
              kGame5of31.fewestPrizeNumbers() == 3);

// The name of a game as the program shows it, in UTF-8: "6数字 (1～43)", the
// numbers of a ticket and the range they are drawn from.
inline std::string gameCaptionText(const Game &game)
{
    return std::to_string(game.numbersPerTicket) + "数字 (1～" +
           std::to_string(game.highestNumber) + ")";
}

} // namespace kz
