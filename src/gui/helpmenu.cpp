#include "gui/helpmenu.h"

#include "base/manual.h"
#include "base/platform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

QList<AboutSource> wheelSizeSources()
{
    return {
            {QStringLiteral(
                     "La Jolla Covering Repository（D. Gordon）の被覆表とロトの組合せ設計表"),
             QStringLiteral("https://ccrwest.org/cover.html")},
            {QStringLiteral("D. Cushing・D. I. Stewart「Lottery designs」"), QString()},
    };
}

namespace {

// An address as a link that reads as the address itself and never breaks.
QString link(const QString &address)
{
    const QString escaped = address.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\" style=\"white-space: nowrap;\">%1</a>").arg(escaped);
}

} // namespace

QString aboutHtml()
{
    QStringList sources;
    for (const AboutSource &source : wheelSizeSources()) {
        QString item = source.name.toHtmlEscaped();
        if (!source.address.isEmpty())
            item += QStringLiteral("<br>") + link(source.address);
        sources << QStringLiteral("<li>") + item + QStringLiteral("</li>");
    }
    return QStringLiteral("<p><b>Kazumiru バージョン ") + QStringLiteral(KZ_VERSION) +
           QStringLiteral("</b><br>6/43 ロトの組合せ作成と当選チェック</p>"
                          "<p>MIT ライセンス（同梱の LICENSE をご覧下さい）</p>"
                          "<p>ﾎｲｰﾙの既知の最良口数の出典：</p><ul>") +
           sources.join(QString()) + QStringLiteral("</ul><p>ホームページ：<br>") +
           link(QString::fromLatin1(kProjectHomepage)) +
           QStringLiteral("</p><p>どの組合せも毎回の当選確率は同じです。"
                          "このプログラムは当選の確率を上げるものではありません。</p>");
}

void showAboutBox(QWidget *parent, Platform &platform)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setWindowTitle(QStringLiteral("バージョン情報"));
    auto *text = new QLabel(aboutHtml(), &box);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The links open through the platform, which says why when it cannot.
    text->setOpenExternalLinks(false);
    QObject::connect(text, &QLabel::linkActivated, &box, [&platform](const QString &address) {
        const StartResult started = platform.openDocument(address);
        if (!started.ok)
            platform.messageBox(started.errorText, MsgOkOnly);
    });
    auto *buttons = new QDialogButtonBox(&box);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);
    box.exec();
}

} // namespace kz
