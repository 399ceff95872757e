#pragma once

// An independent statement of the rules the generators' output must keep,
// written over the texts alone (no masks, no index), for the generator tests.

#include "base/numbertext.h"
#include "generators/candidate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>

namespace kz::rules {

// A history of well-formed draws: six different numbers in ascending order and
// a bonus number, in the file's usual draw text.
inline QStringList randomDraws(int count, quint64 seed)
{
    std::mt19937_64 gen(seed);
    QStringList draws;
    for (int k = 0; k < count; ++k) {
        QList<int> all;
        for (int v = 1; v <= 43; ++v)
            all << v;
        std::shuffle(all.begin(), all.end(), gen);
        QList<int> main = all.mid(0, 6);
        std::sort(main.begin(), main.end());
        QString text;
        for (int v : main)
            text += numberText(v) + QLatin1Char(',');
        draws << text + numberText(all[6]);
    }
    return draws;
}

// The six fields of a draw or combination text (shorter or empty where it is short).
inline QString field(const QString &text, int i)
{
    return text.mid(3 * i - 3, 2);
}

// Numbers in common: the six fields of d found in c as plain substrings.
inline int inCommon(const QString &c, const QString &d)
{
    int hits = 0;
    for (int i = 1; i <= 6; ++i) {
        const QString f = field(d, i);
        if (!f.isEmpty() && c.contains(f))
            ++hits;
    }
    return hits;
}

// draws[0] is draw 1.
inline int recentHits(const QStringList &draws, const QString &c)
{
    int hits = 0;
    for (int j = int(draws.size()) - 1; j >= 0 && j >= draws.size() - 3; --j)
        hits += inCommon(c, draws[j]);
    return hits;
}

inline int winCount(const QStringList &draws, const QString &c)
{
    int wins = 0;
    for (const QString &d : draws)
        wins += inCommon(c, d) >= 3;
    return wins;
}

// The numbers of a combination text written by a generator, or an empty list
// when it is not six different numbers 1 to 43 ascending in the written form.
inline QList<int> numbersOf(const QString &c)
{
    if (c.size() != 17)
        return {};
    QList<int> n;
    for (int i = 1; i <= 6; ++i) {
        const QString f = field(c, i);
        const int v = f.trimmed().toInt();
        if (v < 1 || v > 43 || f != numberText(v))
            return {};
        if (i < 6 && c[3 * i - 1] != QLatin1Char(','))
            return {};
        if (!n.isEmpty() && v <= n.last())
            return {};
        n << v;
    }
    return n;
}

inline int sharedNumbers(const QString &a, const QString &b)
{
    const QList<int> x = numbersOf(a), y = numbersOf(b);
    int shared = 0;
    for (int v : x)
        shared += y.contains(v);
    return shared;
}

// Every row has three recent hits and a win count from x to y; no two rows
// share more than maxShared numbers.
inline QString checkHistoryRules(const QStringList &rows, const QStringList &draws, int x, int y,
                                 bool limits, int maxShared)
{
    for (const QString &c : rows) {
        if (recentHits(draws, c) < 3)
            return QStringLiteral("'%1' has %2 recent hits").arg(c).arg(recentHits(draws, c));
        const int w = winCount(draws, c);
        if (limits && (w < x || w > y))
            return QStringLiteral("'%1' won %2 times, limits %3 to %4").arg(c).arg(w).arg(x).arg(y);
    }
    for (int i = 0; i < rows.size(); ++i)
        for (int j = i + 1; j < rows.size(); ++j)
            if (sharedNumbers(rows[i], rows[j]) > maxShared)
                return QStringLiteral("'%1' and '%2' share %3")
                        .arg(rows[i], rows[j])
                        .arg(sharedNumbers(rows[i], rows[j]));
    return QString();
}

inline QString checkDifferentStarts(const QStringList &rows)
{
    QSet<QString> starts;
    for (const QString &c : rows)
        starts.insert(c.left(2));
    return starts.size() == rows.size()
                   ? QString()
                   : QStringLiteral("start numbers repeat: %1").arg(rows.join(u' '));
}

// The rows start with exactly the given start numbers, one each.
inline QString checkStarts(const QStringList &rows, QList<int> starts)
{
    QList<int> seen;
    for (const QString &c : rows)
        seen << numbersOf(c).value(0);
    std::sort(seen.begin(), seen.end());
    std::sort(starts.begin(), starts.end());
    if (seen != starts) {
        QStringList a, b;
        for (int v : seen)
            a << QString::number(v);
        for (int v : starts)
            b << QString::number(v);
        return QStringLiteral("start numbers %1, expected %2").arg(a.join(u','), b.join(u','));
    }
    return QString();
}

// The numbers 1 to 43 ranked by how many draws they opened, most first, equal
// counts in ascending order of number.
inline QList<int> startRanking(const QStringList &draws)
{
    int count[44] = {};
    for (const QString &d : draws) {
        const int s = d.left(2).trimmed().toInt();
        if (s >= 1 && s <= 43 && d.left(2).trimmed() == QString::number(s))
            ++count[s];
    }
    QList<int> ranking;
    for (int v = 1; v <= 43; ++v)
        ranking << v;
    std::stable_sort(ranking.begin(), ranking.end(),
                     [&](int a, int b) { return count[a] > count[b]; });
    return ranking;
}

} // namespace kz::rules

namespace kz {

// The candidate of these six numbers.
inline Candidate candidateOf(std::initializer_list<int> numbers)
{
    Candidate c;
    int i = 0;
    for (int v : numbers)
        c.n[i++] = v;
    c.settle();
    return c;
}

} // namespace kz
