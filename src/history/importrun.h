#pragma once

#include "history/historywrite.h"
#include "history/importlock.h"
#include "history/resultsimport.h"

#include <QString>

#include <memory>

namespace kz {

// One import of a results file into the history, as the window and the
// command line run it: read both files and plan (prepareImport), show or ask,
// then write (commitImport). An import that will write holds the history's
// lock from its first read of the history until it has written or is dropped,
// so that no other import reads the file it replaces.
enum class ImportIntent {
    Write,  // the plan is to be written: locked, and refused early where it cannot be
    DryRun, // the plan is only shown: nothing locked, nothing written
};

struct PreparedImport
{
    QString historyPath;
    QString csvPath;
    FileBytes history;
    ImportPlan plan;
    // Held from before the history was read until the write has ended.
    std::shared_ptr<ImportLock> lock;
    // The file's draws with their prizes, where it has the prize columns of
    // every tier: kept beside the history once it is written.
    QList<PublishedDraw> prizes;
    QString prizesProblem; // why a file with the prize columns gives none
    // Why nothing can be imported (a file that cannot be read, a refused
    // plan), as the user is told; empty when the plan may be written.
    QString refusal;
    // Given up on a cancel while waiting for the lock: nothing to tell.
    bool cancelled = false;

    bool ok() const { return refusal.isEmpty(); }
    bool createsFile() const { return !history.exists; }
};

// Reads both files and plans the import of the results file of the game into
// its history. The wait for another import's lock ends when cancelled turns
// true; it touches nothing but its files, so it may run on any thread.
PreparedImport prepareImport(const QString &historyPath, const QString &csvPath, const Game &game,
                             ImportIntent intent = ImportIntent::Write,
                             const std::atomic<bool> *cancelled = nullptr);

// Writes the plan (and the prizes the file gives, beside it) and lets the
// lock go; the problem to tell the user, or an empty text when the history
// now holds the new draws. A plan that adds nothing keeps only the prizes.
// prizesNote, when given, is what became of the prizes (empty: none given).
QString commitImport(const PreparedImport &prepared, QString *prizesNote = nullptr);

// The question the window asks before writing: what will be added.
QString importQuestion(const PreparedImport &prepared);
// What was added ("3 回分の当選番号を追加しました: 第461回～第463回").
QString importDoneText(const ImportPlan &plan);
// What a dry run would add.
QString importDryRunText(const ImportPlan &plan);
// A file whose draws the history holds already.
QString nothingNewText(const ImportPlan &plan);

} // namespace kz
