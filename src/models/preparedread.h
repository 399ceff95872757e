#pragma once

// A reading of the history made ahead of a command, off the window's thread,
// so that the window stays responsive while a large history is read.

#include "base/textfile.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "stats/numberchart.h"

#include <QString>

#include <optional>

namespace kz {

// What the window read for the command it is about to run. The command's
// first reading of the history takes `history` instead of reading the file
// again, and then the number chart counted from it; a check of the history's
// lines takes `lines` and the findings in them. Made just before the command
// and dropped after it, so it never stands in for a later reading.
struct PreparedRead
{
    enum class Extra {
        None,
        Chart, // the number chart of the draw table
        Lines, // the history's lines and what the history check finds in them
    };

    QString path; // the history file both were read from
    std::optional<HistoryRead> history;
    std::optional<NumberChart> chart; // of `history`
    std::optional<TextLines> lines;
    std::optional<QList<LintFinding>> findings; // in `lines`
    // Set once the command took the reading (or the lines): what was counted
    // from them is then what the command would count.
    bool historyTaken = false;
    bool linesTaken = false;

    // Reads what a command over the history at path needs: always the draw
    // table, and the extra the command asks for.
    static PreparedRead of(const QString &path, Extra extra);
};

} // namespace kz
