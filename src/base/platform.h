#pragma once

// The Platform interface: everything the commands ask of the outside world
// apart from files (boxes, file dialogs, the clipboard, other programs, the
// busy pointer, the clock).

#include "base/random.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace kz {

// Message-box styles, as the commands name them.
enum MsgStyle : int {
    MsgOkOnly = 0,
    MsgOkCancel = 1, // OK and Cancel, no icon
    MsgStop = 16,    // OK with the stop icon
    MsgOkCancelQuestion = 33,
    MsgYesNoCancelQuestion = 35,
    MsgExclamation = 48, // OK with the exclamation icon
};

// Message-box answers.
enum MsgAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7,
};

// What a file dialog is asked to show. Filters are in Qt's form, e.g. "ﾃｷｽﾄ (*.txt)".
struct FileDialogSpec
{
    QString initDir; // empty: wherever the dialog was left last time
    QStringList filters;
    int filterIndex = 0;   // 0-based index into filters
    QString defaultSuffix; // without the dot, appended to a name typed without one
    bool overwritePrompt = false;
    bool readOnlyChecked = false;
};

// Outcome of starting another program or opening a document.
struct StartResult
{
    bool ok = true;
    QString errorText; // the platform's text for the failure, empty when ok
};

// The pop-up menus; popupMenu answers the index of the chosen item or -1.
enum class Popup { Sheet, Memo, Results };

// The items of the pop-up menus, by the index popupMenu answers.
enum PopupItem : int {
    PopupCopy = 0, // the sheet's and the memo's menu
    PopupPaste = 1,
    PopupDelete = 2,
    PopupSave = 0, // the results' menu
    PopupPrint = 1,
    PopupSummary = 2,
    PopupCancel = 3,
};

class Dialog;

// Everything the program asks of the outside world apart from reading and
// writing files. The window answers with real dialogs, tests with a script.
class Platform
{
public:
    virtual ~Platform() = default;

    // Shows a box titled "Kazumiru"; returns 1 OK, 2 Cancel, 6 Yes, 7 No. A box
    // closed by its close button answers Cancel where it has one, else OK.
    virtual int messageBox(const QString &text, int style) = 0;
    // Returns the text typed, or an empty text for Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    // Return the full path chosen, or nothing when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogSpec &spec) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogSpec &spec) = 0;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Starts program with the arguments, detached, without a shell.
    virtual StartResult startProgram(const QString &program, const QStringList &arguments) = 0;
    // Opens a file or an address with the desktop's default application.
    virtual StartResult openDocument(const QString &pathOrUrl) = 0;

    // Shows a pop-up menu at the mouse position; returns the chosen item or -1.
    virtual int popupMenu(Popup menu) = 0;

    // Shows the settings dialog modally over the main window.
    virtual void showSettingsDialog(Dialog &dialog) = 0;

    virtual void setBusy(bool busy) = 0;
    // A value from a high-resolution clock, used to seed the random source.
    virtual quint64 clockSeed() { return kz::clockSeed(); }
};

// Turns the busy pointer on for one scope, and off again on every way out.
class BusyPointer
{
public:
    explicit BusyPointer(Platform &platform)
        : m_platform(platform)
    {
        m_platform.setBusy(true);
    }
    ~BusyPointer() { m_platform.setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Platform &m_platform;
};

} // namespace kz
