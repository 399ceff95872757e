#include "generators/winlimits.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kz {

namespace {

// Limits are 16-bit integers: values beyond that range are held at its ends.
double clamp16(double v)
{
    return std::clamp(v, double(SHRT_MIN), double(SHRT_MAX));
}

// Rounds to the nearest whole number, halves to the even one.
double roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double fraction = v - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace

int winLimitBound(int maxn)
{
    return int(std::floor(double(maxn) * 0.09));
}

double leadingValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Far beyond any limit, and far below what a double would overflow at.
    constexpr double kCap = 1e15;
    double value = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        value = std::min(value * 10 + (text[i].unicode() - '0'), kCap);
        ++i;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            value += scale * (text[i].unicode() - '0');
            scale /= 10;
            ++i;
        }
    }
    return negative ? -value : value;
}

std::optional<WinLimits> parseWinLimits(const QString &answer, int n)
{
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    double x = leadingValue(QStringView(answer).left(comma));
    double y = leadingValue(QStringView(answer).mid(comma + 1));
    if (x > y) {
        const double moving = x;
        x = y;
        y = roundHalfEven(clamp16(moving));
    }
    if (y > n + 1)
        y = n + 1;
    if (x < 0)
        x = 0;
    return WinLimits{int(std::floor(clamp16(x))), int(std::floor(clamp16(y)))};
}

int fifthRounded(int maxn)
{
    // maxn * 0.2 never ends in .5, so rounding it is (maxn + 2) / 5 rounded down.
    return int(std::min<qint64>((qint64(std::max(maxn, 0)) + 2) / 5, SHRT_MAX));
}

int fifthDown(int maxn)
{
    return int(std::min<qint64>(qint64(std::max(maxn, 0)) / 5, SHRT_MAX));
}

} // namespace kz
