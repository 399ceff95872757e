#pragma once

// The history check (履歴ﾁｪｯｸ) of a folder's history: the lines that are not
// well-formed draws, and what the window says of a history without findings.

#include "actions/historyload.h"
#include "base/textfile.h"
#include "history/historylint.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

struct HistoryCheckRun
{
    HistoryLoad load;     // the history as read for the check (messages when it was not)
    HistoryCheck check;   // done once the lines were checked
    QString notice;       // a history without findings or without draws says so
    bool warning = false; // the notice is a warning (style 48), else news (style 0)
};

// Checks the history of the folder: the draw table's reading first, then the
// lines of the file.
// The notice writes its count in the style of the front end that shows it.
HistoryCheckRun checkHistoryOf(const QString &folder, const Game &game, Figures figures);

// The check of the lines of a history file whose draw table has been read;
// not done when the lines could not be read (the file went meanwhile). The
// findings of these lines, when they have been found beforehand, are taken;
// the notice is the window's unless told otherwise.
HistoryCheckRun checkHistoryLines(const TextLines &read, const Game &game,
                                  std::optional<QList<LintFinding>> found = std::nullopt,
                                  Figures figures = Figures::Grouped);

} // namespace kz
