#pragma once

#include "base/game.h"
#include "check/checkrun.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kz {

// How many wins of each tier 1 to the game's tier count (the places after it
// stay 0).
struct TierCounts
{
    std::array<int, kMaxTiers> tier{}; // tier[t - 1]: wins of tier t
    int total() const;
    TierCounts &operator+=(const TierCounts &other);
    bool operator==(const TierCounts &) const = default;
};

// The name of tier 1 to the game's tier count as the program shows it: "1等".
QString tierName(const Game &game, int tier);

// The wins of one results row counted by tier.
TierCounts countTiers(const Wins &wins);

// What chance gives: the wins of each tier a number of tickets expects over a
// number of draws, each tier's ways of all the game's combinations per ticket
// and draw.
struct Expectation
{
    std::array<double, kMaxTiers> tier{}; // the places after the game's tiers stay 0
    double total = 0;
};
Expectation chanceExpectation(const Game &game, int draws, int tickets);

// The summary of a check: each row's wins by tier, their sums for the sheet,
// and what one ticket and the sheet's filled rows expect by chance over the
// same draws.
struct CheckSummary
{
    const Game *game = &kGame6of43; // the game of the check summed up
    int maxn = 0;
    std::array<QString, 10> combinations;
    std::array<TierCounts, 10> rows;
    TierCounts sheet;
    int filledRows = 0;
    Expectation perTicket;
    Expectation filled;
};
CheckSummary summarizeCheck(const CheckRun &run);

// The texts of the summary.
QString summaryTitle();
// The heading of the table's columns: label, combination, the game's tiers by
// name, total.
QStringList summaryHeadings(const Game &game);
QString summaryRowLabel(int row); // "A" to "J" for rows 0 to 9
QString sheetSumLabel();
QString perTicketLabel();
QString filledRowsLabel(int filledRows);
// What the expectation means, in plain words.
QString summaryNote(int maxn);

// The summary as a table of texts, shown by the window and printed by the
// command-line tool alike: the headings, the ten rows (label, combination,
// wins of each of the game's tiers, total), the sheet's sums, what one ticket expects and
// what the filled rows expect together. Wins are counts of draws, whole
// numbers; only the two expectation rows have six decimals.
QList<QStringList> summaryTable(const CheckSummary &summary);

} // namespace kz
