// The commands of the analysis menu. The history check ("履歴ﾁｪｯｸ") lists the
// draw lines that are not well-formed; it only reports, the history is never
// written. The number chart ("出現ｸﾞﾗﾌ") draws the counts of the best-25 panel
// as bars.
#include "base/textfile.h"
#include "history/historylint.h"
#include "models/form1.h"

namespace kz {

void Form1::MnuRirekichk_Click()
{
    // Read like every command that uses the history, with the same messages
    // when it cannot be read.
    if (!tdataread()) {
        rirekichk = HistoryCheck();
        return;
    }
    // The findings show each line as it stands, label before the "=" included.
    TextLines read;
    if (prepared && prepared->lines && prepared->path == historyPath()) {
        read = std::move(*prepared->lines);
        prepared->lines.reset();
    } else {
        read = readTextLines(historyPath());
    }
    if (!read.ok() || read.lines.isEmpty()) {
        // Gone since the reading a moment ago: tell it as a reading does.
        tdataread();
        rirekichk = HistoryCheck();
        return;
    }
    rirekichk.done = true;
    rirekichk.maxn = int(read.lines.size()) - 1;
    rirekichk.findings = lintHistory(read.lines);
    // A history without a single draw line is no clean history: every check
    // against it finds nothing.
    if (rirekichk.noDraws())
        m_platform.messageBox(noDrawsMessage(), MsgExclamation);
    else if (rirekichk.findings.isEmpty())
        m_platform.messageBox(cleanHistoryMessage(rirekichk.maxn), MsgOkOnly);
}

void Form1::MnuGraph_Click()
{
    // A history that cannot be read keeps the last chart; the user has been told.
    if (!tdataread())
        return;
    // The chart counts on a table of its own: the panel's freqtab keeps the
    // order its last click left, which the user sees and the next click sorts from.
    graphtab = numberChart(tdata);
}

} // namespace kz
