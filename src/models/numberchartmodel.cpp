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
    last = numberChart(m_form.tdata);
}

} // namespace kz
