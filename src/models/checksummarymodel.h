#pragma once

#include "base/platform.h"
#include "check/summary.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace kz {

// The check summary ("成績集計"): what the sheet's rows won in each tier,
// beside what any ticket expects by chance over the same draws.
class CheckSummaryModel
{
public:
    explicit CheckSummaryModel(Platform &platform)
        : m_platform(platform)
    {}

    CheckSummary last; // the last summary
    // Sums up lastCheck, the last check as it found its results, when it
    // checked the sheet's rows as they stand (sheetRows, A to J); else runs
    // the check of the sheet first (checkSheet, which gives back its run or
    // nothing) and sums that up. True when a summary is ready to be shown.
    bool run(const QStringList &sheetRows, const std::optional<CheckRun> &lastCheck,
             const std::function<std::optional<CheckRun>()> &checkSheet);

private:
    Platform &m_platform;
};

} // namespace kz
