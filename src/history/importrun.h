#pragma once

#include "history/historywrite.h"
#include "history/resultsimport.h"

#include <QString>

namespace kz {

// One import of a results file into the history, as the window and the
// command line run it: read both files and plan (prepareImport), show or ask,
// then write (commitImport).
struct PreparedImport
{
    QString historyPath;
    QString csvPath;
    FileBytes history;
    ImportPlan plan;
    // Why nothing can be imported (a file that cannot be read, a refused
    // plan), as the user is told; empty when the plan may be written.
    QString refusal;

    bool ok() const { return refusal.isEmpty(); }
    bool createsFile() const { return !history.exists; }
};

PreparedImport prepareImport(const QString &historyPath, const QString &csvPath);

// Writes the plan; the problem to tell the user, or an empty text when the
// history now holds the new draws.
QString commitImport(const PreparedImport &prepared);

// The question the window asks before writing: what will be added.
QString importQuestion(const PreparedImport &prepared);
// What was added ("3 回分の当選番号を追加しました: 第461回～第463回").
QString importDoneText(const ImportPlan &plan);
// What a dry run would add.
QString importDryRunText(const ImportPlan &plan);
// A file whose draws the history holds already.
QString nothingNewText(const ImportPlan &plan);

} // namespace kz
