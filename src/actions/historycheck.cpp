#include "actions/historycheck.h"

namespace kz {

HistoryCheckRun checkHistoryOf(const QString &folder, const Game &game, Figures figures)
{
    // Read like every command that uses the history, with the same messages
    // when it cannot be read.
    HistoryLoad load = loadHistory(folder, game);
    if (!load.ok())
        return HistoryCheckRun{std::move(load), {}, {}, false};
    HistoryCheckRun out = checkHistoryLines(readTextLines(historyFilePath(folder, game)), game,
                                            std::nullopt, figures);
    // Gone since the reading a moment ago: tell it as a reading does.
    out.load = out.check.done ? std::move(load) : loadHistory(folder, game);
    return out;
}

HistoryCheckRun checkHistoryLines(const TextLines &read, const Game &game,
                                  std::optional<QList<LintFinding>> found, Figures figures)
{
    HistoryCheckRun out;
    if (!read.ok() || read.lines.isEmpty())
        return out;
    // The findings show each line as it stands, label before the "=" included.
    out.check.done = true;
    out.check.maxn = int(read.lines.size()) - 1;
    out.check.findings = found ? std::move(*found) : lintHistory(read.lines, game);
    // A history without a single draw line is no clean history: every check
    // against it finds nothing.
    if (out.check.noDraws()) {
        out.notice = noDrawsMessage(game);
        out.warning = true;
    } else if (out.check.findings.isEmpty()) {
        out.notice = cleanHistoryMessage(out.check.maxn, figures);
    }
    return out;
}

} // namespace kz
