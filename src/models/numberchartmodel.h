#pragma once

#include "history/drawhistory.h"
#include "stats/numberchart.h"

#include <optional>

namespace kz {

// The number chart of the analysis menu ("出現ｸﾞﾗﾌ"): the counts of the
// best-25 panel as bars, with how long ago each number was last drawn.
class NumberChartModel
{
public:
    NumberChart last; // the last chart counted
    // Counts as the best-25 panel does, on a table of its own, so that the
    // panel's table stays as it was; a chart counted beforehand from this
    // history (prepared) is taken instead.
    const NumberChart &run(const DrawHistory &history,
                           std::optional<NumberChart> prepared = std::nullopt);
};

} // namespace kz
