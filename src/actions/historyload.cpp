#include "actions/historyload.h"

#include "base/errortext.h"

#include <QDir>

namespace kz {

QString historyFilePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("atarigrp.txt"));
}

HistoryLoad loadHistory(const QString &folder, const Game &game)
{
    const QString path = historyFilePath(folder);
    return historyLoadOf(readHistoryFile(path, game), path);
}

HistoryLoad historyLoadOf(HistoryRead read, const QString &path)
{
    HistoryLoad out;
    if (!read.ok()) {
        if (read.exists)
            out.messages << fileErrorText(read.error, path);
        // A file refused for its size is where it belongs already.
        if (!isSizeRefusal(read.error))
            out.messages << historyPlacingMessage();
        return out;
    }
    out.history = std::move(read.history);
    return out;
}

int latestDraw(const DrawHistory &history)
{
    return history.isEmpty() ? 0 : history.maxn();
}

} // namespace kz
