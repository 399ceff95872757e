// The win-count distribution of the analysis menu ("当選回数分布"): how many
// of all combinations have each win count in the history, so that a user can
// see which win limits exist before typing them.
#include "models/windistributionmodel.h"

#include "models/form1.h"

namespace kz {

void WinDistributionModel::run()
{
    // A history that cannot be read keeps the last distribution; the user has been told.
    if (!m_form.tdataread())
        return;
    // Weak random's ten start numbers as the start-number table has them; a
    // table not yet filled this run is counted apart, and left unfilled.
    StartTable ranking = m_form.freqtab2;
    if (m_form.sttoukei == 0)
        countStarts(ranking, m_form.tdata);
    std::vector<int> weak;
    for (int e = 1; e <= 10; ++e)
        weak.push_back(ranking.number[e]);
    last = winDistribution(m_form.tdata, 0, weak);
}

} // namespace kz
