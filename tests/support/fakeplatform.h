#pragma once

#include "base/platform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kz {

// A Platform that answers from queues and records every call, so a test reads
// like the behaviour it checks: "asks 「ﾃﾞｰﾀを消去しますか？」 with style 33,
// answer Cancel, sheet unchanged". A box with no queued answer gets its default
// (OK for OK-only boxes, Cancel otherwise) and is still recorded.
class FakePlatform : public Platform
{
public:
    struct Box
    {
        QString text;
        int style = 0;
    };
    struct InputCall
    {
        QString prompt, title, defaultText;
    };
    struct StartCall
    {
        QString program; // empty for openDocument
        QStringList arguments;
    };

    // ---- scripted answers ----
    QList<int> boxAnswers;
    QList<QString> inputAnswers;
    QList<std::optional<QString>> openAnswers;
    QList<std::optional<QString>> saveAnswers;
    QList<int> popupAnswers;
    // When set, decides every message box that has no queued answer.
    std::function<int(const Box &)> boxPolicy;
    // When set, runs for each settings dialog shown (the test plays the user).
    std::function<void(Dialog &)> dialogScript;
    StartResult nextStart; // what every start reports
    QString clipboard;
    quint64 clock = 12345;

    // ---- what happened ----
    QList<Box> boxes;
    QList<InputCall> inputs;
    QList<FileDialogSpec> openDialogs;
    QList<FileDialogSpec> saveDialogs;
    QList<StartCall> starts;
    QList<Popup> popups;
    int dialogsShown = 0;
    int busyDepth = 0; // > 0 while the busy pointer is on
    int busyCalls = 0;

    QStringList boxTexts() const;
    void clearRecords();

    int messageBox(const QString &text, int style) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    std::optional<QString> openFileName(const FileDialogSpec &spec) override;
    std::optional<QString> saveFileName(const FileDialogSpec &spec) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    StartResult startProgram(const QString &program, const QStringList &arguments) override;
    StartResult openDocument(const QString &pathOrUrl) override;
    int popupMenu(Popup menu) override;
    void showSettingsDialog(Dialog &dialog) override;
    void setBusy(bool busy) override;
    quint64 clockSeed() override { return clock++; }
};

} // namespace kz
