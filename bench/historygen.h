#pragma once

// Made-up histories and sheets for the benchmarks: the same for the same seed.

#include "base/game.h"
#include "base/platform.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kz::bench {

// The text of a history file: a heading line and `draws` lines "第k回=" + draw
// text (six different numbers in ascending order and a bonus), CR LF ended.
QString historyText(int draws, quint64 seed = 1);

// A folder holding atarigrp.txt with `draws` made-up draws, written the way
// the program reads it (Shift-JIS); removed with the object.
class HistoryFolder
{
public:
    explicit HistoryFolder(int draws, quint64 seed = 1);
    QString path() const { return m_dir.path(); }
    QString historyPath() const;

private:
    QTemporaryDir m_dir;
};

// One folder per size, made on first use and kept for the whole run.
const HistoryFolder &sharedFolder(int draws);

// Ten valid combination texts.
QStringList tenCombinations(quint64 seed = 2);

// The same for any game: each draw the game's main numbers ascending, then
// its bonus numbers ascending, taken from the numbers the main ones left.
QString historyText(const Game &game, int draws, quint64 seed = 1);
QStringList tenCombinations(const Game &game, quint64 seed = 2);

// A folder holding the game's history file with `draws` made-up draws and
// ten.txt, ten combinations of the game; removed with the object.
class GameFolder
{
public:
    GameFolder(const Game &game, int draws, quint64 seed = 1);
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// One folder per game and size, made on first use and kept for the whole run.
const GameFolder &sharedGameFolder(const Game &game, int draws);

// A platform that answers every box with its default and records nothing.
class QuietPlatform : public Platform
{
public:
    int messageBox(const QString &, int style) override { return (style & 7) ? 2 : 1; }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    std::optional<QString> openFileName(const FileDialogSpec &) override { return {}; }
    std::optional<QString> saveFileName(const FileDialogSpec &) override { return {}; }
    QString clipboardText() override { return QString(); }
    void setClipboardText(const QString &) override {}
    StartResult startProgram(const QString &, const QStringList &) override { return {}; }
    StartResult openDocument(const QString &) override { return {}; }
    int popupMenu(Popup) override { return -1; }
    void showSettingsDialog(Dialog &) override {}
    void setBusy(bool) override {}
    quint64 clockSeed() override { return 1; }
};

} // namespace kz::bench
