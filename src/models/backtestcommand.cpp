#include "models/backtestcommand.h"

#include "models/form1.h"
#include "sheet/sheetgrid.h"

namespace kz {

BacktestStart backtestStart(Form1 &form, const BacktestChoice &choice)
{
    BacktestStart start;
    if (!form.tdataread())
        return start;
    start.history = form.tdata;
    BacktestRequest &request = start.request;
    request.generator = choice.generator;
    request.from = choice.from;
    request.seed = choice.seed;
    request.prizesPath = choice.prizesPath;
    request.limits = form.searchLimits;
    if (!choice.generator) {
        request.sheet = sheetTexts(form.MSFlexGrid2);
        start.refusal = sheetRefusal(request.sheet);
    }
    return start;
}

std::optional<QString> chooseBacktestPrizes(Form1 &form)
{
    FileDialogSpec dialog;
    dialog.initDir = form.datadir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("CSV (*.csv)"), QStringLiteral("全て (*.*)")};
    return form.platform().openFileName(dialog);
}

} // namespace kz
