#include "generators/combinationrank.h"

namespace kz::combos {

// The games the program plays, and the small game of the tests.
template struct Ranks<kGame6of43.numbersPerTicket, kGame6of43.highestNumber>;
template struct Ranks<kGame7of37.numbersPerTicket, kGame7of37.highestNumber>;
template struct Ranks<kGame5of31.numbersPerTicket, kGame5of31.highestNumber>;
template struct Ranks<4, 15>;

} // namespace kz::combos
