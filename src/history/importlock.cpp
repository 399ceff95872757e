#include "history/importlock.h"

#include "base/errortext.h"

#include <QFileInfo>

namespace kz {

QString importLockPath(const QString &historyPath)
{
    return historyPath + QStringLiteral(".lock");
}

ImportLock::ImportLock(const QString &historyPath)
    : m_historyPath(historyPath)
    , m_file(importLockPath(historyPath))
{
    // An import of the window holds the lock while its question is open, for
    // as long as the user takes: only a holder that has ended is stale.
    m_file.setStaleLockTime(std::chrono::milliseconds::zero());
}

QString ImportLock::acquire(std::chrono::milliseconds wait)
{
    if (m_file.tryLock(wait))
        return QString();
    const QString name = QFileInfo(m_historyPath).fileName();
    const QString lockPath = importLockPath(m_historyPath);
    if (m_file.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        QString holder;
        if (m_file.getLockInfo(&pid, &host, &program)) {
            holder = QStringLiteral("（") +
                     (program.isEmpty() ? QStringLiteral("プログラム") : program) +
                     QStringLiteral("、プロセス番号 ") + QString::number(pid);
            if (!host.isEmpty())
                holder += QStringLiteral("、") + host;
            holder += QStringLiteral("）");
        }
        return name + QStringLiteral(" には別の取込") + holder +
               QStringLiteral("が書き込み中のため、取り込めません。履歴は変更していません。"
                              "その取込が終わってからもう一度お試し下さい。");
    }
    const OsError cause =
            m_file.error() == QLockFile::PermissionError ? OsError::AccessDenied : OsError::Other;
    return QFileInfo(lockPath).fileName() +
           QStringLiteral(" を作れないため、取り込めません。履歴は変更していません。\n") +
           fileErrorText(cause, lockPath);
}

void ImportLock::release()
{
    if (m_file.isLocked())
        m_file.unlock();
}

} // namespace kz
