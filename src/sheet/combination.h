#pragma once

// The check of a sheet row: the one form a combination is written in.

#include "base/game.h"

#include <QString>

namespace kz {

// True for the one form a combination of the game is written in: its
// combination text width, the game's count of two-character number texts of
// 1 to the highest number (" 7", never "07" or "7 ") separated by commas at
// positions 3, 6, 9, ..., all different. Any other form would be scored
// wrongly by the check, which compares number texts.
bool isCombinationText(const QString &text, const Game &game);

} // namespace kz
