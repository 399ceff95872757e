// The one place the program writes the history: an import the user asked for.
#include "history/historywrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kz {

namespace {

OsError writeWhole(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo(path).isDir())
        return OsError::IsADirectory;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return OsError::WriteFailed;
    }
    if (!file.commit()) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    return OsError::None;
}

} // namespace

FileBytes readFileBytes(const QString &path)
{
    FileBytes result;
    const QFileInfo info(path);
    result.exists = info.exists();
    if (!result.exists)
        return result;
    if (info.isDir()) {
        result.error = OsError::IsADirectory;
        return result;
    }
    // A pipe or a device in the file's place may never end.
    if (!info.isFile() || info.size() > kMaxImportFileBytes) {
        result.error = OsError::ReadFailed;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = classifyFileError(file.error(), path);
        if (result.error == OsError::None)
            result.error = OsError::ReadFailed;
        return result;
    }
    // The size can grow after it was looked at: read no further than the limit.
    result.bytes = file.read(kMaxImportFileBytes + 1);
    if (file.error() != QFileDevice::NoError || result.bytes.size() > kMaxImportFileBytes) {
        result.error = OsError::ReadFailed;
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
    auto unchanged = [&] { return readFileBytes(path).sameAs(asRead); };
    if (!asRead.ok() || !unchanged()) {
        result.failed = HistoryWrite::Changed;
        return result;
    }
    if (asRead.exists) {
        result.error = writeWhole(historyBackupPath(path), asRead.bytes);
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
    result.error = writeWhole(path, contents);
    if (result.error != OsError::None) {
        result.failed = HistoryWrite::Write;
        return result;
    }
    const FileBytes written = readFileBytes(path);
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
               errorText(write.error, QDir::toNativeSeparators(historyBackupPath(path)));
    case HistoryWrite::Write:
        return name + QStringLiteral(" に書き込めません。履歴は元のままです。\n") +
               errorText(write.error, QDir::toNativeSeparators(path));
    case HistoryWrite::Verify:
        return name + QStringLiteral(" に書き込んだ内容を確かめられません。元の履歴は ") + backup +
               QStringLiteral(" にあります。") + where;
    }
    return QString();
}

} // namespace kz
