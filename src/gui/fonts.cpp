#include "gui/fonts.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace kz {

namespace {

QFont make(const QStringList &families, QFont::StyleHint hint, double points, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont gothicFont(double points, bool bold)
{
    return make({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                 QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                 QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")},
                QFont::Monospace, points, bold);
}

QFont pGothicFont(double points, bool bold)
{
    return make({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                 QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                 QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")},
                QFont::SansSerif, points, bold);
}

QFont minchoFont(double points, bool bold)
{
    return make({QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"),
                 QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                 QStringLiteral("Noto Serif CJK JP"), QStringLiteral("serif")},
                QFont::Serif, points, bold);
}

void setOwnStyle(QWidget *widget, const QString &rules)
{
    widget->setStyleSheet(QStringLiteral("%1#%2 { %3 }")
                                  .arg(QString::fromLatin1(widget->metaObject()->className()),
                                       widget->objectName(), rules));
}

QPalette standardPalette()
{
    QPalette pal = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            pal.setBrush(g, r, pal.brush(g, r));
        }
    }
    return pal;
}

QColor bgrColor(unsigned value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

} // namespace kz
