#pragma once

// The history check: which draw lines of the history are not well-formed draws,
// and why.

#include "base/game.h"
#include "base/grouping.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kz {

// One draw line of the history that is not a well-formed draw: its draw number
// (the line position), what is wrong with it, and the line as it stands.
struct LintFinding
{
    int draw = 0;
    QString problem;
    QString line;

    bool operator==(const LintFinding &) const = default;
};

// What is wrong with one history line as a draw of the game, or an empty text
// when it is a well-formed draw. A well-formed draw text (the text after the
// first "=", the whole line without one) has:
//  - the game's main number texts (" 1" to " 9", "10" up to the highest) at
//    positions 1, 4, 7, ... (for 6 of 43: 1, 4, 7, 10, 13 and 16), all
//    different and in ascending order;
//  - between them a separator (for 6 of 43 at positions 3, 6, 9, 12 and 15):
//    one character that is neither a digit "0"-"9" nor a space " " (the
//    characters number texts are made of, so a separator can never form a
//    number text with its neighbours);
//  - with one bonus number a draw: the bonus number text in its last two
//    characters, different from the main ones, and between the last main
//    number and the bonus the separator before the bonus: at least one
//    character, each neither a digit nor a space (for 6 of 43 the text is
//    therefore at least 20 characters long);
//  - with more bonus numbers: each at its place after the main ones, after a
//    separator of one character, different from the main ones and from each
//    other, in ascending order, and nothing after the last.
// An empty line is never well-formed: it shifts every later draw number.
// One problem is named per line: the first one met reading the text from the
// left (number by number, separator by separator, then the bonus), then a
// repeated number, the order, a bonus equal to a main number or to another
// bonus number, and the order of the bonus numbers.
QString lintLine(const QString &line, const Game &game);

// Whether a draw text (a line's text after its first "=") is a well-formed draw
// as described above, for callers that keep draw texts rather than lines.
bool isWellFormedDraw(const QString &drawText, const Game &game);

// Every draw line 1 to the last that is not a well-formed draw, in line order.
// Line 0, the heading, is never a finding.
QList<LintFinding> lintHistory(const QStringList &lines, const Game &game);

// A finding's line as a one-line display shows it: a line feed inside (a line
// joined with the next one) becomes the mark "↵" instead of breaking the row.
QString shownLine(const QString &line);

// The outcome of the last history check the user asked for.
struct HistoryCheck
{
    bool done = false; // a reading succeeded and the lines were checked
    int maxn = 0;      // the number of the last draw checked
    QList<LintFinding> findings;
    // Read, and nothing but the heading line in it.
    bool noDraws() const { return done && maxn == 0; }
};

// The message for a history without findings, its count in the given style.
QString cleanHistoryMessage(int maxn, Figures figures);
// The message for a history of the heading line alone.
QString noDrawsMessage(const Game &game);

} // namespace kz
