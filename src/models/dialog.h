#pragma once

// The model of the settings dialog (環境設定).

#include "base/controls.h"
#include "settings/environmentfile.h"
#include "settings/folderlist.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kz {

class Platform;

// The settings dialog's model: it edits the environment file and never the
// main window's settings, which are read only at start-up.
class Dialog
{
public:
    // The main window's platform, start-up directory and browser, which stay
    // as start-up set them while the dialog lives.
    Dialog(Platform &platform, const QString &startdir, const QString &browser);

    // ---- module data -------------------------------------------------------
    QString mydir; // the main window's start-up directory, copied at Load

    // ---- controls ----------------------------------------------------------
    QString Text1; // editor
    QString Text2; // data directory
    QString Text3; // spreadsheet program
    QString Text4; // browser
    // Which row the folder list fills; none at the start.
    OptionGroup Option1{4};
    struct DriveList
    {
        QStringList list; // the volumes' root paths
        QString drive;    // the volume of the folder list
    } Drive1;
    struct DirList
    {
        QString path; // the folder list's current folder
    } Dir1;
    // While set, Esc presses CancelButton.
    bool CancelButtonCancel = false;

    // Loaded from the first Show until OK, Cancel or the close box; a failed OK
    // hides the dialog but keeps it loaded, texts and all.
    bool loaded = false;
    bool visible = false;

    // ---- events ------------------------------------------------------------
    // Loads the dialog when it is not loaded yet, then shows it modally.
    void Show();
    void Form_Load();
    // The user chose a drive: the folder list moves to that drive's current folder.
    void Drive1_Change(const QString &drive);
    // The folder list moved to path (a folder opened by the user or a drive chosen).
    void Dir1_Change(const QString &path);
    void OKButton_Click();
    void CancelButton_Click();
    // The close box: unloads without writing.
    void Form_QueryUnload();
    // The homepage link.
    void Label11_Click();

    // ---- helpers -----------------------------------------------------------
    QString iniPath() const;
    // The volume of the drive list that holds path (the longest root that is a
    // prefix of it), or an empty text when none does.
    QString driveOf(const QString &path) const;

    // The mounted volumes, the root first.
    static QStringList mountedDrives();
    // The installed manual as a file address when it is there, else the
    // project's web page.
    static QString homepageAddress();
    // The address as the link shows it, without its scheme.
    static QString homepageCaption();

private:
    void unload();

    Platform &m_platform;
    const QString m_startdir;
    const QString m_browser;
    // The folder the list was last in on each drive, its "current folder".
    QHash<QString, QString> m_driveFolders;
};

} // namespace kz
