// kazumiru-cli validate: the window's input check of a combination file.
#include "cli/clicommand.h"
#include "cli/clisession.h"

namespace kz {

namespace {

int runValidate(CliRun &run)
{
    CliSession s(run);
    if (!s.load(run.arguments[0]))
        return s.finish();
    s.form.sheetcheck();
    return s.finish();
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
