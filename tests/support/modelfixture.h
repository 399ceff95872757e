#pragma once

// What the tests of the analysis models share: a working folder, a scripted
// platform and the folder's history read as the commands read it, without
// the main window's model.

#include "fakeplatform.h"
#include "models/historysource.h"
#include "testutil.h"

#include <QString>

namespace kz {

// The history of a folder as the commands read it: a reading that fails
// shows its messages, one box each, and keeps the last good table.
class FolderHistory final : public HistorySource
{
public:
    FolderHistory(Platform &platform, const QString &folder)
        : m_platform(platform)
        , m_folder(folder)
    {}
    QString historyPath() const override;
    bool readHistory() override;
    const DrawHistory &history() const override { return m_table; }
    const Game &historyGame() const override { return kGame6of43; }
    int reads = 0; // the readings asked for

private:
    Platform &m_platform;
    QString m_folder;
    DrawHistory m_table;
};

// A working folder with a scripted platform and the folder's history.
struct ModelFixture
{
    WorkDir dir;
    FakePlatform fake;
    FolderHistory source{fake, dir.path()};
    // Writes atarigrp.txt with these draw texts.
    void writeHistory(const QStringList &draws) const;
};

} // namespace kz
