#pragma once

// The check of a sheet row: the one form a combination is written in.

#include <QString>

namespace kz {

// True for the one form a combination is written in: 17 characters, six
// two-character number texts of 1 to 43 (" 7", never "07" or "7 ") separated
// by commas at positions 3, 6, 9, 12 and 15, six different numbers. Any other
// form would be scored wrongly by the check, which compares number texts.
bool isCombinationText(const QString &text);

} // namespace kz
