#pragma once

#include "base/game.h"

namespace kz {

// The smallest bias of one number the main-number test would find: the δ for
// which a number drawn as a main number with chance (1 + δ) x k/N, the others
// evenly less, makes the corrected chi-square of `draws` draws (N - 1 degrees
// of freedom, noncentrality k x draws x δ^2 / (N - k); 42 and 6 x draws x δ^2
// / 37 for six of 43) exceed its level-α critical value with the given power.
// 0 when there is no draw.
double detectableBias(const Game &game, int draws, double alpha = 0.01, double power = 0.8);

} // namespace kz
