#pragma once

#include <QString>

#include <cstdint>

namespace kz {

// A count as the program shows it: digits grouped by three with commas
// ("6,096,454", "-1,540"), whatever the locale the program runs in.
QString grouped(std::int64_t n);

// A decimal text ("1937066.88", "-0.50") with the digits of its whole part
// grouped ("1,937,066.88").
QString groupedDecimal(const QString &decimal);

// How a text shared by the window and the command line writes its counts: the
// window groups their digits, the command line keeps the plain digits its
// readers and scripts have always had.
enum class Figures { Grouped, Plain };

// A count in the given style.
QString figure(std::int64_t n, Figures figures);

} // namespace kz
