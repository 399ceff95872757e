// The history check lists the draw lines that are not well-formed.
#include "models/historycheckmodel.h"

#include "base/textfile.h"
#include "models/form1.h"

namespace kz {

void HistoryCheckModel::run()
{
    // Read like every command that uses the history, with the same messages
    // when it cannot be read.
    if (!m_form.tdataread()) {
        last = HistoryCheck();
        return;
    }
    // The findings show each line as it stands, label before the "=" included.
    TextLines read;
    std::optional<PreparedRead> &prepared = m_form.prepared;
    if (prepared && prepared->lines && prepared->path == m_form.historyPath()) {
        read = std::move(*prepared->lines);
        prepared->lines.reset();
        prepared->linesTaken = true;
    } else {
        read = readTextLines(m_form.historyPath());
    }
    if (!read.ok() || read.lines.isEmpty()) {
        // Gone since the reading a moment ago: tell it as a reading does.
        m_form.tdataread();
        last = HistoryCheck();
        return;
    }
    last.done = true;
    last.maxn = int(read.lines.size()) - 1;
    // Found already where the window prepared these lines.
    if (prepared && prepared->linesTaken && prepared->findings)
        last.findings = std::move(*prepared->findings);
    else
        last.findings = lintHistory(read.lines);
    // A history without a single draw line is no clean history: every check
    // against it finds nothing.
    if (last.noDraws())
        m_form.platform().messageBox(noDrawsMessage(), MsgExclamation);
    else if (last.findings.isEmpty())
        m_form.platform().messageBox(cleanHistoryMessage(last.maxn), MsgOkOnly);
}

} // namespace kz
