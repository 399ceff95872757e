#include "gui/helpmenu.h"

#include "base/manual.h"
#include "base/platform.h"

#include <QDir>

namespace kz {

QString manualMissingMessage(const QStringList &looked)
{
    QStringList lines{QStringLiteral("マニュアルが見つかりません。次の場所を探しました：")};
    for (const QString &path : looked)
        lines << QStringLiteral("　") + QDir::toNativeSeparators(path);
    lines << QStringLiteral("ウェブ版：") + QString::fromLatin1(kProjectHomepage);
    return lines.join(QLatin1Char('\n'));
}

void openManual(Platform &platform, const QString &programDir)
{
    const ManualSearch search = findManual(programDir);
    if (search.path.isEmpty()) {
        platform.messageBox(manualMissingMessage(search.looked), MsgExclamation);
        return;
    }
    const StartResult started = platform.openDocument(search.path);
    if (!started.ok)
        platform.messageBox(started.errorText, MsgOkOnly);
}

QString aboutText()
{
    return QStringList{
            QStringLiteral("Kazumiru バージョン ") + QStringLiteral(KZ_VERSION),
            QStringLiteral("6/43 ロトの組合せ作成と当選チェック"),
            QString(),
            QStringLiteral("MIT ライセンス（同梱の LICENSE をご覧下さい）"),
            QStringLiteral("ﾎｲｰﾙの既知の最良口数の出典：La Jolla Covering Repository "
                           "(https://ljcr.dmgordon.org/cover.html) の被覆表とロトの組合せ設計表、"
                           "D. Cushing・D. I. Stewart「Lottery designs」"),
            QStringLiteral("ホームページ：") + QString::fromLatin1(kProjectHomepage),
            QString(),
            QStringLiteral("どの組合せも毎回の当選確率は同じです。"
                           "このプログラムは当選の確率を上げるものではありません。"),
    }
            .join(QLatin1Char('\n'));
}

} // namespace kz
