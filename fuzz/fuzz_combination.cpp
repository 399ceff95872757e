// The combination file and what is done with the rows it brings: loading any
// bytes into the sheet, the sheet's validation, the ordering of the numbers,
// the check, the mark sheet, copying, and saving them again, which must give
// back the same rows.

#include "base/textfile.h"
#include "fuzzsupport.h"
#include "sheet/combination.h"

#include <QDir>

#include <algorithm>

using namespace kz;
using namespace kz::fuzz;

namespace {

void setSheetRows(Form1 &form, const QStringList &rows)
{
    for (int k = 1; k <= 10; ++k)
        form.MSFlexGrid2.setTextMatrix(k, 1, k <= rows.size() ? rows[k - 1] : QString());
}

// Whether every filled row is a combination text of one and the same game
// other than 6 of 43: a file the open refuses, naming that game.
bool plainlyAnotherGames(const QStringList &rows)
{
    for (const Game *game : kGames) {
        if (*game == kGame6of43)
            continue;
        bool any = false;
        bool all = true;
        for (const QString &row : rows) {
            if (row.isEmpty())
                continue;
            any = true;
            all = all && isCombinationText(row, *game);
        }
        if (any && all)
            return true;
    }
    return false;
}

// The rows an open of a file of these lines leaves: the lines, or none for a
// file of another game.
QStringList openedRows(const QStringList &lines)
{
    return plainlyAnotherGames(lines) ? QStringList(10, QString()) : lines;
}

QStringList tenLines(const QByteArray &bytes)
{
    QStringList lines = splitLines(decodeFileText(bytes), 10);
    while (lines.size() < 10)
        lines << QString();
    return lines;
}

// The sheet's validation as the rows are described: 17 characters, five
// commas counted from the piece starts, pieces that read 1 to 43 and that do
// not occur again further on. The program's own test is stricter; whatever it
// passes must pass this one too.
bool passesTheDescribedTest(const QString &t)
{
    if (t.isEmpty())
        return true;
    if (t.size() != 17)
        return false;
    int commas = 0;
    for (int p = 1; p <= 16; p += 3)
        commas += t.indexOf(QLatin1Char(','), p - 1) >= 0 ? 1 : 0;
    if (commas != 5)
        return false;
    for (int n = 1; n <= 6; ++n) {
        const QStringView pc = piece(t, n);
        const int v = leadingNumber(pc);
        if (v < 1 || v > 43)
            return false;
        if (n <= 5 && QStringView(t).mid(3 * n).contains(pc))
            return false;
    }
    return true;
}

// The ordering of one row: the six pieces (a piece holding a comma counts as
// empty, half a character is left out) in ascending order of their leading numbers, equal ones
// keeping their order, joined again with a comma after each of pieces 1 to 5 that stays.
QString orderedRow(const QString &t)
{
    if (t.isEmpty())
        return t;
    QList<QString> pieces;
    for (int n = 1; n <= 6; ++n) {
        QString pc = piece(t, n).toString();
        // Half of a character the piece's edge cuts in two is left out.
        for (qsizetype i = 0; i < pc.size(); ++i) {
            const bool paired =
                    pc[i].isHighSurrogate() && i + 1 < pc.size() && pc[i + 1].isLowSurrogate();
            if (paired)
                ++i;
            else if (pc[i].isSurrogate())
                pc.remove(i--, 1);
        }
        pieces << (pc.contains(QLatin1Char(',')) ? QString() : pc);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const QString &a, const QString &b) {
        return leadingNumber(a) < leadingNumber(b);
    });
    QString out;
    for (int n = 0; n < 6; ++n) {
        if (pieces[n].isEmpty() || pieces[n] == QStringLiteral("\r"))
            continue;
        out += pieces[n];
        if (n < 5)
            out += QLatin1Char(',');
    }
    return out;
}

