// The answer to the semi-automatic generator's input box: any text the user
// may type, including the default one, junk and answers of every length.

#include "fuzzsupport.h"

using namespace kz;
using namespace kz::fuzz;

namespace {

// A number read the way the input reads its fields: blanks (spaces and
// tabs) skipped, an optional sign, then digits; a fraction after them does
// not change the whole number the combination holds.
int fieldNumber(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && (field[i] == QLatin1Char(' ') || field[i] == QLatin1Char('\t')))
        ++i;
    int sign = 1;
    if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
        sign = field[i++] == QLatin1Char('-') ? -1 : 1;
    int value = 0;
    for (; i < field.size() && field[i] >= QLatin1Char('0') && field[i] <= QLatin1Char('9'); ++i)
        value = value * 10 + (field[i].unicode() - '0');
    return sign * value;
}

bool allEmpty(const QStringList &rows)
{
    return std::all_of(rows.begin(), rows.end(), [](const QString &t) { return t.isEmpty(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool prefill = in.flag();
    const int eraseAnswer = in.flag() ? AnswerOk : AnswerCancel;
    const QString answer = in.restAsText();

    Session session(60);
    Form1 &form = session.form();
    FuzzPlatform &platform = session.platform;
    if (prefill)
        form.MSFlexGrid2.setTextMatrix(4, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    platform.boxPolicy = [eraseAnswer](const FakePlatform::Box &box) {
        return box.style == MsgOkCancelQuestion ? eraseAnswer : int(AnswerOk);
    };
    platform.inputAnswers << answer;

    form.MnuSemiatmk_Click();
    requireInvariants(session, "the semi-automatic generator");
    if (platform.inputs.isEmpty())
        return 0;

    const QStringList rows = sheetRowsOf(form);
    const Label &status = form.Label2;
    const bool refused = platform.boxTexts().contains(QStringLiteral("入力ミスです。"));
    if (answer.isEmpty() || answer.size() >= 16) {
        KZ_FUZZ_REQUIRE(!status.visible && !refused && allEmpty(rows), shown(answer));
    } else if (status.caption == QStringLiteral("Try again !")) {
        KZ_FUZZ_REQUIRE(status.visible && status.toolTip.isEmpty() && refused && allEmpty(rows),
                        shown(answer));
    } else {
        KZ_FUZZ_REQUIRE(status.visible && status.caption == QStringLiteral("ﾃﾞｰﾀ作成終了") &&
                                status.toolTip == QStringLiteral("当選回数を確認しましょう"),
                        shown(status.caption) + QStringLiteral(" after ") + shown(answer));
        KZ_FUZZ_REQUIRE(!refused, shown(answer));
        // Ten different combinations, each holding the first fixed number.
        const QString first = numberText(fieldNumber(QStringView(answer).left(2)));
        for (int k = 0; k < 10; ++k) {
            KZ_FUZZ_REQUIRE(rows[k].size() == 17 && rows[k].contains(first),
                            shown(rows[k]) + QStringLiteral(" after ") + shown(answer));
            for (int j = 0; j < k; ++j)
                KZ_FUZZ_REQUIRE(rows[j] != rows[k], shown(rows[k]));
        }
    }
    return 0;
}
