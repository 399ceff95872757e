#include "actions/historycheck.h"

#include "base/textfile.h"

namespace kz {

HistoryCheckRun checkHistoryOf(const QString &folder)
{
    HistoryCheckRun out;
    // Read like every command that uses the history, with the same messages
    // when it cannot be read.
    out.load = loadHistory(folder);
    if (!out.load.ok())
        return out;
    // The findings show each line as it stands, label before the "=" included.
    const TextLines read = readTextLines(historyFilePath(folder));
    if (!read.ok() || read.lines.isEmpty()) {
        // Gone since the reading a moment ago: tell it as a reading does.
        out.load = loadHistory(folder);
        return out;
    }
    out.check.done = true;
    out.check.maxn = int(read.lines.size()) - 1;
    out.check.findings = lintHistory(read.lines);
    // A history without a single draw line is no clean history: every check
    // against it finds nothing.
    if (out.check.noDraws()) {
        out.notice = noDrawsMessage();
        out.warning = true;
    } else if (out.check.findings.isEmpty()) {
        out.notice = cleanHistoryMessage(out.check.maxn);
    }
    return out;
}

} // namespace kz
