#pragma once

namespace kz {

// The smallest bias of one number the main-number test would find: the δ for
// which a number drawn as a main number with chance (1 + δ) x 6/43, the others
// evenly less, makes the corrected chi-square of `draws` draws (42 degrees of
// freedom, noncentrality 6 x draws x δ^2 / 37) exceed its level-α critical
// value with the given power. 0 when there is no draw.
double detectableBias(int draws, double alpha = 0.01, double power = 0.8);

} // namespace kz
