#include "actions/historyload.h"

#include "base/errortext.h"

#include <QDir>

namespace kz {

QString historyFilePath(const QString &folder, const Game &game)
{
    return QDir(folder).filePath(historyFileName(game));
}

HistoryLoad loadHistory(const QString &folder, const Game &game)
{
    const QString path = historyFilePath(folder, game);
    return historyLoadOf(readHistoryFile(path, game), path, game);
}

HistoryLoad historyLoadOf(HistoryRead read, const QString &path, const Game &game)
{
    HistoryLoad out;
    if (!read.ok()) {
        if (read.exists)
            out.messages << fileErrorText(read.error, path);
        // A file refused for its size is where it belongs already.
        if (!isSizeRefusal(read.error))
            out.messages << historyPlacingMessage(game);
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
