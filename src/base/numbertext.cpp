#include "base/numbertext.h"

#include <climits>

namespace kz {

QString numberText(int n)
{
    if (n >= 0 && n <= 99) {
        const char16_t text[2] = {n <= 9 ? u' ' : char16_t(u'0' + n / 10), char16_t(u'0' + n % 10)};
        return QString(reinterpret_cast<const QChar *>(text), 2);
    }
    return QString::number(n);
}

int strictNumber(QStringView p, int highest)
{
    if (p.size() != 2)
        return 0;
    const QChar a = p[0], b = p[1];
    if (b < QLatin1Char('0') || b > QLatin1Char('9'))
        return 0;
    int n = 0;
    if (a == QLatin1Char(' '))
        n = b.unicode() - '0';
    else if (a >= QLatin1Char('1') && a <= QLatin1Char('9'))
        n = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    return n <= highest ? n : 0;
}

int leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    long long value = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > INT_MAX)
            value = INT_MAX;
        ++i;
    }
    return int(value);
}

QStringView piece(QStringView text, int n)
{
    const qsizetype start = qsizetype(Game::kNumberWidth + 1) * (n - 1);
    if (start >= text.size())
        return QStringView();
    return text.mid(start, Game::kNumberWidth);
}

QString combinationText(std::span<const int> numbers)
{
    // Written in place where every number has two digits at most: the text
    // made in one piece, without a string for each number.
    constexpr size_t kMost = 16;
    char16_t text[kMost * (Game::kNumberWidth + 1)];
    bool small = numbers.size() <= kMost;
    for (size_t i = 0; small && i < numbers.size(); ++i)
        small = numbers[i] >= 0 && numbers[i] <= 99;
    if (small && !numbers.empty()) {
        char16_t *at = text;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i > 0)
                *at++ = u',';
            const int n = numbers[i];
            *at++ = n <= 9 ? u' ' : char16_t(u'0' + n / 10);
            *at++ = char16_t(u'0' + n % 10);
        }
        return QString(reinterpret_cast<const QChar *>(text), qsizetype(at - text));
    }
    QString joined;
    joined.reserve(qsizetype(numbers.size()) * (Game::kNumberWidth + 1));
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char(',');
        joined += numberText(numbers[i]);
    }
    return joined;
}

NumberMask occurrenceMask(QStringView text, int highest)
{
    NumberMask mask = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (const int n = strictNumber(text.mid(i, Game::kNumberWidth), highest))
            mask |= NumberMask(1) << n;
    }
    return mask;
}

} // namespace kz
