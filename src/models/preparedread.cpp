#include "models/preparedread.h"

#include "models/windistributionmodel.h"

namespace kz {

PreparedRead PreparedRead::of(const QString &path, Extra extra, const Game &game,
                              const std::optional<StartTable> &startTable)
{
    PreparedRead read;
    read.path = path;
    read.startTable = startTable;
    read.history = readHistoryFile(path, game);
    if (extra == Extra::Wins && read.history->ok())
        read.wins = countWinDistribution(read.history->history, startTable);
    if (extra == Extra::Chart && read.history->ok())
        read.chart = numberChart(read.history->history);
    if (extra == Extra::Lines) {
        read.lines = readTextLines(path);
        if (read.lines->ok())
            read.findings = lintHistory(read.lines->lines, game);
    }
    return read;
}

namespace {

// What was held, now the taker's: the read keeps nothing of it.
template<typename T>
std::optional<T> takeOut(std::optional<T> &held)
{
    std::optional<T> taken = std::move(held);
    held.reset();
    return taken;
}

} // namespace

std::optional<HistoryRead> PreparedRead::takeHistory(const QString &historyPath)
{
    if (!history || path != historyPath)
        return std::nullopt;
    historyTaken = true;
    return takeOut(history);
}

std::optional<PreparedRead::Lines> PreparedRead::takeLines(const QString &historyPath)
{
    if (!lines || path != historyPath)
        return std::nullopt;
    linesTaken = true;
    return Lines{std::move(*takeOut(lines)), takeOut(findings)};
}

std::optional<NumberChart> PreparedRead::takeChart()
{
    if (!historyTaken || !chart)
        return std::nullopt;
    return takeOut(chart);
}

std::optional<WinDistribution> PreparedRead::takeWins()
{
    if (!historyTaken || !wins)
        return std::nullopt;
    return takeOut(wins);
}

} // namespace kz
