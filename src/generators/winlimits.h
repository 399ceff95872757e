#pragma once

#include <QString>

#include <optional>

// The win limits of strong random 2 and weak random 2: the bound the prompt
// shows and the reading of the user's answer.

namespace kz {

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

// The win limits of strong random 1 and 1-or-2 random: maxn * 0.2 rounded to
// the nearest whole number; of weak random 1: rounded down.
int fifthRounded(int maxn);
int fifthDown(int maxn);

} // namespace kz
