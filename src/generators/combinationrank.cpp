#include "generators/combinationrank.h"

namespace kz::combos {

// The games the program plays, and the small game of the tests.
template struct Ranks<6, 43>;
template struct Ranks<7, 37>;
template struct Ranks<5, 31>;
template struct Ranks<4, 15>;

} // namespace kz::combos
