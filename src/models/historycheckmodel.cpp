// The history check lists the draw lines that are not well-formed.
#include "models/historycheckmodel.h"

#include "actions/historycheck.h"

namespace kz {

const HistoryCheck &HistoryCheckModel::run(std::optional<PreparedRead::Lines> prepared)
{
    if (!m_history.readHistory()) {
        last = HistoryCheck();
        return last;
    }
    TextLines read;
    // Found already where the window prepared these lines.
    std::optional<QList<LintFinding>> found;
    if (prepared) {
        read = std::move(prepared->lines);
        found = std::move(prepared->findings);
    } else {
        read = readTextLines(m_history.historyPath());
    }
    const HistoryCheckRun run = checkHistoryLines(read, m_history.historyGame(), std::move(found));
    if (!run.check.done) {
        // Gone since the reading a moment ago: tell it as a reading does.
        m_history.readHistory();
        last = HistoryCheck();
        return last;
    }
    last = run.check;
    if (!run.notice.isEmpty())
        m_platform.messageBox(run.notice, run.warning ? MsgExclamation : MsgOkOnly);
    return last;
}

} // namespace kz
