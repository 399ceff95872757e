#pragma once

// The plan of an import of published results into the history: the lines to
// add and the reasons to refuse.

#include "history/resultscsv.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

// What importing a results file into the history would do. Nothing is written
// by making it: the command shows it, asks, and writes contents.
struct ImportPlan
{
    // Why nothing may be written: bad rows, draws that disagree with the
    // history, a gap. Empty when the import may go on.
    QStringList problems;
    // The draws the history does not hold yet, ascending, and their lines as
    // they will stand in the file.
    QList<PublishedDraw> added;
    QStringList addedLines;
    // How many draws of the file the history already holds, all agreeing.
    int held = 0;
    // The history's last draw before the import.
    int lastHeld = 0;
    // The whole file after the import: every byte of the old one, then the new
    // lines. Empty when there is nothing to add.
    QByteArray contents;

    bool ok() const { return problems.isEmpty(); }
    bool addsDraws() const { return ok() && !added.isEmpty(); }
    int firstAdded() const { return added.isEmpty() ? 0 : added.first().draw; }
    int lastAdded() const { return added.isEmpty() ? 0 : added.last().draw; }
};

// The heading line of a history the import creates.
QString newHistoryHeading();

// Plans the import of csv into the history of csv's game whose bytes are
// given (nothing when there is no history file yet).
ImportPlan planImport(const std::optional<QByteArray> &history, const ResultsCsv &csv);

// "第a回～第b回" for the range of added draws ("第a回" for one).
QString addedRangeText(const ImportPlan &plan);

// The problems as one text for a box or a terminal: one a line, the first
// maxShown of them and then how many more there are.
QString problemsText(const QStringList &problems, int maxShown = 20);

} // namespace kz
