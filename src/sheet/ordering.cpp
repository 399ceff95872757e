// Ordering the numbers of one sheet row.
#include "sheet/ordering.h"

#include <algorithm>

#include "base/numbertext.h"

#include <utility>

namespace kz {

namespace {

// A piece is cut out of the row by position, so it may end or begin inside a
// character outside the Basic Multilingual Plane (a pair of UTF-16 units).
// Half a character is no text at all and no file can hold it: it is left
// out, the whole characters kept.
QString wholeCharacters(QStringView p)
{
    QString out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i].isHighSurrogate() && i + 1 < p.size() && p[i + 1].isLowSurrogate()) {
            out += p[i];
            out += p[++i];
        } else if (!p[i].isSurrogate()) {
            out += p[i];
        }
    }
    return out;
}

} // namespace

QString orderedRowText(const QString &text, const Game &game)
{
    const int count = game.numbersPerTicket;
    QString pieces[kMaxTicketNumbers + 1];
    int value[kMaxTicketNumbers + 1] = {};
    for (int k = 1; k <= count; ++k) {
        const QStringView p = piece(text, k);
        if (!p.contains(QLatin1Char(',')))
            pieces[k] = wholeCharacters(p);
        value[k] = leadingNumber(pieces[k]);
    }
    // Equal values never change places, so empty pieces (value 0) come first
    // and keep their order.
    for (int k = 1; k < count; ++k) {
        for (int j = k; j >= 1; --j) {
            if (value[j + 1] < value[j]) {
                std::swap(value[j], value[j + 1]);
                std::swap(pieces[j], pieces[j + 1]);
            }
        }
    }
    QString out;
    out.reserve(game.combinationTextWidth());
    for (int k = 1; k <= count; ++k) {
        if (pieces[k].isEmpty() || pieces[k] == QLatin1String("\r"))
            continue;
        out += pieces[k];
        if (k < count)
            out += QLatin1Char(',');
    }
    return out;
}

QStringList sortedSheetRows(QStringList rows)
{
    // QString's operator< compares UTF-16 code units, as the grid's sort does.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QString &a, const QString &b) { return a < b; });
    return rows;
}

QStringList orderedSheetRows(const QStringList &rows, const Game &game)
{
    QStringList ordered;
    for (const QString &text : rows)
        ordered << (text.isEmpty() ? text : orderedRowText(text, game));
    return sortedSheetRows(ordered);
}

} // namespace kz
