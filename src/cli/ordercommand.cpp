// kazumiru-cli order: a combination file with the numbers of each row and the
// rows in ascending order, as the window's ordering button leaves the sheet.
#include "cli/clicommand.h"
#include "sheet/combinationfile.h"
#include "sheet/ordering.h"

namespace kz {

namespace {

int runOrder(CliRun &run)
{
    const std::optional<QStringList> rows = run.readSheet(run.arguments[0]);
    if (!rows)
        return ExitRefused;
    run.write(combinationFileBytes(orderedSheetRows(*rows, run.game)));
    return ExitOk;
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
