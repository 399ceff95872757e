#pragma once

#include "generators/exact/windistribution.h"

#include <optional>
#include <utility>

namespace kz {

class Form1;

// The win-count distribution of the analysis menu ("当選回数分布"): how many
// of all combinations have each win count in the history, so that a user can
// see which win limits exist before typing them.
class WinDistributionModel
{
public:
    explicit WinDistributionModel(Form1 &form)
        : m_form(form)
    {}

    // The limits last given at the win-limit input of strong or weak random 2.
    std::optional<std::pair<int, int>> lastLimits;
    WinDistribution last; // the last distribution counted
    // Counts the distribution of the history as it is now.
    void run();

private:
    Form1 &m_form;
};

} // namespace kz
