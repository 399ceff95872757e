#pragma once

#include <QString>

#include <cstdint>

namespace kz {

// A count as the program shows it: digits grouped by three with commas
// ("6,096,454", "-1,540"), whatever the locale the program runs in.
QString grouped(std::int64_t n);

} // namespace kz
