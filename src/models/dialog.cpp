// The settings dialog's model and its events, and the menu command that opens it.
#include "models/dialog.h"

#include "settings/folderlist.h"

#include "base/errortext.h"
#include "base/manual.h"
#include "base/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>

namespace kz {

Dialog::Dialog(Platform &platform, const QString &startdir, const QString &browser)
    : m_platform(platform)
    , m_startdir(startdir)
    , m_browser(browser)
{}

QString Dialog::iniPath() const
{
    return QDir(mydir).filePath(environmentFileName());
}

QString Dialog::driveOf(const QString &path) const
{
    QString best;
    for (const QString &root : Drive1.list) {
        if (root.size() > best.size() && isUnder(path, root))
            best = root;
    }
    return best;
}

void Dialog::Show()
{
    if (!loaded)
        Form_Load();
    visible = true;
    m_platform.showSettingsDialog(*this);
}

void Dialog::Form_Load()
{
    loaded = true;
    CancelButtonCancel = true;
    mydir = m_startdir;
    Option1.clear();
    Drive1.list = mountedDrives();
    Dir1.path = cleanFolder(mydir);
    Drive1.drive = driveOf(Dir1.path);
    m_driveFolders.clear();
    if (!Drive1.drive.isEmpty())
        m_driveFolders.insert(Drive1.drive, Dir1.path);

    // The boxes are filled only from a file read to its end.
    const SettingsRead read = readEnvironmentFile(iniPath());
    if (!read.ok()) {
        m_platform.messageBox(fileErrorText(read.error, iniPath()), MsgOkOnly);
        return;
    }
    Text1 = read.settings.editor;
    Text2 = read.settings.dataDir;
    Text3 = read.settings.calcSoft;
    Text4 = read.settings.browser;
}

void Dialog::Drive1_Change(const QString &drive)
{
    QString folder = m_driveFolders.value(drive);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = drive;
    if (!QFileInfo(folder).isDir()) {
        // The volume has gone since the list was made; the list stays where it was.
        m_platform.messageBox(errorText(OsError::PathNotFound, QDir::toNativeSeparators(drive)),
                              MsgOkOnly);
        return;
    }
    Drive1.drive = drive;
    Dir1_Change(folder);
}

void Dialog::Dir1_Change(const QString &path)
{
    const QString folder = cleanFolder(path);
    if (!QFileInfo(folder).isDir()) {
        // The folder has gone since the list was drawn.
        m_platform.messageBox(errorText(OsError::PathNotFound, QDir::toNativeSeparators(folder)),
                              MsgOkOnly);
        return;
    }
    Dir1.path = folder;
    const QString drive = driveOf(folder);
    if (!drive.isEmpty()) {
        Drive1.drive = drive;
        m_driveFolders.insert(drive, folder);
    }
    const QString text = QDir::toNativeSeparators(folder);
    switch (Option1.selected()) {
    case 0:
        Text1 = text;
        break;
    case 1:
        Text2 = text;
        break;
    case 2:
        Text3 = text;
        break;
    case 3:
        Text4 = text;
        break;
    default:
        break;
    }
}

void Dialog::OKButton_Click()
{
    // A missing file is reported, then written anew.
    if (!QFileInfo::exists(iniPath()))
        m_platform.messageBox(fileErrorText(OsError::FileNotFound, iniPath()), MsgOkOnly);
    // Written whole or not at all: the old file stays until the new one is complete.
    const OsError error = writeEnvironmentFile(iniPath(), Settings{Text1, Text2, Text3, Text4});
    if (error != OsError::None) {
        m_platform.messageBox(fileErrorText(error, iniPath()), MsgOkOnly);
        visible = false;
        return;
    }
    unload();
}

void Dialog::CancelButton_Click()
{
    unload();
}

void Dialog::Form_QueryUnload()
{
    unload();
}

void Dialog::unload()
{
    CancelButtonCancel = false;
    visible = false;
    loaded = false;
}

void Dialog::Label11_Click()
{
    // The browser read at start-up, not the text of Text4.
    const QString address = homepageAddress();
    Platform &platform = m_platform;
    const StartResult started = m_browser.isEmpty() ? platform.openDocument(address)
                                                    : platform.startProgram(m_browser, {address});
    if (!started.ok)
        platform.messageBox(started.errorText, MsgOkOnly);
}

QStringList Dialog::mountedDrives()
{
    const QString systemRoot = QDir::cleanPath(QDir::rootPath());
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        // Single files bound into place (as in containers) are no drives.
        if (root != systemRoot && QFileInfo(root).isDir() && !roots.contains(root))
            roots << root;
    }
    std::sort(roots.begin(), roots.end());
    roots.prepend(systemRoot);
    return roots;
}

QString Dialog::homepageAddress()
{
    return homepageFor(QCoreApplication::applicationDirPath());
}

QString Dialog::homepageCaption()
{
    const QString address = homepageAddress();
    const QUrl url(address);
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    return schemeEnd < 0 ? address : address.mid(schemeEnd + 3);
}

} // namespace kz
