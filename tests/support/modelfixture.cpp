#include "modelfixture.h"

#include "actions/historyload.h"

#include <QTest>

namespace kz {

QString FolderHistory::historyPath() const
{
    return historyFilePath(m_folder, kGame6of43);
}

bool FolderHistory::readHistory()
{
    ++reads;
    HistoryLoad load = loadHistory(m_folder, kGame6of43);
    if (!load.ok()) {
        for (const QString &message : load.messages)
            m_platform.messageBox(message, MsgOkOnly);
        return false;
    }
    m_table = std::move(load.history);
    return true;
}

void ModelFixture::writeHistory(const QStringList &draws) const
{
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
}

} // namespace kz
