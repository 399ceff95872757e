#pragma once

// A reading of the history made ahead of a command, off the window's thread,
// so that the window stays responsive while a large history is read.

#include "base/textfile.h"
#include "history/drawhistory.h"

#include <QString>

#include <optional>

namespace kz {

// What the window read for the command it is about to run. The command's
// first reading of the history takes `history` instead of reading the file
// again; a check of the history's lines takes `lines`. Made just before the
// command and dropped after it, so it never stands in for a later reading.
struct PreparedRead
{
    QString path; // the history file both were read from
    std::optional<HistoryRead> history;
    std::optional<TextLines> lines;

    // Reads what a command over the history at path needs: always the draw
    // table, and the lines as they stand when withLines.
    static PreparedRead of(const QString &path, bool withLines);
};

} // namespace kz
