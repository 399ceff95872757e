// kazumiru-cli order: a combination file with the numbers of each row and the
// rows in ascending order, as the window's ordering button leaves the sheet.
#include "cli/clicommand.h"
#include "cli/clisession.h"

namespace kz {

namespace {

int runOrder(CliRun &run)
{
    CliSession s(run);
    if (!s.load(run.arguments[0]))
        return s.finish();
    s.form.Command1_Click();
    run.write(s.sheetBytes());
    return s.finish();
}

} // namespace

CliCommand orderCommand()
{
    return {QStringLiteral("order"),
            {QStringLiteral("FILE")},
            QString(),
            QStringLiteral("各組合せを昇順に整列"),
            QStringLiteral("使い方: kazumiru-cli order FILE\n"
                           "各組合せの数字を昇順に整列し、行を並べ替えて出力します。\n"),
            {},
            runOrder};
}

} // namespace kz
