// The check summary ("成績集計"): what the sheet's rows won in each tier,
// beside what any ticket expects by chance over the same draws.
#include "models/checksummarymodel.h"

#include <algorithm>

namespace kz {

namespace {

// Whether the sheet still holds the rows the check compared.
bool sheetIsChecked(const QStringList &rows, const CheckRun &run)
{
    for (int k = 0; k < int(run.combinations.size()); ++k) {
        if (rows.value(k) != run.combinations[size_t(k)])
            return false;
    }
    return true;
}

} // namespace

bool CheckSummaryModel::run(const QStringList &sheetRows, const std::optional<CheckRun> &lastCheck,
                            const std::function<std::optional<CheckRun>()> &checkSheet)
{
    // The summary counts the check's own results, never a count of its own;
    // results of rows since edited would be a summary of other combinations.
    std::optional<CheckRun> check = lastCheck;
    if (!check || !sheetIsChecked(sheetRows, *check)) {
        if (std::all_of(sheetRows.begin(), sheetRows.end(),
                        [](const QString &row) { return row.isEmpty(); })) {
            m_platform.messageBox(QStringLiteral("組合せデータがありません。"), MsgExclamation);
            return false;
        }
        // A faulty row or an unreadable history has been reported by the check;
        // a faulty row leaves the results of earlier rows, which are not these.
        check = checkSheet();
        if (!check || !sheetIsChecked(sheetRows, *check))
            return false;
    }
    last = summarizeCheck(*check);
    return true;
}

} // namespace kz
