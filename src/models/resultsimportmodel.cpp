// The import of published results ("当選番号の取込..."): the one command that
// writes the history, and only after the user has seen what it will add.
#include "models/resultsimportmodel.h"

#include "history/historywrite.h"
#include "history/importrun.h"

#include <QFileInfo>

namespace kz {

bool ResultsImportModel::run(const QString &dataDir)
{
    const std::optional<QString> csv = chooseFile(dataDir);
    if (!csv)
        return false;
    return finish(prepareImport(m_history.historyPath(), *csv, m_history.historyGame()));
}

std::optional<QString> ResultsImportModel::chooseFile(const QString &dataDir)
{
    FileDialogSpec dialog;
    dialog.initDir = dataDir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("CSV (*.csv)"), QStringLiteral("全て (*.*)")};
    return m_platform.openFileName(dialog);
}

bool ResultsImportModel::finish(const PreparedImport &prepared)
{
    if (prepared.cancelled)
        return false;
    if (!prepared.ok()) {
        m_platform.messageBox(prepared.refusal, MsgExclamation);
        return false;
    }
    if (!prepared.plan.addsDraws()) {
        m_platform.messageBox(nothingNewText(prepared.plan), MsgOkOnly);
        return false;
    }
    if (m_platform.messageBox(importQuestion(prepared), MsgOkCancelQuestion) != AnswerOk)
        return false;
    if (const QString problem = commitImport(prepared); !problem.isEmpty()) {
        m_platform.messageBox(problem, MsgExclamation);
        return false;
    }
    // The new draws count from here on; the start-number table stays as it
    // was filled, once per run.
    m_history.readHistory();
    QString done = importDoneText(prepared.plan);
    if (!prepared.createsFile())
        done += QStringLiteral("\n元の履歴は ") +
                QFileInfo(historyBackupPath(prepared.historyPath)).fileName() +
                QStringLiteral(" に残しました。");
    m_platform.messageBox(done, MsgOkOnly);
    return true;
}

} // namespace kz
