#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace kz {

// The fonts the window names, each followed by the Japanese fonts installed here
// (IPA Gothic / P Gothic / Mincho) and the system's generic families.
QFont gothicFont(double points, bool bold = false);  // ＭＳ ゴシック
QFont pGothicFont(double points, bool bold = false); // ＭＳ Ｐゴシック
QFont minchoFont(double points, bool bold = false);  // ＭＳ 明朝

// Gives the widget style rules of its own: they reach neither its children nor
// its tooltip, which keeps the standard look (dark text on the tooltip colour).
// The widget must have its object name already.
void setOwnStyle(QWidget *widget, const QString &rules);

// The application's standard palette with every colour set explicitly, so that
// a widget given it inherits nothing from the dark window behind it.
QPalette standardPalette();

// A colour given as 0x00BBGGRR.
QColor bgrColor(unsigned value);

namespace colors {
// The window's background: a dark blue-grey on which the yellow, cyan and green
// captions stay readable.
inline QColor desktop()
{
    return QColor(0x2f, 0x3f, 0x52);
}
inline QColor caption()
{
    return QColor(0xff, 0xff, 0x00);
}
inline QColor cyan()
{
    return QColor(0x00, 0xff, 0xff);
}
inline QColor green()
{
    return QColor(0x00, 0xff, 0x00);
}
inline QColor red()
{
    return QColor(0xff, 0x40, 0x40);
}
} // namespace colors

} // namespace kz