QStringList orderedSheet(const QStringList &rows)
{
    QStringList out;
    for (const QString &t : rows)
        out << orderedRow(t);
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return QStringView(a).compare(QStringView(b)) < 0;
    });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool prefill = in.flag();
    const int eraseAnswer = in.flag() ? AnswerOk : AnswerCancel;
    const int kind = in.below(8); // 0: a folder where the file should be, 1: no file
    const int markRow = in.below(10);
    const int kb = in.below(8) == 0 ? in.below(101) : 0;
    const QByteArray bytes = inflate(in.rest(), kb);

    const QString folder = workspaceFile(QStringLiteral("data"));
    const QString path = QDir(folder).filePath(QStringLiteral("rows.txt"));
    removePath(path);
    if (kind == 0)
        QDir().mkpath(path);
    else if (kind != 1)
        putFile(path, bytes);

    Session session(60);
    Form1 &form = session.form();
    FuzzPlatform &platform = session.platform;
    form.datadir = folder;
    const QStringList before = {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QString(),
                                QStringLiteral("x")};
    if (prefill)
        setSheetRows(form, before);
    platform.boxPolicy = [eraseAnswer](const FakePlatform::Box &box) {
        return box.style == MsgOkCancelQuestion ? eraseAnswer : int(AnswerOk);
    };
    platform.openAnswers << path;

    form.MnuDopen_Click();
    requireInvariants(session, "opening a file");
    if (!platform.openDialogs.isEmpty() && kind > 1) {
        KZ_FUZZ_REQUIRE(sheetRowsOf(form) == openedRows(tenLines(bytes)),
                        shown(sheetRowsOf(form)) + QStringLiteral(" from ") +
                                shown(tenLines(bytes)));
    } else if (!platform.openDialogs.isEmpty()) {
        // No file of that name, or a folder in its place: the user is told
        // which, and the sheet stays as the erase question left it, empty.
        const QString told = kind == 0 ? QStringLiteral("ファイルではなくフォルダーです。\n(") +
                                                 path + QLatin1Char(')')
                                       : QStringLiteral("rows.txt は存在しないﾌｧｲﾙです。");
        KZ_FUZZ_REQUIRE(platform.boxTexts().contains(told), shown(platform.boxTexts()));
        KZ_FUZZ_REQUIRE(sheetRowsOf(form) == QStringList(10, QString()), shown(sheetRowsOf(form)));
    } else {
        // The user kept the sheet at the erase question.
        KZ_FUZZ_REQUIRE(prefill && eraseAnswer == AnswerCancel, QString());
        KZ_FUZZ_REQUIRE(sheetRowsOf(form).mid(0, 3) == before, QString());
        // Load the rows by hand, so that what follows works on them all the same.
        if (kind > 1)
            setSheetRows(form, tenLines(bytes));
    }

    const QStringList loaded = sheetRowsOf(form);
    platform.clearRecords();
    const int faulty = form.sheetcheck();
    requireInvariants(session, "the validation");
    int firstFaulty = 0;
    for (int k = 1; k <= 10 && firstFaulty == 0; ++k) {
        const QString &t = loaded[k - 1];
        if (!t.isEmpty() && !isCombinationText(t, kGame6of43))
            firstFaulty = k;
        KZ_FUZZ_REQUIRE(!isCombinationText(t, kGame6of43) || passesTheDescribedTest(t), shown(t));
    }
    KZ_FUZZ_REQUIRE(faulty == firstFaulty, QString::number(faulty));
    KZ_FUZZ_REQUIRE(platform.boxes.size() == (faulty ? 1 : 0), QString());

    platform.clearRecords();
    form.Command1_Click();
    requireInvariants(session, "the ordering");
    if (platform.busyCalls > 0) {
        const QStringList expected = orderedSheet(loaded);
        KZ_FUZZ_REQUIRE(sheetRowsOf(form) == expected,
                        shown(sheetRowsOf(form)) + QStringLiteral(", expected ") + shown(expected));
    }

    form.MSFlexGrid2.setRow(1 + markRow);
    form.MSFlexGrid2.setCol(1);
    form.MnuYdatachk_Click();
    requireInvariants(session, "the check");

    form.MnuMs1b1_Click();
    requireInvariants(session, "opening the mark sheet");
    if (form.Frame2Visible) {
        form.Option2.select(markRow);
        form.Option2_Click(markRow);
        requireInvariants(session, "choosing a row of the mark sheet");
        const QString t = form.MSFlexGrid2.textMatrix(markRow + 1, 1);
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 10 && 10 * c + r + 1 <= 43; ++r) {
                const bool marked = form.MSFlexGrid4.textMatrix(r, c) == QStringLiteral("■");
                KZ_FUZZ_REQUIRE(marked == t.contains(numberText(10 * c + r + 1)),
                                QStringLiteral("cell %1, %2 for %3").arg(r).arg(c).arg(shown(t)));
            }
        }
    }

    form.MSFlexGrid2.setRow(1);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRowSel(10);
    form.mnucopy1_Click();
    requireInvariants(session, "copying the rows");

    // Saved and opened again, the rows come back unchanged.
    const QStringList kept = sheetRowsOf(form);
    const QString copy = QDir(folder).filePath(QStringLiteral("saved.txt"));
    removePath(copy);
    platform.clearRecords();
    platform.saveAnswers << copy;
    form.MnuDsave_Click();
    requireInvariants(session, "saving the rows");
    KZ_FUZZ_REQUIRE(sheetRowsOf(form) == kept, QString());
    if (!platform.saveDialogs.isEmpty()) {
        const TextLines saved = readTextLines(copy);
        KZ_FUZZ_REQUIRE(saved.ok(), errorText(saved.error));
        KZ_FUZZ_REQUIRE(saved.lines == kept,
                        shown(saved.lines) + QStringLiteral(" saved from ") + shown(kept));
        platform.openAnswers << copy;
        form.MnuDopen_Click();
        requireInvariants(session, "opening the saved file");
        // Kept at the erase question, or read again.
        KZ_FUZZ_REQUIRE(sheetRowsOf(form) ==
                                (platform.openDialogs.isEmpty() ? kept : openedRows(kept)),
                        shown(sheetRowsOf(form)));
    }
    return 0;
}
