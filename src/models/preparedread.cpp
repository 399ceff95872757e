#include "models/preparedread.h"

namespace kz {

PreparedRead PreparedRead::of(const QString &path, Extra extra)
{
    PreparedRead read;
    read.path = path;
    read.history = readHistoryFile(path);
    if (extra == Extra::Chart && read.history->ok())
        read.chart = numberChart(read.history->history);
    if (extra == Extra::Lines) {
        read.lines = readTextLines(path);
        if (read.lines->ok())
            read.findings = lintHistory(read.lines->lines);
    }
    return read;
}

} // namespace kz
