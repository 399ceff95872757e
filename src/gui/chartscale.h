#pragma once

#include <QList>

namespace kz {

// Round tick values for a chart axis: the step is 1, 2 or 5 times a power of
// ten, the smallest such step that puts no more than maxTicks ticks over the
// span (at least 1: the axes count whole things).
double niceStep(double span, int maxTicks);

// The multiples of niceStep(high - low, maxTicks) from low to high, both
// ends included when they are multiples.
QList<double> niceTicks(double low, double high, int maxTicks);

} // namespace kz
