// The win-count distribution of the analysis menu ("当選回数分布"): how many
// of all combinations have each win count in the history, so that a user can
// see which win limits exist before typing them.
#include "models/form1.h"

namespace kz {

void Form1::MnuTousenbunpu_Click()
{
    // A history that cannot be read keeps the last distribution; the user has been told.
    if (!tdataread())
        return;
    // Weak random's ten start numbers as the start-number table has them; a
    // table not yet filled this run is counted apart, and left unfilled.
    StartTable ranking = freqtab2;
    if (sttoukei == 0)
        countStarts(ranking, tdata);
    std::vector<int> weak;
    for (int e = 1; e <= 10; ++e)
        weak.push_back(ranking.number[e]);
    tousenbunpu = winDistribution(tdata, 0, weak);
}

} // namespace kz
