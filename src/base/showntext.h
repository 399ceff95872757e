#pragma once

// Outside text as a message shows it.

#include <QString>
#include <QStringView>

namespace kz {

// The text with every control character (a NUL, a tab, a line break, an
// escape...) written as \xNN, so that a message shows what the file holds
// and nothing in it can cut the message short or move the terminal's cursor.
QString shownText(QStringView text);

} // namespace kz
