// The commands of the generators (データ作成): the frame the eight share (the
// reading of the history, the erase question, the status line and the report
// of the outcome) and each generator's own questions; the rows themselves come
// from the generate action, which the command line calls too.
#include "actions/generate.h"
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
    if (const std::optional<QString> few = fewDrawsMessage(form.tdata, generator)) {
        form.platform().messageBox(*few, MsgExclamation);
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
// answer holds a comma sets Label2's font size; nothing when the answer is not
// taken (the command then ends without a word).
std::optional<QString> winlimitinput(Form1 &form, Generator generator)
{
    const int n = winLimitBound(form.maxn());
    const QString answer =
            form.platform().inputBox(gentext::winLimitPrompt(generator, n),
                                     gentext::winLimitTitle(), gentext::winLimitDefault());
    if (answer.contains(QLatin1Char(',')))
        form.Label2.fontSize = 11;
    const std::optional<WinLimits> limits = winLimitsAnswer(form.tdata, answer);
    if (!limits)
        return std::nullopt;
    form.lastWinLimits = std::pair(limits->x, limits->y);
    return answer;
}

// The end of a command that reached its generator: the sheet laid out and the
// outcome reported in Label2, or, when no ten combinations were made, one
// message saying why, with the sheet left empty and Label2 hidden; an answer
// the generator does not take ends it without a word.
void generationEnd(Form1 &form, Generator generator, const GenerateResult &result)
{
    switch (result.stop) {
    case GenerateStop::Made:
        break;
    case GenerateStop::AnswerNotTaken:
        form.Label2.visible = false;
        return;
    case GenerateStop::InputMistake:
        form.platform().messageBox(result.message, MsgOkOnly);
        form.Label2.toolTip.clear();
        form.Label2.caption = gentext::tryAgain();
        return;
    case GenerateStop::NotMade:
        form.Label2.visible = false;
        form.platform().messageBox(result.message, MsgExclamation);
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

// The commands that ask nothing: strong random 1, weak random 1 (which counts
// the start numbers first when they have not been counted) and amazing random.
void askingNothing(Form1 &form, Generator generator)
{
    if (!generationBegin(form, generator))
        return;
    showMaking(form);
    if (generator == Generator::Weak1 && form.sttoukei == 0)
        form.sttoukeimk();
    GenerateRequest request;
    request.generator = generator;
    generationEnd(form, generator, form.makeTen(request));
}

// Strong random 2 and weak random 2: the win limits are asked first, and the
// font size changes only once the answer holds a comma.
void askingLimits(Form1 &form, Generator generator)
{
    if (!generationBegin(form, generator))
        return;
    form.Label2.caption = gentext::making();
    form.Label2.visible = true;
    const std::optional<QString> answer = winlimitinput(form, generator);
    if (!answer) {
        form.Label2.visible = false;
        return;
    }
    if (form.sttoukei == 0)
        form.sttoukeimk();
    GenerateRequest request;
    request.generator = generator;
    request.limits = *answer;
    generationEnd(form, generator, form.makeTen(request));
}

} // namespace

quint64 Form1::generatorSeed()
{
    return fixedSeed ? *fixedSeed : m_platform.clockSeed();
}

GenerateResult Form1::makeTen(const GenerateRequest &request, bool busy)
{
    std::optional<BusyPointer> pointer;
    if (busy)
        pointer.emplace(m_platform);
    const GenerateResult result =
            generateTen(tdata, request, generatorSeed(), searchLimits, &freqtab2);
    if (result.ok()) {
        setSheetTexts(MSFlexGrid2, result.rows);
        MSFlexGrid2.setCol(1);
    }
    return result;
}

void Form1::MnuSemiatmk_Click()
{
    if (!generationBegin(*this, Generator::SemiAuto))
        return;
    showMaking(*this);
    GenerateRequest request;
    request.generator = Generator::SemiAuto;
    request.fixed = m_platform.inputBox(gentext::fixedNumbersPrompt(), gentext::fixedNumbersTitle(),
                                        request.fixed);
    // An answer the generator does not take ends the command before the maker.
    generationEnd(*this, Generator::SemiAuto, makeTen(request, false));
}

void Form1::mkrnd1_Click()
{
    askingNothing(*this, Generator::Strong1);
}

void Form1::mkrnd2_Click()
{
    askingLimits(*this, Generator::Strong2);
}

void Form1::mkjrnd1_Click()
{
    askingNothing(*this, Generator::Weak1);
}

void Form1::mkjrnd2_Click()
{
    askingLimits(*this, Generator::Weak2);
}

void Form1::mksprnd1_Click()
{
    askingNothing(*this, Generator::Amazing);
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
    GenerateRequest request;
    request.generator = Generator::Recommended;
    request.mode = answer == AnswerYes ? RecommendedMode::TopTen : RecommendedMode::FromTopTwenty;
    showMaking(*this);
    // The reference table is counted again and left in descending order of
    // number; the generator itself does not read it.
    freqcount();
    freqsort(0);
    if (sttoukei == 0)
        sttoukeimk();
    generationEnd(*this, Generator::Recommended, makeTen(request));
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
    GenerateRequest request;
    request.generator = Generator::OneOrTwo;
    request.parity = answer == AnswerYes ? StartParity::Odd : StartParity::Even;
    showMaking(*this);
    generationEnd(*this, Generator::OneOrTwo, makeTen(request));
}

void Form1::sttoukeimk()
{
    countStarts(freqtab2, tdata);
    sttoukei = 1;
}

} // namespace kz
