#pragma once

#include "history/drawhistory.h"

#include <QString>
#include <QStringList>

namespace kz {

// The history of a data folder as every command reads it: the draw table, or
// the messages that say why it could not be read (the window shows each in a
// box of its own, the command line prints them).
struct HistoryLoad
{
    DrawHistory history;
    QStringList messages;
    bool ok() const { return messages.isEmpty(); }
};

// The history file of the game in the folder (atarigrp.txt for 6 of 43).
QString historyFilePath(const QString &folder, const Game &game);

// Reads the history file of the folder, draws of the game given.
HistoryLoad loadHistory(const QString &folder, const Game &game);
// What a reading of the history file at path gives a command (a reading done
// beforehand, off the window's thread, takes this way too).
HistoryLoad historyLoadOf(HistoryRead read, const QString &path, const Game &game);

// The number of the latest draw of a table; 0 for a table never read.
int latestDraw(const DrawHistory &history);

} // namespace kz
