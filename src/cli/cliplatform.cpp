#include "cli/cliplatform.h"

namespace kz {

int CliPlatform::messageBox(const QString &text, int style)
{
    const int buttons = style & 7;
    if (buttons != 0 && !questionAnswers.isEmpty())
        return questionAnswers.takeFirst();
    if (buttons == 0)
        messages << text;
    // A question nobody answered is cancelled: the tool never destroys data on a guess.
    return buttons == 0 ? AnswerOk : AnswerCancel;
}

QString CliPlatform::inputBox(const QString &, const QString &, const QString &defaultText)
{
    return inputAnswers.isEmpty() ? defaultText : inputAnswers.takeFirst();
}

std::optional<QString> CliPlatform::openFileName(const FileDialogSpec &)
{
    if (openPaths.isEmpty())
        return std::nullopt;
    return openPaths.takeFirst();
}

std::optional<QString> CliPlatform::saveFileName(const FileDialogSpec &)
{
    if (savePaths.isEmpty())
        return std::nullopt;
    return savePaths.takeFirst();
}

StartResult CliPlatform::startProgram(const QString &, const QStringList &)
{
    return {false, QString()};
}

StartResult CliPlatform::openDocument(const QString &)
{
    return {false, QString()};
}

} // namespace kz
