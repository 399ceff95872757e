#include "generators/frame.h"

#include "generators/generatortexts.h"
#include "models/form1.h"

namespace kz {

bool needsRecentDraws(Generator generator)
{
    return generator != Generator::SemiAuto && generator != Generator::Recommended;
}

bool generationBegin(Form1 &form, Generator generator)
{
    if (!form.tdataread())
        return false;
    if (needsRecentDraws(generator) && form.maxn() < 3) {
        GenOutcome few;
        few.kind = GenOutcome::FewDraws;
        few.maxn = form.maxn();
        form.platform().messageBox(gentext::failureMessage(generator, few), MsgExclamation);
        return false;
    }
    // 1-or-2 random leaves the label as it was until the panels are hidden.
    const bool hideFirst = generator != Generator::OneOrTwo;
    if (hideFirst)
        form.Label2.visible = false;
    if (form.sheethasdata()) {
        if (form.platform().messageBox(gentext::eraseQuestion(), MsgOkCancelQuestion) != AnswerOk) {
            if (hideFirst)
                form.Label2.visible = false;
            return false;
        }
        for (int k = 1; k <= 10; ++k)
            form.MSFlexGrid2.setTextMatrix(k, 1, QString());
    }
    form.hidepanels();
    return true;
}

void showMaking(Form1 &form)
{
    form.Label2.caption = gentext::making();
    form.Label2.fontSize = 11;
    form.Label2.visible = true;
}

void generationEnd(Form1 &form, Generator generator, const GenOutcome &outcome)
{
    if (!outcome.ok()) {
        form.Label2.visible = false;
        form.platform().messageBox(gentext::failureMessage(generator, outcome), MsgExclamation);
        return;
    }
    form.sheetlayout();
    const bool always = generator == Generator::SemiAuto || generator == Generator::Recommended;
    if (always || !form.MSFlexGrid2.textMatrix(2, 1).isEmpty()) {
        form.Label2.toolTip = gentext::madeToolTip();
        form.Label2.caption = gentext::made();
        form.Label2.visible = true;
    } else {
        form.Label2.visible = false;
    }
}

} // namespace kz
