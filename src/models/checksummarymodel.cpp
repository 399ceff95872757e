// The check summary ("成績集計"): what the sheet's rows won in each tier,
// beside what any ticket expects by chance over the same draws.
#include "models/checksummarymodel.h"

#include "models/form1.h"

namespace kz {

namespace {

// Whether the sheet still holds the rows the check compared.
bool sheetIsChecked(const Grid &sheet, const CheckRun &run)
{
    for (int k = 1; k <= 10; ++k) {
        if (sheet.textMatrix(k, 1) != run.combinations[size_t(k - 1)])
            return false;
    }
    return true;
}

} // namespace

void CheckSummaryModel::run()
{
    requested = false;
    // The summary counts the check's own results, never a count of its own;
    // results of rows since edited would be a summary of other combinations.
    if (!lastCheck || !sheetIsChecked(m_form.MSFlexGrid2, *lastCheck)) {
        if (!m_form.sheethasdata()) {
            m_form.platform().messageBox(QStringLiteral("組合せデータがありません。"),
                                         MsgExclamation);
            return;
        }
        // A faulty row or an unreadable history has been reported by the check;
        // a faulty row leaves the results of earlier rows, which are not these.
        m_form.MnuYdatachk_Click();
        if (!lastCheck || !sheetIsChecked(m_form.MSFlexGrid2, *lastCheck))
            return;
    }
    last = summarizeCheck(*lastCheck);
    requested = true;
}

} // namespace kz
