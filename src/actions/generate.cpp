#include "actions/generate.h"

#include "actions/historyload.h"
#include "generators/makers.h"
#include "generators/texts/failuretexts.h"
#include "history/drawhistory.h"
#include "sheet/ordering.h"

#include <algorithm>

namespace kz {

namespace {

bool usesWinLimits(Generator generator)
{
    return generator == Generator::Strong2 || generator == Generator::Weak2;
}

// The explanation of an answer the window ends on without a word: which
// option gave it, and what the generator takes.
QString answerNotTaken(const Game &game, Generator generator, const QString &answer)
{
    const bool limits = usesWinLimits(generator);
    const QString option = limits ? QStringLiteral("--limits") : QStringLiteral("--fixed");
    const QString form = limits ? QStringLiteral("X,Y の形 (コンマで区切った 2 つの数、例 0,7) "
                                                 "で指定して下さい。")
                                : QStringLiteral("1 文字以上 ") +
                                          QString::number(longestFixedNumbers(game)) +
                                          QStringLiteral(" 文字以内 (例 \" 7,17\") "
                                                         "で指定して下さい。");
    return option + QStringLiteral(" の値 \"") + answer +
           QStringLiteral("\" は受け付けられません。") + form;
}

GenerateResult notTaken(const Game &game, Generator generator, const QString &answer)
{
    GenerateResult out;
    out.stop = GenerateStop::AnswerNotTaken;
    out.message = answerNotTaken(game, generator, answer);
    return out;
}

} // namespace

int longestFixedNumbers(const Game &game)
{
    return (game.numbersPerTicket - 1) * (Game::kNumberWidth + 1);
}

namespace {

std::optional<QString> fewDrawsMessage(const DrawHistory &history, Generator generator,
                                       Figures figures)
{
    const int maxn = latestDraw(history);
    if (!needsRecentDraws(generator) || maxn >= 3)
        return std::nullopt;
    GenOutcome few;
    few.kind = GenOutcome::FewDraws;
    few.maxn = maxn;
    return gentext::failureMessage(history.game(), generator, few, figures);
}

} // namespace

std::optional<QString> fewDrawsMessage(const DrawHistory &history, Generator generator)
{
    // Fewer than three draws: a figure the styles write alike.
    return fewDrawsMessage(history, generator, Figures::Grouped);
}

std::optional<WinLimits> winLimitsAnswer(const DrawHistory &history, const QString &answer)
{
    return parseWinLimits(answer, winLimitBound(latestDraw(history)));
}

GenerateResult generateTen(const DrawHistory &history, const GenerateRequest &request, quint64 seed,
                           const SearchLimits &limits, const StartTable *starts,
                           DrawMeasures *measures)
{
    const Generator generator = request.generator;
    GenerateResult out;
    if (const std::optional<QString> few = fewDrawsMessage(history, generator, request.figures)) {
        out.stop = GenerateStop::NotMade;
        out.message = *few;
        return out;
    }
    const int maxn = latestDraw(history);
    if (generator == Generator::SemiAuto &&
        (request.fixed.isEmpty() || request.fixed.size() > longestFixedNumbers(history.game())))
        return notTaken(history.game(), generator, request.fixed);
    std::optional<WinLimits> winLimits;
    if (usesWinLimits(generator)) {
        winLimits = winLimitsAnswer(history, request.limits);
        if (!winLimits)
            return notTaken(history.game(), generator, request.limits);
    }
    StartTable counted;
    if (!starts && (generator == Generator::Weak1 || generator == Generator::Weak2 ||
                    generator == Generator::Recommended)) {
        countStarts(counted, history);
        starts = &counted;
    }

    RandomSource rnd;
    rnd.seed(seed);
    const GenInput in{history, limits, rnd, measures};
    GenOutcome made;
    switch (generator) {
    case Generator::SemiAuto:
        made = makeSemiAutoTen(in, request.fixed);
        if (made.kind == GenOutcome::InputRefused) {
            out.stop = GenerateStop::InputMistake;
            out.message = gentext::inputMistake();
            return out;
        }
        break;
    case Generator::Strong1:
        made = makeStrongTen(in, 0, fifthRounded(maxn));
        break;
    case Generator::Strong2:
        made = makeStrongTen(in, winLimits->x, winLimits->y);
        break;
    case Generator::Weak1:
        made = makeWeakTen(in, *starts, 0, fifthDown(maxn));
        break;
    case Generator::Weak2:
        made = makeWeakTen(in, *starts, winLimits->x, winLimits->y);
        break;
    case Generator::Amazing:
        made = makeAmazingTen(in);
        break;
    case Generator::Recommended:
        made = makeRecommendedTen(in, *starts, request.mode);
        break;
    case Generator::OneOrTwo:
        made = makeOneOrTwoTen(in, request.parity, 0, fifthRounded(maxn));
        break;
    }
    if (!made.ok()) {
        out.stop = GenerateStop::NotMade;
        out.message = gentext::failureMessage(history.game(), generator, made, request.figures);
        return out;
    }
    out.rows = sortedSheetRows(made.rows);
    return out;
}

} // namespace kz
