#include "gui/chartscale.h"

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

} // namespace kz
