// Text from the clipboard: pasted into the sheet (compared, for texts of a
// few thousand characters, with the paste as it is described, step by step)
// and into the memo, and the memo's copy and delete.

#include "fuzzsupport.h"

using namespace kz;
using namespace kz::fuzz;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The first number of a pasted line in two-character form and any leading
// label cut off; empty when the line holds no comma (nothing to write).
std::optional<QString> normalised(QString s)
{
    const qsizetype c = s.indexOf(QLatin1Char(',')) + 1; // 1-based, 0: none
    if (c == 0)
        return std::nullopt;
    if (c >= 3)
        return s.mid(c - 3);
    if (c == 2)
        return QLatin1Char(' ') + s;
    s.remove(0, 1);
    if (s.indexOf(QLatin1Char(',')) == 1)
        s.prepend(QLatin1Char(' '));
    return s;
}

// The clipboard's text as the commands read it: a line feed with no CR before
// it becomes CR LF.
QString asRead(const QString &clipboard)
{
    QString t;
    for (qsizetype i = 0; i < clipboard.size(); ++i) {
        if (clipboard[i] == QLatin1Char('\n') && (i == 0 || clipboard[i - 1] != QLatin1Char('\r')))
            t += QLatin1Char('\r');
        t += clipboard[i];
    }
    return t;
}

// The paste into the sheet, pass by pass as described. rows[0] is the header
// row, rows[1..10] the sheet rows; r the current row.
QStringList describedPaste(QStringList rows, int r, const QString &clipboard)
{
    QString t = asRead(clipboard);
    if (t.startsWith(kCrLf))
        t.remove(0, 2);
    const qsizetype l1 = t.size();
    // After two line breaks became one, position i is treated again, both steps.
    for (qsizetype i = 1; i <= l1; ++i) {
        for (;;) {
            if (i == 1 && t.startsWith(kCrLf))
                t.remove(0, 2);
            if (!QStringView(t).mid(i - 1).startsWith(kCrLf) ||
                !QStringView(t).mid(i + 1).startsWith(kCrLf))
                break;
            t.remove(i, 2);
        }
    }
    if (t.startsWith(QLatin1Char(',')))
        t.remove(0, 1);

    const qsizetype l = t.size();
    QString rest = t;
    for (qsizetype k = 1; k <= l; ++k) {
        const qsizetype found = k - 1 <= rest.size() ? rest.indexOf(QLatin1Char('\r'), k - 1) : -1;
        const qsizetype p = found + 1;
        if (r <= 10 && p >= 2) {
            rows[r] = rest.left(p - 1);
            if (const auto line = normalised(rows[r]))
                rows[r] = *line;
            else
                --r;
            rest.remove(0, p + 1);
            if (!rows[r].isEmpty())
                ++r;
        } else if (r <= 10 && p == 0) {
            if (const auto line = normalised(rest))
                rows[r] = *line;
            // Every later pass would write the same text again.
            break;
        }
        if (r == 11)
            break;
    }
    return rows;
}

QStringList allRows(const Form1 &form)
{
    QStringList rows;
    for (int k = 0; k <= 10; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const int current = 1 + in.below(10);
    const int filled = in.byte() | (in.byte() << 8);
    const int memoStart = in.below(64);
    const int memoLength = in.below(64);
    const int kb = in.below(16) == 0 ? in.below(101) : 0;
    const bool inflated = kb > 0;
    QString text = in.restAsText();
    if (inflated)
        text = QString::fromUtf8(inflate(text.toUtf8(), kb));

    Session session;
    Form1 &form = session.form();
    FuzzPlatform &platform = session.platform;
    for (int k = 1; k <= 10; ++k) {
        if (filled & (1 << (k - 1)))
            form.MSFlexGrid2.setTextMatrix(k, 1, QStringLiteral(" 1, 2, 3, 4, 5,%1").arg(k + 10));
    }
    form.MSFlexGrid2.setRow(current);
    form.MSFlexGrid2.setCol(1);
    const QStringList before = allRows(form);

    platform.clipboard = text;
    form.mnupaste1_Click();
    requireInvariants(session, "pasting into the sheet");
    if (platform.clipboardReads > 0 && text.size() <= 4000) {
        const QStringList expected = describedPaste(before, current, text);
        KZ_FUZZ_REQUIRE(allRows(form) == expected,
                        shown(allRows(form)) + QStringLiteral(", expected ") + shown(expected) +
                                QStringLiteral(" from ") + shown(text));
    }

    // The rows selected downwards from the current one are emptied.
    const int last = current + (filled >> 12) % (11 - current);
    form.MSFlexGrid2.setRow(current);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRowSel(last);
    const QStringList pasted = allRows(form);
    form.mnudelete1_Click();
    requireInvariants(session, "deleting rows");
    if (allRows(form) != pasted) {
        for (int k = 1; k <= 10; ++k) {
            const QString expected = k >= current && k <= last ? QString() : pasted[k];
            KZ_FUZZ_REQUIRE(form.MSFlexGrid2.textMatrix(k, 1) == expected, QString::number(k));
        }
    }

    // The memo: the clipboard text goes in front, with a line break.
    const QString memo = form.Text1.text;
    const int readsBefore = platform.clipboardReads;
    form.mnupaste2_Click();
    requireInvariants(session, "pasting into the memo");
    if (platform.clipboardReads > readsBefore)
        KZ_FUZZ_REQUIRE(form.Text1.text == asRead(text) + kCrLf + memo, shown(form.Text1.text));

    const QString full = form.Text1.text;
    form.Text1.selStart = int(std::min<qsizetype>(memoStart, full.size()));
    form.Text1.selLength = int(std::min<qsizetype>(memoLength, full.size() - form.Text1.selStart));
    const QString selected = form.Text1.selectedText();
    platform.clipboard = QStringLiteral("unchanged");
    form.mnucopy2_Click();
    requireInvariants(session, "copying from the memo");
    KZ_FUZZ_REQUIRE(platform.clipboard == QStringLiteral("unchanged") ||
                            platform.clipboard == selected,
                    shown(platform.clipboard));

    form.mnudelete2_Click();
    requireInvariants(session, "deleting from the memo");
    if (form.Text1.text != full) {
        QString expected = full;
        expected.remove(full.indexOf(selected), selected.size());
        KZ_FUZZ_REQUIRE(!selected.isEmpty() && form.Text1.text == expected, shown(form.Text1.text));
    }
    return 0;
}
