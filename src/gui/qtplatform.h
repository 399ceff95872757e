#pragma once

#include "base/platform.h"

#include <QString>

#include <functional>

class QWidget;

namespace kz {

// The Platform of the desktop program: real Qt dialogs with Japanese buttons,
// the system clipboard, detached processes and the desktop's default handlers.
class QtPlatform : public Platform
{
public:
    // Before any modal box the window is redrawn from the model, so the user
    // sees the state the command has reached (e.g. "ﾃﾞｰﾀ作成中").
    std::function<void()> beforeModal;
    std::function<int(Popup)> showPopup;
    std::function<void(Dialog &)> showDialog;
    QWidget *parentWidget = nullptr;

    int messageBox(const QString &text, int style) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    std::optional<QString> openFileName(const FileDialogSpec &spec) override;
    std::optional<QString> saveFileName(const FileDialogSpec &spec) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    StartResult startProgram(const QString &program, const QStringList &arguments) override;
    StartResult openDocument(const QString &pathOrUrl) override;
    int popupMenu(Popup menu) override;
    void showSettingsDialog(Dialog &dialog) override;
    void setBusy(bool busy) override;

private:
    std::optional<QString> fileDialog(const FileDialogSpec &spec, bool save);
    QString m_lastDir; // where the file dialog was left, for the next use
};

// Message-box text as the window shows it: a lone CR breaks the line.
QString boxText(const QString &text);
// The same as rich text when it lists draw lines ("第12回= ..."), which then
// stand in the fixed-width font; empty when it lists none.
QString boxRichText(const QString &text);

} // namespace kz
