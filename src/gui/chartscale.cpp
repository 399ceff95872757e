#include "gui/chartscale.h"

#ifdef KZ_HAVE_CHARTS
#include "gui/fonts.h"
#include "gui/numberformat.h"

#include <QCategoryAxis>
#include <QFontMetrics>
#endif

#include <algorithm>
#include <cmath>

namespace kz {

double niceStep(double span, int maxTicks)
{
    if (!(span > 0) || maxTicks < 1)
        return 1;
    const double raw = span / maxTicks;
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * magnitude;
            if (step >= raw && step >= 1)
                return step;
        }
        magnitude *= 10;
    }
}

QList<double> niceTicks(double low, double high, int maxTicks)
{
    QList<double> ticks;
    if (!(high >= low))
        return ticks;
    const double step = niceStep(high - low, maxTicks);
    for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9; t += step)
        ticks << t;
    return ticks;
}

#ifdef KZ_HAVE_CHARTS
QCategoryAxis *groupedAxis()
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsFont(gothicFont(8));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

void setGroupedTicks(QCategoryAxis *axis, double low, double high, const QList<double> &ticks)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(low);
    for (double t : ticks)
        axis->append(grouped(std::int64_t(t)), t);
    axis->setRange(low, high);
}

int labelsThatFit(const QCategoryAxis *axis, double pixels, const QString &widest, int maxLabels)
{
    // A label's width and as much again between two of them.
    const int width = QFontMetrics(axis->labelsFont()).horizontalAdvance(widest);
    return std::clamp(int(pixels / (2 * width + 8)), 1, std::max(1, maxLabels));
}
#endif

} // namespace kz
