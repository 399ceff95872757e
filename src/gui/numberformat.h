#pragma once

#include <QString>

#include <cstdint>

namespace kz {

// A count as the analysis windows show it: digits grouped by three with
// commas ("1,234,567"), whatever the locale the program runs in.
QString grouped(std::int64_t n);

} // namespace kz
