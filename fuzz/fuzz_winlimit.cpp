// The answer to the win-limit input of strong random 2 and weak random 2: any
// text, over histories from no draw at all to a few hundred. What the
// generators write must meet the limits read from a plain answer. The makers
// search without the exact tables, so every input ends within its bound of work.

#include "base/textfile.h"
#include "fuzzsupport.h"
#include "history/drawhistory.h"
#include "sheet/combination.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

using namespace kz;
using namespace kz::fuzz;

namespace {

const int kDraws[] = {0, 2, 3, 20, 60, 200};

int inCommon(const DrawHistory &h, int j, const QString &c)
{
    return numbersInCommon(h, j, c, occurrenceMask(c, h.game().highestNumber));
}

int wincountOf(const DrawHistory &h, const QString &c)
{
    int wins = 0;
    for (int j = 1; j <= h.maxn(); ++j)
        wins += inCommon(h, j, c) >= 3 ? 1 : 0;
    return wins;
}

int recenthitsOf(const DrawHistory &h, const QString &c)
{
    int hits = 0;
    for (int j = std::max(1, h.maxn() - 2); j <= h.maxn(); ++j)
        hits += inCommon(h, j, c);
    return hits;
}

int common(const QString &a, const QString &b)
{
    return std::popcount(occurrenceMask(a, kGame6of43.highestNumber) &
                         occurrenceMask(b, kGame6of43.highestNumber));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool weak = in.flag();
    const int draws = kDraws[in.below(int(std::size(kDraws)))];
    const QString answer = in.restAsText();

    Session session(draws);
    Form1 &form = session.form();
    // The exact tables of every combination take far longer than an input may
    // under the instrumentation; the makers answer by their random search
    // alone (the tables have tests of their own).
    form.searchLimits.exactTables = false;
    form.searchLimits.comparisons = 3'200'000;
    FuzzPlatform &platform = session.platform;
    platform.inputAnswers << answer;
    if (weak)
        form.mkjrnd2_Click();
    else
        form.mkrnd2_Click();
    requireInvariants(session, weak ? "weak random 2" : "strong random 2");
    if (platform.inputs.isEmpty())
        return 0;

    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    if (!answer.contains(QLatin1Char(','))) {
        for (const QString &t : rows)
            KZ_FUZZ_REQUIRE(t.isEmpty(), shown(answer));
        KZ_FUZZ_REQUIRE(!form.Label2.visible, shown(answer));
        return 0;
    }
    const bool written =
            std::any_of(rows.begin(), rows.end(), [](const QString &t) { return !t.isEmpty(); });
    if (!written)
        return 0;

    const DrawHistory history = DrawHistory::fromLines(
            readTextLines(workspaceFile(QStringLiteral("atarigrp.txt"))).lines, kGame6of43);
    for (int k = 0; k < 10; ++k) {
        KZ_FUZZ_REQUIRE(isCombinationText(rows[k], kGame6of43),
                        shown(rows[k]) + QStringLiteral(" after ") + shown(answer));
        KZ_FUZZ_REQUIRE(recenthitsOf(history, rows[k]) >= 3, shown(rows[k]));
        for (int j = 0; j < k; ++j) {
            KZ_FUZZ_REQUIRE(common(rows[j], rows[k]) <= 2, shown(rows[j]) + shown(rows[k]));
            if (!weak)
                KZ_FUZZ_REQUIRE(rows[j].left(2) != rows[k].left(2),
                                shown(rows[j]) + shown(rows[k]));
        }
    }
    // For an answer of two plain whole numbers the limits are plain too.
    static const QRegularExpression plain(QStringLiteral("^ *([0-9]{1,4}) *, *([0-9]{1,4}) *$"));
    const QRegularExpressionMatch m = plain.match(answer);
    if (m.hasMatch()) {
        int x = m.captured(1).toInt(), y = m.captured(2).toInt();
        if (x > y)
            std::swap(x, y);
        const int n = int(std::floor(history.maxn() * 0.09));
        y = std::min(y, n + 1);
        for (const QString &t : rows) {
            const int w = wincountOf(history, t);
            KZ_FUZZ_REQUIRE(w >= x && w <= y, QStringLiteral("%1 wins %2 times, limits %3 to %4")
                                                      .arg(shown(t))
                                                      .arg(w)
                                                      .arg(x)
                                                      .arg(y));
        }
    }
    return 0;
}
