#include "sheet/sheetpaste.h"

#include "sheet/sheetgrid.h"

#include <algorithm>

namespace kz {

namespace {

const QChar kCr = QLatin1Char('\r');
const QChar kLf = QLatin1Char('\n');
const QChar kComma = QLatin1Char(',');

} // namespace

SheetColumn emptySheetColumn()
{
    SheetColumn column;
    column[0] = sheetHeading();
    return column;
}

QString sheetCopyText(const QString &clip)
{
    // The scan runs over positions 1 to L of the growing text, L the length of
    // the Clip; each LF put in shifts the later positions by one. Positions here
    // are counted from 1 in the text with the LFs inserted so far.
    const qsizetype length = clip.size();
    QString out;
    out.reserve(length + 16);
    qsizetype inserted = 0; // LFs put in so far
    qsizetype copied = 0;   // characters of clip already in out
    for (qsizetype i = 1; i <= length;) {
        const qsizetype found = clip.indexOf(kCr, i - 1 - inserted);
        if (found < 0)
            break; // no CR at or after i, nor at any later start
        const qsizetype p = found + 1 + inserted;
        if (p >= 3) {
            out += QStringView(clip).mid(copied, found + 1 - copied);
            out += kLf;
            copied = found + 1;
            ++inserted;
            i = p + 2;
        } else {
            ++i;
        }
    }
    out += QStringView(clip).mid(copied);
    out += QStringLiteral("\r\n");
    return out;
}

QString cleanPastedText(const QString &text)
{
    const QStringView crlf = u"\r\n";
    const QStringView twoBreaks = u"\r\n\r\n";
    QStringView rest(text);
    if (rest.startsWith(crlf))
        rest = rest.mid(2);
    // The scan visits every position of the text from the first on. Position 1
    // drops a leading line break; wherever two line breaks stand, the second
    // goes and the same position is looked at again (at position 1 that drops
    // the leading line break again). Removing the LF and CR in the middle of
    // CR LF CR LF leaves what dropping the first CR LF leaves.
    QString out;
    out.reserve(rest.size());
    if (!rest.isEmpty()) {
        for (;;) {
            if (rest.startsWith(crlf))
                rest = rest.mid(2);
            if (rest.startsWith(twoBreaks)) {
                rest = rest.mid(2);
                continue;
            }
            break;
        }
        if (!rest.isEmpty()) {
            out += rest.front();
            rest = rest.mid(1);
        }
        while (!rest.isEmpty()) {
            if (rest.startsWith(twoBreaks)) {
                rest = rest.mid(2);
                continue;
            }
            out += rest.front();
            rest = rest.mid(1);
        }
    }
    if (out.startsWith(kComma))
        out.remove(0, 1);
    return out;
}

PastedLine normalisePastedLine(const QString &line)
{
    const qsizetype c = line.indexOf(kComma) + 1; // position of the first comma, 0 for none
    if (c == 0)
        return {line, false};
    if (c >= 3)
        return {line.mid(c - 3), true};
    if (c == 2)
        return {QLatin1Char(' ') + line, true};
    QString rest = line.mid(1);
    if (rest.indexOf(kComma) == 1)
        rest.prepend(QLatin1Char(' '));
    return {rest, true};
}

void pasteIntoSheet(const QString &text, int row, SheetColumn &column)
{
    const QString t = cleanPastedText(text);
    const qsizetype length = t.size();
    int r = std::clamp(row, 0, 11);
    // The text not yet taken is t from restStart on. Pass k looks for the first
    // CR from character k of that remainder on, so a remainder that begins with
    // a CR, or a line shorter than k - 1 characters, is taken together with the
    // line after it; the first-comma rule then keeps the part that matters.
    qsizetype restStart = 0;
    for (qsizetype k = 1; k <= length && r <= 10; ++k) {
        const QStringView rest = QStringView(t).mid(restStart);
        qsizetype p = 0;
        if (k <= rest.size()) {
            const qsizetype found = rest.indexOf(kCr, k - 1);
            p = found < 0 ? 0 : found + 1;
        }
        if (p >= 2) {
            const PastedLine line = normalisePastedLine(rest.left(p - 1).toString());
            column[size_t(r)] = line.text;
            // A line without a comma (a heading) is written but not counted: the
            // next line goes into the same row when the row above is empty, else
            // over it. Row 0 is the header and always holds text.
            if (!line.hasComma)
                r = std::max(r - 1, 0);
            // The line, its CR and the character after the CR (normally the LF).
            restStart += std::min(p + 1, rest.size());
            if (!column[size_t(r)].isEmpty())
                ++r;
        } else if (p == 0) {
            // The last line, without a line end. Every later pass would write the
            // same text into the same row again.
            const PastedLine line = normalisePastedLine(rest.toString());
            if (line.hasComma)
                column[size_t(r)] = line.text;
            break;
        }
        // p == 1: the remainder begins with a CR; the next pass takes it together
        // with the line after it.
    }
}

} // namespace kz
