#include "cli/clisession.h"

#include "cli/clicommand.h"

#include "sheet/combinationfile.h"

#include <QFileInfo>

namespace kz {

CliSession::CliSession(CliRun &run)
    : run(run)
    , form(platform)
{
    form.startdir = run.dir;
    form.sheetlayout();
    form.hidepanels();
}

int CliSession::finish(int code)
{
    for (const QString &message : platform.messages)
        run.tell(message);
    return platform.messages.isEmpty() ? code : ExitRefused;
}

bool CliSession::load(const QString &file)
{
    platform.openPaths << QFileInfo(file).absoluteFilePath();
    form.MnuDopen_Click();
    return platform.messages.isEmpty();
}

QByteArray CliSession::sheetBytes() const
{
    QStringList rows;
    for (int k = 1; k <= kCombinationFileRows; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    return combinationFileBytes(rows);
}

} // namespace kz
