#pragma once

#include "base/game.h"

#include <QString>

#include <array>
#include <vector>

namespace kz {

class DrawHistory;

// Which draws the fairness test looks at: all of them or the newest 20 or 10.
enum class FairnessWindow { All, Last20, Last10 };

// The counts of each number of a game: [n] for n = 1 to the highest number;
// [0] and the places after it unused.
using GameNumberCounts = std::array<int, kMaxHighestNumber + 1>;

// A chi-square test of whether the game's numbers came up equally often as
// main numbers. Only well-formed draws count (the history check's
// definition), and only their main numbers, never the bonus.
struct FairnessTest
{
    const Game *game = &kGame6of43; // the game of the history tested
    FairnessWindow window = FairnessWindow::All;
    int windowDraws = 0;       // history lines in the window, damaged ones included
    int draws = 0;             // well-formed draws among them: the ones counted
    GameNumberCounts counts{}; // counts[n], main-number appearances of n
    double expected = 0;       // each number's expected count, k x draws / N
    // The statistic, scaled by (N - 1) / (N - k): the k numbers of a draw are
    // always different, so a fair history's plain statistic averages N - k
    // (37 for six of 43), not its N - 1 degrees of freedom.
    double chi2 = 0;
    int df = 0;
    double p = 1; // the chance of a statistic at least this large from fair draws

    bool hasResult() const { return draws > 0; }
};

FairnessTest fairnessTest(const DrawHistory &history, FairnessWindow window);

// The draws a window takes: its history lines (the newest 20 or 10, or all)
// and, oldest first, the line numbers of the well-formed ones among them, the
// draws every fairness test counts.
struct FairnessDraws
{
    int windowDraws = 0;
    std::vector<int> lines;
};

FairnessDraws fairnessDraws(const DrawHistory &history, FairnessWindow window);

// Below this many draws the test says little, whatever it finds.
inline constexpr int kFewDraws = 30;
// At or above this p-value the counts look like fair draws.
inline constexpr double kFairnessLevel = 0.01;

// The test read in a plain sentence (or why there is no result).
QString fairnessReading(const FairnessTest &test);
// The warning that goes with a test of fewer than kFewDraws draws; empty otherwise.
QString fairnessCaution(const FairnessTest &test);
// The figures of the test in one line: the statistic, its degrees of
// freedom, the p-value and the draws used.
QString fairnessFigures(const FairnessTest &test);
// What the test compares and what the p-value means, for a tooltip.
QString fairnessExplanation(const Game &game);
// What is shown instead of a result when no well-formed draw is in the window.
QString fairnessNoDrawsMessage(FairnessWindow window);
// The numbers n of the game whose counts[n] is the given count, as "7、12".
QString numbersWithCount(const Game &game, const GameNumberCounts &counts, int count);
// "全回", "最近20回", "最近10回".
QString fairnessWindowName(FairnessWindow window);

} // namespace kz
