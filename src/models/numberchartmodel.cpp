// The number chart draws the counts of the best-25 panel as bars.
#include "models/numberchartmodel.h"

namespace kz {

const NumberChart &NumberChartModel::run(const DrawHistory &history,
                                         std::optional<NumberChart> prepared)
{
    // The chart counts on a table of its own: the panel's freqtab keeps the
    // order its last click left, which the user sees and the next click sorts from.
    last = prepared ? std::move(*prepared) : numberChart(history);
    return last;
}

} // namespace kz
