#include "base/filewrite.h"
#include "gui/appidentity.h"
#include "gui/datafolder.h"
#include "gui/fonts.h"
#include "gui/gamechoice.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A file-size limit makes a write fail instead of ending the program.
    kz::ignoreFileSizeSignal();
    kz::removeLeftBehindFilesOnSignal();
    QApplication app(argc, argv);
    kz::setApplicationIdentity();
    QApplication::setFont(kz::pGothicFont(9));

    // Qt's own dialogs (file dialog, input box) speak Japanese like the rest.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    // The game named on the command line, else the one chosen last.
    const kz::GameArguments game = kz::takeGameArgument(QApplication::arguments().mid(1));
    if (!game.error.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(game.error));
        QMessageBox::critical(nullptr, QStringLiteral("Kazumiru"), game.error);
        return 2;
    }
    const kz::Game *remembered = kz::rememberedGame();

    // The program works in its data folder, taken from the current directory.
    const kz::DataFolder folder =
            kz::chooseDataFolder(game.rest, QDir::currentPath(), kz::defaultDataFolder());
    if (folder.path.isEmpty() || !QDir::setCurrent(folder.path)) {
        const QString text = folder.error.isEmpty() ? QStringLiteral("データフォルダに移れません。")
                                                    : folder.error;
        fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("Kazumiru"), text);
        return folder.usage ? 2 : 1;
    }

    kz::MainWindow window;
    if (game.game)
        window.setGame(*game.game, true);
    else if (remembered)
        window.setGame(*remembered, true);
    if (!window.start())
        return 1;
    window.show();
    return app.exec();
}
