#pragma once

// A plain walk forward, written straight from the rules with sets of numbers
// and none of the program's code: the tests hold the backtest's figures
// against it.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>

namespace kz::ref {

// The numbers of a text of two-character numbers separated by commas.
inline QList<int> numbersOf(const QString &text)
{
    QList<int> out;
    for (const QString &field : text.split(QLatin1Char(',')))
        out << field.trimmed().toInt();
    return out;
}

// The tier (1 to 5, 0 for none) of six numbers against a draw line's text
// "第n回=a,b,c,d,e,f,bonus".
inline int tierOf(const QString &row, const QString &drawLine)
{
    const QList<int> drawn = numbersOf(drawLine.mid(drawLine.indexOf(QLatin1Char('=')) + 1));
    const QList<int> rowNumbers = numbersOf(row);
    const QSet<int> mine(rowNumbers.cbegin(), rowNumbers.cend());
    int hits = 0;
    for (int i = 0; i < 6; ++i)
        hits += mine.contains(drawn[i]);
    const bool bonus = mine.contains(drawn[6]);
    switch (hits) {
    case 6:
        return 1;
    case 5:
        return bonus ? 2 : 3;
    case 4:
        return 4;
    case 3:
        return 5;
    default:
        return 0;
    }
}

struct Walk
{
    int draws = 0;
    long long tickets = 0;
    std::array<int, 5> wins{};
    long long won = 0;
    long double chance = 0; // yen
    QList<int> unplayed;
    QList<int> missing;
};

// Plays rowsFor(n, lines of the history before n) in every draw n from `from`
// on; prizes (draw -> yen of tiers 1 to 5) where money is counted.
inline Walk walk(const QStringList &historyLines, int from,
                 const std::function<QStringList(int, const QStringList &)> &rowsFor,
                 const QHash<int, std::array<long long, 5>> &prizes = {})
{
    static const long long ways[5] = {1, 6, 216, 9990, 155400};
    Walk w;
    for (int n = from; n < historyLines.size(); ++n) {
        QStringList rows = rowsFor(n, historyLines.mid(0, n));
        rows.removeAll(QString());
        if (rows.isEmpty()) {
            w.unplayed << n;
            continue;
        }
        ++w.draws;
        w.tickets += rows.size();
        const bool priced = prizes.contains(n);
        if (!priced)
            w.missing << n;
        for (const QString &row : rows) {
            const int tier = tierOf(row, historyLines[n]);
            if (tier) {
                ++w.wins[size_t(tier - 1)];
                if (priced)
                    w.won += prizes[n][size_t(tier - 1)];
            }
            for (int t = 0; t < 5 && priced; ++t)
                w.chance += (long double)ways[t] * prizes[n][size_t(t)] / 6096454.0L;
        }
    }
    return w;
}

inline QString fixed(long double value, int places)
{
    return QString::asprintf("%.*Lf", places, value);
}

// What random tickets expect in tier t (1 to 5).
inline QString expected(long long tickets, int t)
{
    static const long long ways[5] = {1, 6, 216, 9990, 155400};
    return fixed((long double)(tickets * ways[t - 1]) / 6096454.0L, 6);
}

} // namespace kz::ref
