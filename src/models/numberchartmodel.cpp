// The number chart draws the counts of the best-25 panel as bars.
#include "models/numberchartmodel.h"

#include "models/form1.h"

namespace kz {

void NumberChartModel::run()
{
    // A history that cannot be read keeps the last chart; the user has been told.
    if (!m_form.tdataread())
        return;
    // The chart counts on a table of its own: the panel's freqtab keeps the
    // order its last click left, which the user sees and the next click sorts from.
    // Counted already where the window prepared this reading.
    std::optional<PreparedRead> &prepared = m_form.prepared;
    if (prepared && prepared->historyTaken && prepared->chart)
        last = std::move(*prepared->chart);
    else
        last = numberChart(m_form.tdata);
}

} // namespace kz
