#pragma once

#include <QString>
#include <QStringList>

namespace kz {

class Platform;

// The Help menu's two items, over the Platform so that a test can answer them.

// "マニュアル": opens the manual found from the program's folder with the
// desktop's default application; without one, a box names where it looked.
void openManual(Platform &platform, const QString &programDir);

// The box shown when no manual was found.
QString manualMissingMessage(const QStringList &looked);

// "バージョン情報": the version, the licence and where the best known wheel
// sizes come from.
QString aboutText();

} // namespace kz
