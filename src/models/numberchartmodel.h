#pragma once

#include "stats/numberchart.h"

namespace kz {

class Form1;

// The number chart of the analysis menu ("出現ｸﾞﾗﾌ"): the counts of the
// best-25 panel as bars, with how long ago each number was last drawn.
class NumberChartModel
{
public:
    explicit NumberChartModel(Form1 &form)
        : m_form(form)
    {}

    NumberChart last; // the last chart counted
    // Counts as the best-25 panel does, leaving the panel's table as it was.
    void run();

private:
    Form1 &m_form;
};

} // namespace kz
