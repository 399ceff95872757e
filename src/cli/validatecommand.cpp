// kazumiru-cli validate: the window's input check of a combination file.
#include "cli/clicommand.h"
#include "sheet/sheetcheck.h"

namespace kz {

namespace {

int runValidate(CliRun &run)
{
    const std::optional<QStringList> rows = run.readSheet(run.arguments[0]);
    if (!rows)
        return ExitRefused;
    if (const int faulty = firstFaultyRow(*rows, run.game))
        return run.refuse(faultyRowMessage(faulty));
    return ExitOk;
}

} // namespace

CliCommand validateCommand()
{
    return {QStringLiteral("validate"),
            {QStringLiteral("FILE")},
            QString(),
            QStringLiteral("組合せファイルの入力チェック"),
            QStringLiteral("使い方: kazumiru-cli validate FILE\n"
                           "FILE の組合せに入力ミスがあれば、最初の行のメッセージを出して 1 "
                           "で終わります。\n"),
            {},
            runValidate};
}

} // namespace kz
