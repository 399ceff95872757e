// The number chart ("出現ｸﾞﾗﾌ"): the counts of the best-25 panel drawn as bars.
#include "app/form1.h"

namespace kz {

void Form1::MnuGraph_Click()
{
    // A history that cannot be read keeps the last chart; the user has been told.
    if (!tdataread())
        return;
    // The panel sorts from whatever order its last click left, and the user sees
    // that order: the chart counts and sorts on the side and puts it back.
    const FreqTable panel = freqtab;
    freqcount();
    const FreqTable counted = freqtab;
    FreqTable sorted[NumberChart::Windows];
    for (int w = 0; w < NumberChart::Windows; ++w) {
        // Each window from the freshly counted (ascending) order, as the panel's
        // first click after counting sorts.
        freqtab = counted;
        freqsort(w + 1);
        sorted[w] = freqtab;
    }
    freqtab = panel;
    graphtab = makeNumberChart(tdata, counted, sorted);
}

} // namespace kz
