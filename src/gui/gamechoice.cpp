#include "gui/gamechoice.h"

#include <QCoreApplication>
#include <QSettings>

namespace kz {

namespace {

const QString kOption = QStringLiteral("--game");
const QString kKey = QStringLiteral("game");

QString idOf(const Game &game)
{
    return QString::fromUtf8(game.id.data(), qsizetype(game.id.size()));
}

const Game *gameNamed(const QString &name)
{
    const QByteArray id = name.toUtf8();
    return gameById(std::string_view(id.constData(), std::size_t(id.size())));
}

// The program's settings in the user's store go under its application name.
QString storeName()
{
    return QCoreApplication::applicationName();
}

} // namespace

GameArguments takeGameArgument(const QStringList &arguments)
{
    GameArguments out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name;
        if (arguments[i] == kOption) {
            if (i + 1 >= arguments.size()) {
                out.error = kOption + QStringLiteral(" に値を指定して下さい。");
                return out;
            }
            name = arguments[++i];
        } else if (arguments[i].startsWith(kOption + QLatin1Char('='))) {
            name = arguments[i].mid(kOption.size() + 1);
        } else {
            out.rest << arguments[i];
            continue;
        }
        out.game = gameNamed(name);
        if (!out.game) {
            QStringList names;
            for (const Game *game : kGames)
                names << idOf(*game);
            out.error = QStringLiteral("不明なゲームです: ") + name + QStringLiteral(" (") +
                        names.join(QStringLiteral(", ")) +
                        QStringLiteral(" のどれかを指定して下さい。)");
            return out;
        }
    }
    return out;
}

QString gameCaption(const Game &game)
{
    return QString::fromStdString(gameCaptionText(game));
}

QString windowTitleFor(const Game &game, bool chosen)
{
    if (!chosen && game == kGame6of43)
        return QStringLiteral("Kazumiru");
    return QStringLiteral("Kazumiru - ") + gameCaption(game);
}

const Game *rememberedGame()
{
    const QSettings settings(storeName(), storeName());
    const QString name = settings.value(kKey).toString();
    return name.isEmpty() ? nullptr : gameNamed(name);
}

void rememberGame(const Game &game)
{
    QSettings settings(storeName(), storeName());
    settings.setValue(kKey, idOf(game));
    settings.sync();
}

} // namespace kz
