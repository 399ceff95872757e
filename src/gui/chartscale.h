#pragma once

#include <QList>

#ifdef KZ_HAVE_CHARTS
class QCategoryAxis;
#endif

namespace kz {

// Round tick values for a chart axis: the step is 1, 2 or 5 times a power of
// ten, the smallest such step that puts no more than maxTicks ticks over the
// span (at least 1: the axes count whole things).
double niceStep(double span, int maxTicks);

// The multiples of niceStep(high - low, maxTicks) from low to high, both
// ends included when they are multiples.
QList<double> niceTicks(double low, double high, int maxTicks);

#ifdef KZ_HAVE_CHARTS
// An axis whose labels stand at chosen ticks, each a text of its own with the
// digits grouped by three: a value axis formats its numbers without
// separators, whatever its chart's locale.
QCategoryAxis *groupedAxis();
// The axis from low to high with a label at each of the ticks.
void setGroupedTicks(QCategoryAxis *axis, double low, double high, const QList<double> &ticks);
// How many labels as wide as the widest of them stand apart over `pixels`
// (at least 1, at most maxLabels).
int labelsThatFit(const QCategoryAxis *axis, double pixels, const QString &widest, int maxLabels);
#endif

} // namespace kz
