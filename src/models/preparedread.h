#pragma once

// A reading of the history made ahead of a command, off the window's thread,
// so that the window stays responsive while a large history is read.

#include "base/textfile.h"
#include "generators/exact/windistribution.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "stats/freqtable.h"
#include "stats/numberchart.h"

#include <QString>

#include <optional>

namespace kz {

// What the window read for the command it is about to run. The command's
// first reading of the history takes `history` instead of reading the file
// again, and then the number chart or the win-count distribution counted from
// it; a check of the history's lines takes `lines` and the findings in them.
// Made just before the command and dropped after it, so it never stands in for
// a later reading; the draw table the command's reading replaced goes with it,
// so that the window can let both go off its own thread.
struct PreparedRead
{
    enum class Extra {
        None,
        Chart, // the number chart of the draw table
        Lines, // the history's lines and what the history check finds in them
        Wins,  // the exhaustive tables and the win-count distribution from them
    };

    QString path; // the history file both were read from
    std::optional<HistoryRead> history;
    std::optional<NumberChart> chart; // of `history`
    std::optional<TextLines> lines;
    std::optional<QList<LintFinding>> findings; // in `lines`
    // The win-count distribution of `history`, with weak random's start
    // numbers from `startTable` (the start-number table where this run has
    // filled it, else counted from `history`).
    std::optional<StartTable> startTable;
    std::optional<WinDistribution> wins;
    // The draw table the command's reading replaced.
    std::optional<DrawHistory> replaced;
    // Set once the command took the reading (or the lines): what was counted
    // from them is then what the command would count.
    bool historyTaken = false;
    bool linesTaken = false;

    // Reads what a command over the history at path needs: always the draw
    // table, and the extra the command asks for.
    // The start-number table, where given, is the one of the run so far.
    // The history holds draws of the game given.
    static PreparedRead of(const QString &path, Extra extra, const Game &game,
                           const std::optional<StartTable> &startTable = std::nullopt);

    // What a command takes of the reading, each part once. The reading of
    // the history at path; nothing when none was made of that file.
    std::optional<HistoryRead> takeHistory(const QString &historyPath);
    // The lines of the history at path, with what the history check found in
    // them where that was counted too.
    struct Lines
    {
        TextLines lines;
        std::optional<QList<LintFinding>> findings;
    };
    std::optional<Lines> takeLines(const QString &historyPath);
    // What was counted from the reading, once the command has taken it.
    std::optional<NumberChart> takeChart();
    std::optional<WinDistribution> takeWins();
};

} // namespace kz
