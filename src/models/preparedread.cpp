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

} // namespace kz

namespace kz {

std::optional<HistoryRead> PreparedRead::takeHistory(const QString &historyPath)
{
    if (!history || path != historyPath)
        return std::nullopt;
    std::optional<HistoryRead> taken = std::move(history);
    history.reset();
    historyTaken = true;
    return taken;
}

std::optional<PreparedRead::Lines> PreparedRead::takeLines(const QString &historyPath)
{
    if (!lines || path != historyPath)
        return std::nullopt;
    Lines taken{std::move(*lines), std::move(findings)};
    lines.reset();
    findings.reset();
    linesTaken = true;
    return taken;
}

std::optional<NumberChart> PreparedRead::takeChart()
{
    if (!historyTaken || !chart)
        return std::nullopt;
    std::optional<NumberChart> taken = std::move(chart);
    chart.reset();
    return taken;
}

std::optional<WinDistribution> PreparedRead::takeWins()
{
    if (!historyTaken || !wins)
        return std::nullopt;
    std::optional<WinDistribution> taken = std::move(wins);
    wins.reset();
    return taken;
}

} // namespace kz
