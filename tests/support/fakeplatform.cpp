#include "fakeplatform.h"

namespace kz {

QStringList FakePlatform::boxTexts() const
{
    QStringList texts;
    for (const Box &box : boxes)
        texts << box.text;
    return texts;
}

void FakePlatform::clearRecords()
{
    boxes.clear();
    inputs.clear();
    openDialogs.clear();
    saveDialogs.clear();
    starts.clear();
    popups.clear();
    dialogsShown = 0;
    busyCalls = 0;
}

int FakePlatform::messageBox(const QString &text, int style)
{
    const Box box{text, style};
    boxes << box;
    if (!boxAnswers.isEmpty())
        return boxAnswers.takeFirst();
    if (boxPolicy)
        return boxPolicy(box);
    const int buttons = style & 7;
    return (buttons == 0) ? AnswerOk : AnswerCancel;
}

QString FakePlatform::inputBox(const QString &prompt, const QString &title,
                               const QString &defaultText)
{
    inputs << InputCall{prompt, title, defaultText};
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

std::optional<QString> FakePlatform::openFileName(const FileDialogSpec &spec)
{
    openDialogs << spec;
    return openAnswers.isEmpty() ? std::nullopt : openAnswers.takeFirst();
}

std::optional<QString> FakePlatform::saveFileName(const FileDialogSpec &spec)
{
    saveDialogs << spec;
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.takeFirst();
}

StartResult FakePlatform::startProgram(const QString &program, const QStringList &arguments)
{
    starts << StartCall{program, arguments};
    return nextStart;
}

StartResult FakePlatform::openDocument(const QString &pathOrUrl)
{
    starts << StartCall{QString(), {pathOrUrl}};
    return nextStart;
}

int FakePlatform::popupMenu(Popup menu)
{
    popups << menu;
    return popupAnswers.isEmpty() ? -1 : popupAnswers.takeFirst();
}

void FakePlatform::showSettingsDialog(Dialog &dialog)
{
    ++dialogsShown;
    if (dialogScript)
        dialogScript(dialog);
}

void FakePlatform::setBusy(bool busy)
{
    ++busyCalls;
    busyDepth += busy ? 1 : -1;
}

} // namespace kz
