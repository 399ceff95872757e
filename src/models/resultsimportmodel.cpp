// The import of published results ("当選番号の取込..."): the one command that
// writes the history, and only after the user has seen what it will add.
#include "models/resultsimportmodel.h"

#include "history/historywrite.h"
#include "history/importrun.h"
#include "models/purchasemodel.h"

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
    m_lastPurchases.clear();
    if (prepared.cancelled)
        return false;
    if (!prepared.ok()) {
        m_platform.messageBox(prepared.refusal, MsgExclamation);
        return false;
    }
    QString prizesNote;
    if (!prepared.plan.addsDraws()) {
        // The prizes of the file are kept even when its draws are all held.
        commitImport(prepared, &prizesNote);
        m_platform.messageBox(
                nothingNewText(prepared.plan) +
                        (prizesNote.isEmpty() ? QString() : QLatin1Char('\n') + prizesNote),
                MsgOkOnly);
        return false;
    }
    if (m_platform.messageBox(importQuestion(prepared), MsgOkCancelQuestion) != AnswerOk)
        return false;
    if (const QString problem = commitImport(prepared, &prizesNote); !problem.isEmpty()) {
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
    if (!prizesNote.isEmpty())
        done += QLatin1Char('\n') + prizesNote;
    // What the new draws won for the purchase record, one line a draw.
    m_lastPurchases = purchasedDrawsText(
            purchaseViewOf(m_history.historyPath(), m_history.history(), m_history.historyGame()),
            prepared.plan.firstAdded(), prepared.plan.lastAdded());
    if (!m_lastPurchases.isEmpty())
        done += QStringLiteral("\n\n") + m_lastPurchases;
    m_platform.messageBox(done, MsgOkOnly);
    return true;
}

} // namespace kz
