#include "history/importrun.h"

#include "base/filewrite.h"
#include "base/textfile.h"
#include "history/keptprizes.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString readProblem(OsError error, const QString &path)
{
    return fileName(path) + QStringLiteral(" を読み込めません。\n") + fileErrorText(error, path);
}

QString refusedText(const QStringList &problems)
{
    return QStringLiteral("取り込めません。履歴は変更していません。\n") + problemsText(problems);
}

// Keeps the prizes of the file beside the history, while the lock is held.
void keepPrizes(const PreparedImport &prepared, QString *note)
{
    if (!prepared.prizesProblem.isEmpty() && note)
        *note = prepared.prizesProblem;
    if (prepared.prizes.isEmpty() || !prepared.lock || !prepared.lock->held())
        return;
    const Game &game = *prepared.prizes.first().game;
    const QString text = keepPublishedPrizes(
            keptPrizesPath(QFileInfo(prepared.historyPath).absolutePath(), game), game,
            prepared.prizes);
    if (note)
        *note = text;
}

QString countText(const ImportPlan &plan)
{
    return QString::number(plan.added.size()) + QStringLiteral(" 回分");
}

} // namespace

PreparedImport prepareImport(const QString &historyPath, const QString &csvPath, const Game &game,
                             ImportIntent intent, const std::atomic<bool> *cancelled)
{
    PreparedImport prepared;
    prepared.historyPath = historyPath;
    prepared.csvPath = csvPath;
    const FileBytes csv = readFileBytes(csvPath, kMaxResultsCsvBytes);
    if (!csv.exists) {
        prepared.refusal = readProblem(OsError::FileNotFound, csvPath);
        return prepared;
    }
    if (csv.error == OsError::FileTooLarge) {
        prepared.refusal = fileName(csvPath) +
                           QStringLiteral(" は当選番号の CSV としては大きすぎます（") +
                           QString::number(kMaxResultsCsvBytes / (1024 * 1024)) +
                           QStringLiteral(" MB まで）。");
        return prepared;
    }
    if (!csv.ok()) {
        prepared.refusal = readProblem(csv.error, csvPath);
        return prepared;
    }
    if (intent == ImportIntent::Write) {
        // Nothing is asked, locked or written for a history that cannot be replaced.
        if (const OsError e = replaceableFile(historyPath); e != OsError::None) {
            prepared.refusal = historyWriteProblem({HistoryWrite::Refused, e}, historyPath);
            return prepared;
        }
        prepared.lock = std::make_shared<ImportLock>(historyPath);
        prepared.refusal = prepared.lock->acquire(kImportLockWait, cancelled);
        prepared.cancelled = prepared.lock->wasCancelled();
        if (!prepared.ok()) {
            prepared.lock.reset();
            return prepared;
        }
        // What an import killed midway left: with the lock held, no other
        // import is writing these names now, even when this one adds nothing.
        const QFileInfo history(historyPath);
        removeStaleTemporaries(
                history.path(),
                {history.fileName(), QFileInfo(historyBackupPath(historyPath)).fileName()});
    }
    prepared.history = readFileBytes(historyPath, kMaxTextFileBytes);
    if (!prepared.history.ok())
        prepared.refusal = readProblem(prepared.history.error, historyPath);
    else
        prepared.plan = planImport(prepared.history.contents(),
                                   parseResultsCsv(csv.bytes, game, PrizeColumns::Ignored));
    if (prepared.ok() && prepared.lock) {
        PublishedPrizes prizes = publishedPrizesOf(csv.bytes, game);
        prepared.prizes = std::move(prizes.draws);
        prepared.prizesProblem = std::move(prizes.problem);
    }
    if (prepared.ok() && !prepared.plan.ok())
        prepared.refusal = refusedText(prepared.plan.problems);
    // A refused import writes nothing: the next one need not wait.
    if (!prepared.ok())
        prepared.lock.reset();
    return prepared;
}

QString commitImport(const PreparedImport &prepared, QString *prizesNote)
{
    if (!prepared.ok())
        return prepared.refusal;
    if (!prepared.plan.addsDraws()) {
        keepPrizes(prepared, prizesNote);
        if (prepared.lock)
            prepared.lock->release();
        return QString();
    }
    // A plan made without the lock may have been overtaken by another import.
    if (!prepared.lock || !prepared.lock->held())
        return historyWriteProblem({HistoryWrite::Changed, OsError::None}, prepared.historyPath);
    const QString problem = historyWriteProblem(
            writeHistory(prepared.historyPath, prepared.history, prepared.plan.contents),
            prepared.historyPath);
    if (problem.isEmpty())
        keepPrizes(prepared, prizesNote);
    prepared.lock->release();
    return problem;
}

QString importQuestion(const PreparedImport &prepared)
{
    const ImportPlan &plan = prepared.plan;
    QString text = QStringLiteral("次の当選番号 ") + countText(plan) + QStringLiteral("（") +
                   addedRangeText(plan) + QStringLiteral("）を履歴に追加します。\n");
    if (prepared.createsFile())
        text += fileName(prepared.historyPath) +
                QStringLiteral(" はまだないため、新しく作ります。\n");
    else
        text += QStringLiteral("元の履歴は ") + fileName(historyBackupPath(prepared.historyPath)) +
                QStringLiteral(" に残します。\n");
    text += QLatin1Char('\n');
    constexpr qsizetype kShown = 10;
    for (qsizetype i = 0; i < plan.addedLines.size() && i < kShown; ++i)
        text += plan.addedLines[i] + QLatin1Char('\n');
    if (plan.addedLines.size() > kShown)
        text += QStringLiteral("…ほか ") + QString::number(plan.addedLines.size() - kShown) +
                QStringLiteral(" 回分\n");
    return text + QStringLiteral("\nよろしいですか？");
}

QString importDoneText(const ImportPlan &plan)
{
    return countText(plan) + QStringLiteral("の当選番号を追加しました: ") + addedRangeText(plan);
}

QString importDryRunText(const ImportPlan &plan)
{
    return countText(plan) + QStringLiteral("の当選番号を追加できます（書き込んでいません）: ") +
           addedRangeText(plan);
}

QString nothingNewText(const ImportPlan &plan)
{
    return QStringLiteral("新しい当選番号はありません（ファイルの ") + QString::number(plan.held) +
           QStringLiteral(" 回分はすべて履歴と同じです）");
}

} // namespace kz
