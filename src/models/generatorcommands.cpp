// The eight generator commands: the frame around each generator's own input
// and ten-set maker.
#include "generators/frame.h"
#include "generators/generatortexts.h"
#include "generators/makers.h"
#include "generators/winlimits.h"
#include "models/form1.h"

namespace kz {

void Form1::MnuSemiatmk_Click()
{
    if (!generationBegin(*this, Generator::SemiAuto))
        return;
    showMaking(*this);
    msg = 0;
    const QString answer =
            m_platform.inputBox(gentext::fixedNumbersPrompt(), gentext::fixedNumbersTitle(),
                                gentext::fixedNumbersDefault());
    if (answer.isEmpty() || answer.size() >= 16) {
        Label2.visible = false;
        return;
    }
    const GenOutcome outcome = semidatamk(*this, answer);
    if (outcome.kind == GenOutcome::InputRefused) {
        Label2.toolTip.clear();
        Label2.caption = gentext::tryAgain();
        msg = 0;
        return;
    }
    msg = 0;
    generationEnd(*this, Generator::SemiAuto, outcome);
}

void Form1::mkrnd1_Click()
{
    if (!generationBegin(*this, Generator::Strong1))
        return;
    showMaking(*this);
    generationEnd(*this, Generator::Strong1, tendata1mk(*this, 0, fifthRounded(maxn())));
}

void Form1::mkrnd2_Click()
{
    if (!generationBegin(*this, Generator::Strong2))
        return;
    // The font size changes only once the limits are accepted.
    Label2.caption = gentext::making();
    Label2.visible = true;
    const std::optional<WinLimits> limits = winlimitinput(*this, Generator::Strong2);
    if (!limits) {
        Label2.visible = false;
        return;
    }
    if (sttoukei == 0)
        sttoukeimk();
    const GenOutcome outcome = tendata1mk(*this, limits->x, limits->y);
    msg = 0;
    generationEnd(*this, Generator::Strong2, outcome);
}

void Form1::mkjrnd1_Click()
{
    if (!generationBegin(*this, Generator::Weak1))
        return;
    showMaking(*this);
    if (sttoukei == 0)
        sttoukeimk();
    generationEnd(*this, Generator::Weak1, tendata2mk(*this, 0, fifthDown(maxn())));
}

void Form1::mkjrnd2_Click()
{
    if (!generationBegin(*this, Generator::Weak2))
        return;
    Label2.caption = gentext::making();
    Label2.visible = true;
    const std::optional<WinLimits> limits = winlimitinput(*this, Generator::Weak2);
    if (!limits) {
        Label2.visible = false;
        return;
    }
    if (sttoukei == 0)
        sttoukeimk();
    const GenOutcome outcome = tendata2mk(*this, limits->x, limits->y);
    msg = 0;
    generationEnd(*this, Generator::Weak2, outcome);
}

void Form1::mksprnd1_Click()
{
    if (!generationBegin(*this, Generator::Amazing))
        return;
    showMaking(*this);
    generationEnd(*this, Generator::Amazing, tendata3mk(*this));
}

void Form1::mkmyoso_Click()
{
    if (!generationBegin(*this, Generator::Recommended))
        return;
    msg = 0;
    const int answer =
            m_platform.messageBox(gentext::recommendedQuestion(), MsgYesNoCancelQuestion);
    if (answer != AnswerYes && answer != AnswerNo) {
        Label2.visible = false;
        return;
    }
    const int mode = answer == AnswerYes ? 1 : 2;
    showMaking(*this);
    // The reference table is counted again and left in descending order of
    // number; the generator itself does not read it.
    freqcount();
    freqsort(0);
    if (sttoukei == 0)
        sttoukeimk();
    generationEnd(*this, Generator::Recommended, myosodatamk(*this, mode));
}

void Form1::mk1or2_Click()
{
    if (!generationBegin(*this, Generator::OneOrTwo))
        return;
    msg = 0;
    const int answer = m_platform.messageBox(gentext::oneOrTwoQuestion(), MsgYesNoCancelQuestion);
    if (answer != AnswerYes && answer != AnswerNo) {
        Label2.visible = false;
        return;
    }
    const int kind = answer == AnswerYes ? 1 : 2;
    showMaking(*this);
    generationEnd(*this, Generator::OneOrTwo, ten1or2mk(*this, kind, 0, fifthRounded(maxn())));
}

} // namespace kz
