// The --window option the counting commands share.
#include "cli/clicommand.h"

namespace kz {

namespace {

const QString kWindow = QStringLiteral("window");

} // namespace

QCommandLineOption windowOption()
{
    return QCommandLineOption(kWindow, QString(), QStringLiteral("all|20|10"));
}

int windowIndex(const CliRun &run)
{
    if (!run.isSet(kWindow))
        return 0;
    const QStringList windows = {QStringLiteral("all"), QStringLiteral("20"), QStringLiteral("10")};
    return int(windows.indexOf(run.value(kWindow)));
}

QString windowUsageMessage()
{
    return QStringLiteral("--window は all, 20, 10 のどれかです。");
}

} // namespace kz
