#pragma once

#include "base/game.h"

#include <QString>
#include <QStringList>

namespace kz {

// The game of the window: named on the command line (--game NAME), or the
// one the user chose last, remembered per user in the desktop's settings
// store (never in Kazumiru.ini, whose lines are fixed).
struct GameArguments
{
    const Game *game = nullptr; // named with --game; nullptr when not
    QStringList rest;           // the other arguments, in order
    QString error;              // an unknown name, told as the command line's error
};

// Takes "--game NAME" or "--game=NAME" out of the program's arguments.
GameArguments takeGameArgument(const QStringList &arguments);

// The name of a game as the menu shows it: "6数字 (1～43)".
QString gameCaption(const Game &game);

// The title bar: "Kazumiru", followed by the game once one has been chosen
// (the first game, never chosen, keeps the bare name).
QString windowTitleFor(const Game &game, bool chosen);

// The game the user chose last; nullptr when none was ever chosen.
const Game *rememberedGame();
void rememberGame(const Game &game);

} // namespace kz
