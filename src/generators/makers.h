#pragma once

// The ten-set makers of the eight generators. Each works on the draw table
// the command has read (Form1::tdata), reseeds the random source, and on
// success writes ten combinations to rows A to J and sorts them; otherwise it
// leaves the sheet alone and says why in its outcome (the caller shows it).
// They run without the window, so any front end can call them with the
// answers the user gave.

#include "generators/generation.h"

#include <QString>

#include <optional>

namespace kz {

class Form1;

// ---- strong random 1 and 2 ------------------------------------------------
// Six random numbers with three recent hits and a win count from x to y.
std::optional<Candidate> onedata1mk(GenContext &ctx, int x, int y);
GenOutcome tendata1mk(Form1 &form, int x, int y);

// ---- weak random 1 and 2 --------------------------------------------------
// The start number s and five random numbers above it, with three recent hits
// and a win count from x to y.
std::optional<Candidate> onedata2mk(GenContext &ctx, int s, int x, int y);
// The start numbers are entries 1 to 10 of freqtab2 (filled by the caller).
GenOutcome tendata2mk(Form1 &form, int x, int y);
// The assembly of anchored candidates (weak random, 1-or-2 random): slot k opens
// with starts[k], no two share more than two numbers. Does not reseed.
GenOutcome anchoredTenSet(Form1 &form, const int (&starts)[10], int x, int y);

// ---- semi-automatic -------------------------------------------------------
// The fixed numbers of text, or nothing when the text fails the check
// (fields of two characters holding 1 to 43, no number fixed twice).
std::optional<QList<int>> fixedNumbers(QString text);
Candidate semionemk(RandomSource &rnd, const QList<int> &fixed);
// Shows "入力ミスです。" and sets msg to 1 for refused text (outcome InputRefused).
GenOutcome semidatamk(Form1 &form, const QString &text);

// ---- amazing random -------------------------------------------------------
// The numbers a candidate can borrow from each draw (0 where a piece is no
// number 1 to 43), and how many different ones each draw has.
struct BorrowTable
{
    struct Draw
    {
        int n[6] = {};
        int distinct = 0;
    };
    std::vector<Draw> draws; // index 1 to maxn
    explicit BorrowTable(const DrawHistory &history);
};
std::optional<Candidate> onedata3mk(GenContext &ctx, const BorrowTable &borrow);
GenOutcome tendata3mk(Form1 &form);

// ---- recommended random ---------------------------------------------------
// The template of start number s: for places 2 to 6, the average of the numbers
// in that place over the draws that opened with s, rounded up from a fraction
// of 0.6; false when no draw opened with s.
bool myosoTemplate(const DrawHistory &history, int s, int (&places)[5]);
// mode 1: the top ten usable start numbers of freqtab2; 2: drawn from the top 20.
GenOutcome myosodatamk(Form1 &form, int mode);

// ---- 1-or-2 random --------------------------------------------------------
// kind 1: odd start numbers, 2: even ones.
GenOutcome ten1or2mk(Form1 &form, int kind, int x, int y);

} // namespace kz
