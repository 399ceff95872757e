#include "cli/clisession.h"

#include "cli/clicommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

QByteArray CliSession::sheetBytes()
{
    // An empty sheet saves nothing; its file would be ten empty lines.
    if (!form.sheethasdata())
        return QByteArray("\r\n").repeated(10);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("sheet.txt"));
    platform.savePaths << path;
    form.MnuDsave_Click();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace kz
