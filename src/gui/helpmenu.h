#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kz {

class Platform;

// The Help menu's two items, over the Platform so that a test can answer them.

// "マニュアル": opens the manual found from the program's folder with the
// desktop's default application; without one, a box names where it looked.
void openManual(Platform &platform, const QString &programDir);

// The box shown when no manual was found.
QString manualMissingMessage(const QStringList &looked);

// A source the version box names, once, with its address (empty when it has
// none to link).
struct AboutSource
{
    QString name;
    QString address;
};

// Where the best known wheel sizes come from, each source once, as the README
// names them.
QList<AboutSource> wheelSizeSources();

// "バージョン情報": the version, the licence, where the best known wheel sizes
// come from and the project's page, as rich text whose addresses are links.
QString aboutHtml();

// Shows the version box over parent until it is closed; a link clicked in it
// opens through the platform, and a box says why when it cannot.
void showAboutBox(QWidget *parent, Platform &platform);

} // namespace kz
