#pragma once

// The detailed fairness report: six tests of whether the draws of a window
// look like fair draws, their p-values corrected for testing six things at
// once, and how large a bias the number of draws could show at all.

#include "stats/fairness.h"
#include "stats/fairnesssimulation.h"
#include "stats/fairnessstatistics.h"

#include <QString>

#include <array>

namespace kz {

class DrawHistory;

enum class FairnessCheck {
    Mains,   // the corrected chi-square of the main numbers
    Bonus,   // the bonus numbers' counts
    Pairs,   // the pairs of numbers drawn together
    Gaps,    // the waiting times between a number's appearances
    Repeats, // the mains a draw shares with the one before
    Sum,     // the mean of the sums of the mains
};
inline constexpr int kFairnessChecks = 6;

struct FairnessCheckResult
{
    FairnessCheck check = FairnessCheck::Mains;
    double statistic = 0;
    int df = 0;             // degrees of freedom; 0 for the sum's z, which has none
    double p = 1;           // the test's own p-value
    double adjusted = 1;    // Benjamini-Hochberg over the six
    bool simulated = false; // p from simulated fair histories
};

struct FairnessReport
{
    const Game *game = &kGame6of43; // the game of the history reported on
    FairnessWindow window = FairnessWindow::All;
    int windowDraws = 0; // history lines in the window, damaged ones included
    int draws = 0;       // the well-formed ones: N, the draws every test uses
    quint64 seed = kFairnessSeed;
    std::array<FairnessCheckResult, kFairnessChecks> checks{};
    // The smallest δ the main-number test finds at level 0.01 with power 0.8.
    double detectableBias = 0;

    // What the tests counted, for the reading of a finding.
    NumberCounts mainCounts{};
    NumberCounts bonusCounts{};
    PairCounts pairCounts{};
    GapCounts gapCounts{};
    RepeatCounts repeatCounts{};
    double meanSum = 0;

    bool hasResult() const { return draws > 0; }
    const FairnessCheckResult &result(FairnessCheck check) const { return checks[size_t(check)]; }
    // No adjusted p-value below kFairnessLevel.
    bool looksFair() const;
};

// The report of the well-formed draws of the window. The simulations start
// from the seed and run on `threads` threads (0: one per core); the report
// does not depend on the thread count.
FairnessReport fairnessReport(const DrawHistory &history, FairnessWindow window,
                              quint64 seed = kFairnessSeed, int threads = 0);

// The name of a test on the command line: "mains", "bonus", "pairs", "gaps",
// "repeats", "sum".
QString fairnessCheckName(FairnessCheck check);
// Its name for the user, in the window.
QString fairnessCheckTitle(FairnessCheck check);

// "偏りは見られません", or which tests found a bias and what each shows.
QString fairnessReportVerdict(const FairnessReport &report);
// What the number of draws could show: "この回数では、ひとつの数字の出やすさが
// ±X % 以上違わないと見分けられません".
QString detectableBiasSentence(const FairnessReport &report);
// The warning that goes with a report of fewer than kFewDraws draws; empty otherwise.
QString fairnessReportCaution(const FairnessReport &report);

} // namespace kz
