// Semi-automatic generation: up to five numbers the user fixes, the rest at random.
#include "generators/makers.h"
#include "generators/winlimits.h"

namespace kz {

std::optional<QList<int>> fixedNumbers(QString text, const Game &game)
{
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    // Fields of two characters at positions 1, 4, 7, ...; the separators
    // between them are not looked at.
    constexpr int kStep = Game::kNumberWidth + 1;
    const int fields = int(text.size() / kStep) + 1;
    QList<int> values;
    for (int k = 1; k <= fields; ++k) {
        const QStringView field = QStringView(text).mid(kStep * (k - 1)).left(Game::kNumberWidth);
        if (field.size() != Game::kNumberWidth)
            return std::nullopt;
        const double v = leadingValue(field);
        if (v < 1 || v > game.highestNumber)
            return std::nullopt;
        values << int(v);
    }
    // The numbers used are those up to the last comma: one more than the
    // field starts that have a comma at or after them.
    int used = 1;
    for (qsizetype p = 0; p < text.size(); p += kStep)
        if (text.indexOf(QLatin1Char(','), p) >= 0)
            ++used;
    values = values.mid(0, std::min<qsizetype>(used, values.size()));
    // A ticket's worth of fixed numbers would leave nothing to draw (the
    // command's input is too short for them; a longer text from elsewhere is
    // refused the same way).
    if (values.size() >= game.numbersPerTicket)
        return std::nullopt;
    // A number fixed twice would stand twice in every combination.
    for (int i = 0; i < values.size(); ++i)
        if (values.indexOf(values[i]) != i)
            return std::nullopt;
    return values;
}

Candidate makeSemiAutoOne(const Game &game, RandomSource &rnd, const QList<int> &fixed)
{
    return randomCandidate(game, rnd, fixed.constData(), int(fixed.size()));
}

GenOutcome makeSemiAutoTen(const GenInput &in, const QString &text)
{
    GenOutcome out;
    out.maxn = in.history.isEmpty() ? 0 : in.history.maxn();
    const std::optional<QList<int>> fixed = fixedNumbers(text, in.history.game());
    if (!fixed) {
        out.kind = GenOutcome::InputRefused;
        return out;
    }
    GenContext ctx(in.rnd, in.history, in.limits, in.measures);
    const TenSet set = assembleTen(
            ctx,
            [&](int) -> std::optional<Candidate> {
                if (!ctx.budget.spend())
                    return std::nullopt;
                return makeSemiAutoOne(ctx.measures.game(), ctx.rnd, *fixed);
            },
            [](const Candidate &c, const Candidate *made, int k) {
                for (int i = 0; i < k; ++i)
                    if (made[i].mask == c.mask)
                        return false;
                return true;
            },
            false);
    if (!set.complete) {
        out.kind = GenOutcome::TenNotFound;
        out.filled = set.filled;
        return out;
    }
    out.rows = tenTexts(set.made);
    return out;
}

} // namespace kz
