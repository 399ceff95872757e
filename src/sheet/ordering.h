#pragma once

// Ordering the numbers of a sheet row.

#include <QString>

namespace kz {

// One sheet row with its six numbers in ascending order: the pieces at the six
// number positions (a piece holding a comma counts as empty) sorted by the
// number each starts with, stable, then joined by commas, leaving out empty
// pieces and lone CRs. Characters after the seventeenth are dropped.
QString orderedRowText(const QString &text);

} // namespace kz
