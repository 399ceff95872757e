// The one place the program writes the history: an import the user asked for.
#include "history/historywrite.h"

#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kz {

FileBytes readFileBytes(const QString &path, qint64 limit)
{
    FileBytes result;
    result.exists = QFileInfo::exists(path);
    if (!result.exists)
        return result;
    QFile file(path);
    result.error = openForReading(file, limit);
    if (!result.ok())
        return result;
    // The size can grow after it was looked at: read no further than the limit.
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || result.bytes.size() > limit) {
        result.error =
                file.error() != QFileDevice::NoError ? OsError::ReadFailed : OsError::FileTooLarge;
        result.bytes.clear();
    }
    return result;
}

QString historyBackupPath(const QString &historyPath)
{
    return historyPath + QStringLiteral(".bak");
}

HistoryWrite writeHistory(const QString &path, const FileBytes &asRead, const QByteArray &contents)
{
    HistoryWrite result;
    auto unchanged = [&] { return readFileBytes(path, kMaxTextFileBytes).sameAs(asRead); };
    if (!asRead.ok() || !unchanged()) {
        result.failed = HistoryWrite::Changed;
        return result;
    }
    if (asRead.exists) {
        result.error = writeFileBytes(historyBackupPath(path), asRead.bytes);
        if (result.error != OsError::None) {
            result.failed = HistoryWrite::Backup;
            return result;
        }
        // Writing the copy took a moment in which an editor may have saved.
        if (!unchanged()) {
            result.failed = HistoryWrite::Changed;
            return result;
        }
    }
    result.error = writeFileBytes(path, contents);
    if (result.error != OsError::None) {
        result.failed = HistoryWrite::Write;
        return result;
    }
    const FileBytes written = readFileBytes(path, kMaxTextFileBytes);
    if (!written.ok() || written.bytes != contents) {
        result.failed = HistoryWrite::Verify;
        result.error = written.ok() ? OsError::WriteFailed : written.error;
    }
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
    case HistoryWrite::Changed:
        return name +
               QStringLiteral(" が読み込んだ後に変更されました（エディターで開いていませんか）。"
                              "何も書き込んでいません。もう一度取り込んで下さい。") +
               where;
    case HistoryWrite::Backup:
        return backup + QStringLiteral(" に元の履歴を残せないため、何も書き込んでいません。\n") +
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
