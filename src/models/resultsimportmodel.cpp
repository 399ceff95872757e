// The import of published results ("当選番号の取込..."): the one command that
// writes the history, and only after the user has seen what it will add.
#include "models/resultsimportmodel.h"

#include "history/importrun.h"
#include "models/form1.h"

namespace kz {

void ResultsImportModel::run()
{
    FileDialogSpec dialog;
    dialog.initDir = m_form.datadir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("CSV (*.csv)"), QStringLiteral("全て (*.*)")};
    const std::optional<QString> csv = m_form.platform().openFileName(dialog);
    if (!csv)
        return;
    const PreparedImport prepared = prepareImport(m_form.historyPath(), *csv);
    if (!prepared.ok()) {
        m_form.platform().messageBox(prepared.refusal, MsgExclamation);
        return;
    }
    if (!prepared.plan.addsDraws()) {
        m_form.platform().messageBox(nothingNewText(prepared.plan), MsgOkOnly);
        return;
    }
    if (m_form.platform().messageBox(importQuestion(prepared), MsgOkCancelQuestion) != AnswerOk)
        return;
    if (const QString problem = commitImport(prepared); !problem.isEmpty()) {
        m_form.platform().messageBox(problem, MsgExclamation);
        return;
    }
    // The new draws count from here on; the start-number table stays as it
    // was filled, once per run.
    m_form.tdataread();
    QString done = importDoneText(prepared.plan);
    if (!prepared.createsFile())
        done += QStringLiteral("\n元の履歴は atarigrp.txt.bak に残しました。");
    m_form.platform().messageBox(done, MsgOkOnly);
}

} // namespace kz
