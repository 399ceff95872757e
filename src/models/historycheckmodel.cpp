// The history check lists the draw lines that are not well-formed.
#include "models/historycheckmodel.h"

#include "actions/historycheck.h"
#include "models/form1.h"

namespace kz {

void HistoryCheckModel::run()
{
    HistoryCheckRun run = checkHistoryOf(m_form.startdir);
    if (!m_form.takeHistory(std::move(run.load))) {
        last = HistoryCheck();
        return;
    }
    last = run.check;
    if (!run.notice.isEmpty())
        m_form.platform().messageBox(run.notice, run.warning ? MsgExclamation : MsgOkOnly);
}

} // namespace kz
