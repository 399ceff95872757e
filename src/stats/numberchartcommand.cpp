// The number chart ("出現ｸﾞﾗﾌ"): the counts of the best-25 panel drawn as bars.
#include "models/form1.h"

namespace kz {

void Form1::MnuGraph_Click()
{
    // A history that cannot be read keeps the last chart; the user has been told.
    if (!tdataread())
        return;
    // The chart counts on a table of its own: the panel's freqtab keeps the
    // order its last click left, which the user sees and the next click sorts from.
    graphtab = numberChart(tdata);
}

} // namespace kz
