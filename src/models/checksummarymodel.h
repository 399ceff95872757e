#pragma once

#include "check/summary.h"

#include <optional>

namespace kz {

class Form1;

// The check summary ("成績集計"): what the sheet's rows won in each tier,
// beside what any ticket expects by chance over the same draws.
class CheckSummaryModel
{
public:
    explicit CheckSummaryModel(Form1 &form)
        : m_form(form)
    {}

    // The last check as its results show it; empty until one ran and again
    // once the results grid has been cleared.
    std::optional<CheckRun> lastCheck;
    CheckSummary last; // the last summary
    // Set by a summary that is ready to be shown; the window opens it.
    bool requested = false;
    // Sums up the last check, running the check first when none has run or
    // the sheet no longer holds the rows it checked.
    void run();

private:
    Form1 &m_form;
};

} // namespace kz
