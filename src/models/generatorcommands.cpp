// The commands of the generators (データ作成): the frame the eight share (the
// reading of the history, the erase question, the status line and the report
// of the outcome), each generator's own input, and the writing of the ten
// combinations its maker gives into rows A to J.
#include "generators/makers.h"
#include "generators/texts/failuretexts.h"
#include "generators/texts/generatortexts.h"
#include "generators/winlimits.h"
#include "models/form1.h"
#include "sheet/sheetgrid.h"

namespace kz {

namespace {

// Reads the history, refuses a history too short for the generator, asks
// before erasing the sheet and hides the panels. False when the command ends
// here (the user has been told where there was something to tell).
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
        if (form.platform().messageBox(eraseQuestion(), MsgOkCancelQuestion) != AnswerOk) {
            if (hideFirst)
                form.Label2.visible = false;
            return false;
        }
        clearSheetRows(form.MSFlexGrid2);
    }
    form.hidepanels();
    return true;
}

// Label2 as the status line: "generating", at 11 points.
void showMaking(Form1 &form)
{
    form.Label2.caption = gentext::making();
    form.Label2.fontSize = 11;
    form.Label2.visible = true;
}

// The win-limit input of strong random 2 and weak random 2: asks, and once the
// answer holds a comma sets Label2's font size and gives the limits.
std::optional<WinLimits> winlimitinput(Form1 &form, Generator generator)
{
    const int n = winLimitBound(form.maxn());
    const QString answer =
            form.platform().inputBox(gentext::winLimitPrompt(generator, n),
                                     gentext::winLimitTitle(), gentext::winLimitDefault());
    if (!answer.contains(QLatin1Char(',')))
        return std::nullopt;
    form.Label2.fontSize = 11;
    const std::optional<WinLimits> limits = parseWinLimits(answer, n);
    if (limits)
        form.lastlimits = std::pair(limits->x, limits->y);
    return limits;
}

// The ten combinations of a maker that made them, written to rows A to J and
// the rows sorted on their text.
void writeTenRows(Form1 &form, const GenOutcome &outcome)
{
    if (!outcome.ok())
        return;
    setSheetTexts(form.MSFlexGrid2, outcome.rows);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.sort();
}

// The end of a command that reached its generator: the sheet laid out and the
// outcome reported in Label2, or, when no ten combinations were made, one
// message saying why, with the sheet left empty and Label2 hidden.
void generationEnd(Form1 &form, Generator generator, const GenOutcome &outcome)
{
    if (!outcome.ok()) {
        form.Label2.visible = false;
        form.platform().messageBox(gentext::failureMessage(generator, outcome), MsgExclamation);
        return;
    }
    form.sheetlayout();
    const bool always = generator == Generator::SemiAuto || generator == Generator::Recommended;
    if (always || !sheetRow(form.MSFlexGrid2, 2).isEmpty()) {
        form.Label2.toolTip = gentext::madeToolTip();
        form.Label2.caption = gentext::made();
        form.Label2.visible = true;
    } else {
        form.Label2.visible = false;
    }
}

} // namespace

GenOutcome Form1::makeTen(const std::function<GenOutcome(const GenInput &)> &maker, bool busy)
{
    reseed();
    std::optional<BusyPointer> pointer;
    if (busy)
        pointer.emplace(m_platform);
    const GenOutcome outcome = maker(GenInput{tdata, searchLimits, rnd});
    writeTenRows(*this, outcome);
    return outcome;
}

void Form1::MnuSemiatmk_Click()
{
    if (!generationBegin(*this, Generator::SemiAuto))
        return;
    showMaking(*this);
    const QString answer =
            m_platform.inputBox(gentext::fixedNumbersPrompt(), gentext::fixedNumbersTitle(),
                                gentext::fixedNumbersDefault());
    if (answer.isEmpty() || answer.size() >= 16) {
        Label2.visible = false;
        return;
    }
    const GenOutcome outcome =
            makeTen([&](const GenInput &in) { return makeSemiAutoTen(in, answer); }, false);
    if (outcome.kind == GenOutcome::InputRefused) {
        m_platform.messageBox(gentext::inputMistake(), MsgOkOnly);
        Label2.toolTip.clear();
        Label2.caption = gentext::tryAgain();
        return;
    }
    generationEnd(*this, Generator::SemiAuto, outcome);
}

void Form1::mkrnd1_Click()
{
    if (!generationBegin(*this, Generator::Strong1))
        return;
    showMaking(*this);
    const int y = fifthRounded(maxn());
    generationEnd(*this, Generator::Strong1,
                  makeTen([&](const GenInput &in) { return makeStrongTen(in, 0, y); }));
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
    const GenOutcome outcome =
            makeTen([&](const GenInput &in) { return makeStrongTen(in, limits->x, limits->y); });
    generationEnd(*this, Generator::Strong2, outcome);
}

void Form1::mkjrnd1_Click()
{
    if (!generationBegin(*this, Generator::Weak1))
        return;
    showMaking(*this);
    if (sttoukei == 0)
        sttoukeimk();
    const int y = fifthDown(maxn());
    generationEnd(*this, Generator::Weak1,
                  makeTen([&](const GenInput &in) { return makeWeakTen(in, freqtab2, 0, y); }));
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
    const GenOutcome outcome = makeTen(
            [&](const GenInput &in) { return makeWeakTen(in, freqtab2, limits->x, limits->y); });
    generationEnd(*this, Generator::Weak2, outcome);
}

void Form1::mksprnd1_Click()
{
    if (!generationBegin(*this, Generator::Amazing))
        return;
    showMaking(*this);
    generationEnd(*this, Generator::Amazing, makeTen(makeAmazingTen));
}

void Form1::mkmyoso_Click()
{
    if (!generationBegin(*this, Generator::Recommended))
        return;
    const int answer =
            m_platform.messageBox(gentext::recommendedQuestion(), MsgYesNoCancelQuestion);
    if (answer != AnswerYes && answer != AnswerNo) {
        Label2.visible = false;
        return;
    }
    const RecommendedMode mode =
            answer == AnswerYes ? RecommendedMode::TopTen : RecommendedMode::FromTopTwenty;
    showMaking(*this);
    // The reference table is counted again and left in descending order of
    // number; the generator itself does not read it.
    freqcount();
    freqsort(0);
    if (sttoukei == 0)
        sttoukeimk();
    generationEnd(*this, Generator::Recommended, makeTen([&](const GenInput &in) {
        return makeRecommendedTen(in, freqtab2, mode);
    }));
}

void Form1::mk1or2_Click()
{
    if (!generationBegin(*this, Generator::OneOrTwo))
        return;
    const int answer = m_platform.messageBox(gentext::oneOrTwoQuestion(), MsgYesNoCancelQuestion);
    if (answer != AnswerYes && answer != AnswerNo) {
        Label2.visible = false;
        return;
    }
    const StartParity parity = answer == AnswerYes ? StartParity::Odd : StartParity::Even;
    showMaking(*this);
    const int y = fifthRounded(maxn());
    generationEnd(*this, Generator::OneOrTwo,
                  makeTen([&](const GenInput &in) { return makeOneOrTwoTen(in, parity, 0, y); }));
}

void Form1::sttoukeimk()
{
    countStarts(freqtab2, tdata);
    sttoukei = 1;
}

} // namespace kz
