#include "gui/appidentity.h"

#include <QGuiApplication>

namespace kz {

void setApplicationIdentity()
{
    // The window class is the application name; the program's file name
    // gives the instance part. Both being "kazumiru" lets a desktop match
    // the entry by either.
    QGuiApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setApplicationVersion(QStringLiteral(KZ_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

} // namespace kz
