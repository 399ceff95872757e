#pragma once

#include "generators/generation.h"

#include <QString>

#include <optional>

namespace kz {

class Form1;

struct WinLimits
{
    int x = 0;
    int y = 0;
};

// N, the bound the win-limit prompt shows: maxn * 0.09 rounded down.
int winLimitBound(int maxn);

// A number read from the start of a text: blanks skipped, then an optional
// sign, digits and a decimal fraction up to the first character that cannot
// continue them; 0 when the text does not begin with a number.
double leadingValue(QStringView text);

// Reads an answer of the win-limit input against the bound n: nothing for an
// answer without a comma, else the limits x <= y (unless x exceeds the cap),
// y at most n + 1, x at least 0, both within 16 bits.
std::optional<WinLimits> parseWinLimits(const QString &answer, int n);

// The win-limit input of strong random 2 and weak random 2: asks, and once the
// answer holds a comma sets Label2's font size and gives the limits.
std::optional<WinLimits> winlimitinput(Form1 &form, Generator generator);

} // namespace kz
