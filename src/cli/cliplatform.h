#pragma once

#include "base/platform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

// The Platform of the command-line tool: the command's options answer the
// program's questions and input boxes, file dialogs return the paths given,
// and every message the window would show in a box goes to standard error.
class CliPlatform : public Platform
{
public:
    QList<int> questionAnswers;  // answers to boxes with a Cancel button, in order
    QList<QString> inputAnswers; // answers to input boxes, in order
    QList<QString> openPaths;    // what the open dialog returns, in order
    QList<QString> savePaths;    // what the save dialog returns, in order
    QString clipboard;

    // Messages shown (boxes without a Cancel button): the tool's refusals.
    QStringList messages;

    int messageBox(const QString &text, int style) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    std::optional<QString> openFileName(const FileDialogSpec &spec) override;
    std::optional<QString> saveFileName(const FileDialogSpec &spec) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    StartResult startProgram(const QString &program, const QStringList &arguments) override;
    StartResult openDocument(const QString &pathOrUrl) override;
    int popupMenu(Popup) override { return -1; }
    void showSettingsDialog(Dialog &) override {}
    void setBusy(bool) override {}
};

} // namespace kz
