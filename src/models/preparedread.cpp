#include "models/preparedread.h"

namespace kz {

PreparedRead PreparedRead::of(const QString &path, bool withLines)
{
    PreparedRead read;
    read.path = path;
    read.history = readHistoryFile(path);
    if (withLines)
        read.lines = readTextLines(path);
    return read;
}

} // namespace kz
