#include "gui/fonts.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kazumiru"));
    QApplication::setApplicationVersion(QStringLiteral(KZ_VERSION));
    QApplication::setFont(kz::pGothicFont(9));

    // Qt's own dialogs (file dialog, input box) speak Japanese like the rest.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    kz::MainWindow window;
    if (!window.start())
        return 1;
    window.show();
    return app.exec();
}
