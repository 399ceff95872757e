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
    std::array<int, kz::kMaxTiers> wins{};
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

// The prizes both prize files of tests/fixtures/backtest publish, draw by draw, tiers 1 to 5 (0
// where one shows 該当なし, 0 or nothing).
inline const long long kPrizes[30][5] = {
        {200000000, 14800000, 760000, 6600, 1000},
        {0, 10200000, 460000, 6200, 1000},
        {0, 9300000, 690000, 9500, 1000},
        {105250000, 6800000, 760000, 11700, 1000},
        {105250000, 10100000, 620000, 6600, 1000},
        {0, 13800000, 520000, 9400, 1000},
        {0, 7000000, 580000, 11200, 1000},
        {0, 10700000, 720000, 8400, 1000},
        {200000000, 5900000, 530000, 9900, 1000},
        {0, 11100000, 540000, 7300, 1000},
        {105250000, 6400000, 690000, 9500, 1000},
        {0, 8600000, 710000, 6700, 1000},
        {0, 10900000, 820000, 7200, 1000},
        {105250000, 10100000, 830000, 7100, 1000},
        {310000000, 8000000, 400000, 6400, 1000},
        {0, 6400000, 420000, 7600, 1000},
        {200000000, 14600000, 710000, 11000, 1000},
        {200000000, 13000000, 470000, 7900, 1000},
        {0, 13400000, 520000, 10600, 1000},
        {105250000, 9700000, 490000, 6500, 1000},
        {0, 11000000, 0, 6900, 1000},
        {0, 10400000, 540000, 6900, 1000},
        {0, 14900000, 470000, 10800, 1000},
        {105250000, 14400000, 880000, 6000, 1000},
        {200000000, 11700000, 690000, 11600, 1000},
        {0, 11100000, 420000, 6100, 1000},
        {0, 6900000, 760000, 7900, 1000},
        {0, 5300000, 830000, 9100, 1000},
        {0, 12000000, 520000, 7400, 1000},
        {0, 13100000, 440000, 8200, 1000},
};

inline QHash<int, std::array<long long, 5>> fixturePrizes(int lastDraw = 30)
{
    QHash<int, std::array<long long, 5>> out;
    for (int d = 1; d <= lastDraw; ++d)
        out.insert(d, {kPrizes[d - 1][0], kPrizes[d - 1][1], kPrizes[d - 1][2], kPrizes[d - 1][3],
                       kPrizes[d - 1][4]});
    return out;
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
