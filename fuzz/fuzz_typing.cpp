// Typing into the sheet and clicking the mouse input board: any sequence of
// keys (digits, commas, backspace, letters, control and wide characters),
// cell moves, row choices and board clicks, followed by what reads the rows:
// the validation, the ordering, the check and the mark sheet.

#include "fuzzsupport.h"

using namespace kz;
using namespace kz::fuzz;

namespace {

const char16_t kKeys[] = {u'0', u'1', u'2', u'3',  u'4',  u'5',  u'6', u'7',  u'8', u'9', u',',
                          u' ', 8,    u'a', u'\r', u'\n', u'\t', 0,    u'１', u'ｱ', u'=', 0x3000};

QString boardText(int r, int c)
{
    const int n = 10 * c + r + 1;
    if (n <= 43)
        return numberText(n);
    if (c == 4 && r == 7)
        return QStringLiteral("BS");
    if (c == 4 && r == 8)
        return QStringLiteral("LC");
    if (c == 4 && r == 9)
        return QStringLiteral("AC");
    return QString();
}

// What the rows should hold, kept beside the model while the commands that
// change them can be told apart by what they did.
struct Expected
{
    QStringList rows = QStringList(11, QString());
    bool typing = true; // false once typing shows it is not there
};

void compare(Form1 &form, const Expected &expected, const char *after)
{
    for (int k = 1; k <= 10; ++k)
        KZ_FUZZ_REQUIRE(
                form.MSFlexGrid2.textMatrix(k, 1) == expected.rows[k],
                QStringLiteral("%1: row %2 holds %3, expected %4")
                        .arg(QString::fromLatin1(after))
                        .arg(k)
                        .arg(shown(form.MSFlexGrid2.textMatrix(k, 1)), shown(expected.rows[k])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    Session session(40);
    Form1 &form = session.form();
    FuzzPlatform &platform = session.platform;
    int boxAnswer = AnswerYes;
    platform.boxPolicy = [&boxAnswer](const FakePlatform::Box &) { return boxAnswer; };
    form.MSFlexGrid2.setRow(1);
    form.MSFlexGrid2.setCol(1);
    Expected expected;

    for (int step = 0; step < 400 && !in.atEnd(); ++step) {
        const int op = in.below(8);
        const int value = in.byte();
        if (op == 7 && value == 0)
            break;
        switch (op) {
        case 0:
            form.MSFlexGrid2.setRow(1 + value % 10);
            form.MSFlexGrid2.setCol(1);
            break;
        case 1:
        case 2:
        case 3: {
            const QChar key =
                    op == 3 ? QChar(char16_t(value)) : QChar(kKeys[value % std::size(kKeys)]);
            const int row = form.MSFlexGrid2.row();
            const quint64 revision = form.MSFlexGrid2.revision();
            form.MSFlexGrid2_KeyPress(key);
            QString &t = expected.rows[row];
            const bool changes = key.unicode() != 8 || !t.isEmpty();
            if (changes && form.MSFlexGrid2.revision() == revision)
                expected.typing = false;
            if (key.unicode() == 8)
                t.chop(1);
            else
                t += key;
            break;
        }
        case 4: {
            boxAnswer = value % 3 == 0 ? AnswerYes : value % 3 == 1 ? AnswerNo : AnswerCancel;
            const bool hadData = form.sheethasdata();
            platform.clearRecords();
            form.MnuHdmake_Click();
            if (hadData && !platform.boxes.isEmpty() && boxAnswer == AnswerYes)
                expected.rows = QStringList(11, QString());
            break;
        }
        case 5:
            if (form.Frame1Visible) {
                form.Option1.select(value % 10);
                form.Option1_Click(value % 10);
                KZ_FUZZ_REQUIRE(form.MSFlexGrid2.row() == 1 + value % 10 &&
                                        form.MSFlexGrid2.col() == 1,
                                QString());
            }
            break;
        case 6:
            if (form.MSFlexGrid3.visible()) {
                const int r = value % 10, c = (value / 10) % 5;
                form.MSFlexGrid3.setRow(r);
                form.MSFlexGrid3.setCol(c);
                form.MSFlexGrid3_Click();
                const int target = form.Option1.selected() + 1;
                const QString cell = boardText(r, c);
                if (target > 0 && !cell.isEmpty()) {
                    QString &t = expected.rows[target];
                    if (cell == QStringLiteral("BS"))
                        t.chop(1);
                    else if (cell == QStringLiteral("LC"))
                        t.clear();
                    else if (cell == QStringLiteral("AC"))
                        expected.rows = QStringList(11, QString());
                    else
                        t = t.isEmpty() ? cell : t + QLatin1Char(',') + cell;
                }
            }
            break;
        default:
            platform.popupAnswers << (value % 4) - 1;
            form.MSFlexGrid2_MouseDown(1 + value % 2);
            // The pop-up items change the rows in ways the paste target checks.
            for (int k = 1; k <= 10; ++k)
                expected.rows[k] = form.MSFlexGrid2.textMatrix(k, 1);
            break;
        }
        requireInvariants(session, "an event of the sheet or the board");
        if (expected.typing)
            compare(form, expected, "typing and board clicks");
        else
            for (int k = 1; k <= 10; ++k)
                expected.rows[k] = form.MSFlexGrid2.textMatrix(k, 1);
    }

    form.sheetcheck();
    requireInvariants(session, "the validation");
    form.Command1_Click();
    requireInvariants(session, "the ordering");
    form.MnuYdatachk_Click();
    requireInvariants(session, "the check");
    form.MnuMs1b1_Click();
    requireInvariants(session, "the mark sheet");
    return 0;
}
