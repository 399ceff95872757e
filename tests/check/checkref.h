#pragma once

// A plain model of the check, written straight from the rules with no masks
// and no shared code: the tests hold the program's results against it.

#include <QString>
#include <QStringList>

namespace kz::ref {

// The lines of a history text: a CR LF, a lone CR or a lone LF ends a line,
// and the last line needs no end.
inline QStringList lines(const QString &text)
{
    QStringList out;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            out << current;
            current.clear();
            open = false;
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
                text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += text[i];
            open = true;
        }
    }
    if (open)
        out << current;
    return out;
}

inline QString drawOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

// The result texts of combination c over the history lines (line 0 the heading).
inline QStringList wins(const QStringList &historyLines, const QString &c)
{
    QStringList out;
    for (qsizetype j = 1; j < historyLines.size(); ++j) {
        const QString d = drawOf(historyLines[j]);
        int hits = 0;
        for (int n = 1; n <= 6; ++n) {
            const QString p = d.mid(3 * n - 3, 2);
            if (!p.isEmpty() && c.contains(p))
                ++hits;
        }
        QString tier;
        if (hits == 6)
            tier = QStringLiteral("1");
        else if (hits == 5)
            tier = c.contains(d.right(2)) ? QStringLiteral("2") : QStringLiteral("3");
        else if (hits == 4)
            tier = QStringLiteral("4");
        else if (hits == 3)
            tier = QStringLiteral("5");
        if (!tier.isEmpty())
            out << QString::number(j) + QLatin1Char('=') + tier;
    }
    return out;
}

} // namespace kz::ref
