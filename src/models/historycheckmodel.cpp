// The history check lists the draw lines that are not well-formed.
#include "models/historycheckmodel.h"

#include "actions/historycheck.h"
#include "models/form1.h"

namespace kz {

void HistoryCheckModel::run()
{
    if (!m_form.tdataread()) {
        last = HistoryCheck();
        return;
    }
    // Lines the window read beforehand for this command are taken once.
    TextLines read;
    std::optional<PreparedRead> &prepared = m_form.prepared;
    if (prepared && prepared->lines && prepared->path == m_form.historyPath()) {
        read = std::move(*prepared->lines);
        prepared->lines.reset();
        prepared->linesTaken = true;
    } else {
        read = readTextLines(m_form.historyPath());
    }
    // Found already where the window prepared these lines.
    std::optional<QList<LintFinding>> found;
    if (prepared && prepared->linesTaken && prepared->findings)
        found = std::move(*prepared->findings);
    const HistoryCheckRun run = checkHistoryLines(read, std::move(found));
    if (!run.check.done) {
        // Gone since the reading a moment ago: tell it as a reading does.
        m_form.tdataread();
        last = HistoryCheck();
        return;
    }
    last = run.check;
    if (!run.notice.isEmpty())
        m_form.platform().messageBox(run.notice, run.warning ? MsgExclamation : MsgOkOnly);
}

} // namespace kz
