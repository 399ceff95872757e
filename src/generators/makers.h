#pragma once

// The ten-set makers of the eight generators. Each works on the draw table
// the command has read, with the random source the command has seeded, and
// gives back the ten combinations it made or why it made none (the command
// writes the rows or shows the reason). They run without any window, so any
// front end can call them with the answers the user gave.

#include "generators/tenassembly.h"

#include <QString>

#include <optional>
#include <span>

#include "stats/freqtable.h"

namespace kz {

// ---- strong random 1 and 2 ------------------------------------------------
GenOutcome makeStrongTen(const GenInput &in, int x, int y);
// The candidates make(k) gives for slot k, kept when they have three recent
// hits and a win count from x to y, as the exact makers try them first.
struct MakerCandidates;
MakerCandidates measuredCandidates(GenContext &ctx, const DrawHistory &history,
                                   const std::function<Candidate(int)> &make, int x, int y);

// ---- weak random 1 and 2 --------------------------------------------------
// The start numbers are entries 1 to 10 of the start-number table.
GenOutcome makeWeakTen(const GenInput &in, const StartTable &starts, int x, int y);
// The assembly of anchored candidates (weak random, 1-or-2 random): slot k opens
// with starts[k], no two share more than two numbers.
GenOutcome makeAnchoredTen(const GenInput &in, const int (&starts)[10], int x, int y);

// ---- semi-automatic -------------------------------------------------------
// The fixed numbers of text, or nothing when the text fails the check
// (fields of two characters holding 1 to the game's highest number, at least
// one number left to draw, no number fixed twice).
std::optional<QList<int>> fixedNumbers(QString text, const Game &game);
Candidate makeSemiAutoOne(const Game &game, RandomSource &rnd, const QList<int> &fixed);
// Refused text gives the outcome InputRefused (the command tells the user).
GenOutcome makeSemiAutoTen(const GenInput &in, const QString &text);

// ---- amazing random -------------------------------------------------------
// The numbers a candidate can borrow from each draw (0 where a piece is no
// number 1 to the game's highest), and how many different ones each draw has.
struct BorrowTable
{
    struct Draw
    {
        int n[kMaxTicketNumbers] = {}; // the game's count of places
        int distinct = 0;
    };
    const Game &game;
    std::vector<Draw> draws; // index 1 to maxn
    explicit BorrowTable(const DrawHistory &history);
};
// One candidate as the maker makes it, before its test against the recent draws.
Candidate borrowedCandidate(RandomSource &rnd, const BorrowTable &borrow);
GenOutcome makeAmazingTen(const GenInput &in);

// ---- recommended random ---------------------------------------------------
// The template of start number s: for places 2 to the game's count of numbers
// (into places[0] on), the average of the numbers in that place over the
// draws that opened with s, rounded up from a fraction of 0.6; false when no
// draw opened with s.
bool recommendedTemplate(const DrawHistory &history, int s, std::span<int> places);
// The start numbers come from the start-number table, as the mode says.
GenOutcome makeRecommendedTen(const GenInput &in, const StartTable &starts, RecommendedMode mode);

// ---- 1-or-2 random --------------------------------------------------------
GenOutcome makeOneOrTwoTen(const GenInput &in, StartParity parity, int x, int y);

} // namespace kz
