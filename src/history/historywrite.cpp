// The one place the program writes the history: an import the user asked for.
#include "history/historywrite.h"

#include "base/filewrite.h"
#include "base/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

QString historyBackupPath(const QString &historyPath)
{
    return historyPath + QStringLiteral(".bak");
}

HistoryWrite writeHistory(const QString &path, const FileBytes &asRead, const QByteArray &contents)
{
    HistoryWrite result;
    auto failed = [&result](HistoryWrite::Step step, OsError error) {
        result.failed = step;
        result.error = error;
        return result;
    };
    if (!asRead.ok())
        return failed(HistoryWrite::Changed, OsError::None);
    // Refused before anything is written: no copy is made of a history that
    // cannot be replaced.
    if (const OsError e = replaceableFile(path); e != OsError::None)
        return failed(HistoryWrite::Refused, e);
    auto unchanged = [&] { return readFileBytes(path, kMaxTextFileBytes).sameAs(asRead); };
    if (!unchanged())
        return failed(HistoryWrite::Changed, OsError::None);
    // Both files are staged before either name changes. The copy takes its
    // name only once the history has been replaced: a history that turns out
    // changed at the last check leaves the previous copy as it was.
    StagedFile backup;
    if (asRead.exists) {
        // The program chose the copy's name: whatever stands there is
        // replaced, never followed.
        WriteOptions options;
        options.links = WriteOptions::Links::Replace;
        options.permissionsOf = path;
        if (const OsError e = backup.stage(historyBackupPath(path), asRead.bytes, options);
            e != OsError::None)
            return failed(HistoryWrite::Backup, e);
    }
    StagedFile history;
    WriteOptions options;
    options.links = WriteOptions::Links::Existing;
    options.unchangedSince = &asRead;
    if (const OsError e = history.stage(path, contents, options); e != OsError::None)
        return failed(HistoryWrite::Write, e);
    if (const OsError e = history.commit(); e != OsError::None)
        return failed(e == OsError::Changed ? HistoryWrite::Changed : HistoryWrite::Write, e);
    if (asRead.exists) {
        if (const OsError e = backup.commit(); e != OsError::None)
            return failed(HistoryWrite::BackupAfter, e);
    }
    const FileBytes written = readFileBytes(path, kMaxTextFileBytes);
    if (!written.ok() || written.bytes != contents)
        return failed(HistoryWrite::Verify, written.ok() ? OsError::WriteFailed : written.error);
    return result;
}

QString historyWriteProblem(const HistoryWrite &write, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString backup = QFileInfo(historyBackupPath(path)).fileName();
    const QString where = QStringLiteral("\n(") + QDir::toNativeSeparators(path) + QLatin1Char(')');
    switch (write.failed) {
    case HistoryWrite::Done:
        return QString();
    case HistoryWrite::Refused:
        return name +
               QStringLiteral(" に書き込めないため、取り込めません。履歴は変更していません。\n") +
               fileErrorText(write.error, path);
    case HistoryWrite::Changed:
        return name +
               QStringLiteral(" が読み込んだ後に変更されました（エディターで開いていませんか）。"
                              "何も書き込んでいません。もう一度取り込んで下さい。") +
               where;
    case HistoryWrite::Backup:
        return backup + QStringLiteral(" に元の履歴を残せないため、何も書き込んでいません。\n") +
               fileErrorText(write.error, historyBackupPath(path));
    case HistoryWrite::BackupAfter:
        return name + QStringLiteral(" に取り込みましたが、元の履歴を ") + backup +
               QStringLiteral(" に残せませんでした。\n") +
               fileErrorText(write.error, historyBackupPath(path));
    case HistoryWrite::Write:
        return name + QStringLiteral(" に書き込めません。履歴は元のままです。\n") +
               fileErrorText(write.error, path);
    case HistoryWrite::Verify:
        return name + QStringLiteral(" に書き込んだ内容を確かめられません。元の履歴は ") + backup +
               QStringLiteral(" にあります。") + where;
    }
    return QString();
}

} // namespace kz
