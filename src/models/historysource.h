#pragma once

#include "history/drawhistory.h"

#include <QString>

namespace kz {

// The history file as a command reads it: what a model that reads the history
// is given instead of the window's model it belongs to.
class HistorySource
{
public:
    virtual ~HistorySource() = default;
    // The path of the history file.
    virtual QString historyPath() const = 0;
    // Reads the history anew; false when it could not be read (the user has
    // been told, and the last good table is kept).
    virtual bool readHistory() = 0;
    // The draw table of the last good reading; empty until one.
    virtual const DrawHistory &history() const = 0;
    // The game whose draws the file holds.
    virtual const Game &historyGame() const = 0;
};

} // namespace kz
