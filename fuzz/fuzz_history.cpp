// The history file as the commands read it: the draw table built from any
// bytes, the prize check of a fixed sheet over it (compared with the check's
// plain definition on the draw texts), its summary, the fairness test (its
// draws judged line by line by the history check), and the draw browser.

#include "base/textfile.h"
#include "check/summary.h"
#include "fuzzsupport.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "sheet/combination.h"
#include "stats/fairness.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace kz;
using namespace kz::fuzz;

namespace {

const QStringList kSheet = {
        QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral(" 3,11,17,25,38,43"),
        QStringLiteral("10,20,30,40,41,42"), QStringLiteral("43,42,41, 9, 8, 7"),
        QStringLiteral(" 5,12,19,26,33,40"), QStringLiteral(" 2, 4, 6, 8,10,12"),
        QStringLiteral("13,14,15,16,17,18"), QStringLiteral(" 7,17,27,37,21,31"),
        QStringLiteral("22,23,24,35,36,39"), QStringLiteral(" 1,11,21,31,41,43"),
};

// The hits of draw text d against combination c by the definition: the
// non-empty two-character pieces of d found anywhere in c.
int hitsByText(const QString &d, const QString &c)
{
    int hits = 0;
    for (int n = 1; n <= 6; ++n) {
        const QStringView p = piece(d, n);
        if (!p.isEmpty() && c.contains(p))
            ++hits;
    }
    return hits;
}

QStringList winsByText(const QStringList &draws, const QString &c)
{
    QStringList wins;
    for (int j = 1; j < draws.size(); ++j) {
        const QString &d = draws[j];
        const int hits = hitsByText(d, c);
        if (hits < 3)
            continue;
        int tier = hits == 6 ? 1 : hits == 4 ? 4 : 5;
        if (hits == 5)
            tier = c.contains(d.right(2)) ? 2 : 3;
        wins << QString::number(j) + QLatin1Char('=') + QString::number(tier);
    }
    return wins;
}

// The sheet: the fixed rows, some of them replaced by the first seventeen
// characters of a draw where those form a combination, so that the check finds wins.
QStringList sheetFor(const QStringList &draws, int pick)
{
    QStringList rows = kSheet;
    for (int k = 0, j = 1 + pick; k < 10 && j < draws.size(); k += 2, j += 1 + pick) {
        const QString head = draws[j].left(17);
        if (isCombinationText(head, kGame6of43))
            rows[k] = head;
    }
    return rows;
}

void checkTheTable(const DrawHistory &history, const QStringList &lines)
{
    KZ_FUZZ_REQUIRE(history.maxn() == lines.size() - 1, QString());
    for (int k = 0; k <= history.maxn(); ++k) {
        KZ_FUZZ_REQUIRE(history.drawText(k) == drawTextOf(lines[k]), QString::number(k));
        for (const QString &c : kSheet) {
            const int masked =
                    numbersInCommon(history, k, c, occurrenceMask(c, history.game().highestNumber));
            KZ_FUZZ_REQUIRE(masked == hitsByText(history.drawText(k), c),
                            shown(history.drawText(k)) + QStringLiteral(" against ") + shown(c));
        }
    }
}

void checkTheResults(Form1 &form, const QStringList &draws, const QStringList &rows)
{
    const Grid &grid = form.MSFlexGrid1;
    const int maxn = int(draws.size()) - 1;
    QList<QStringList> wins;
    qsizetype longest = 0;
    for (const QString &c : rows) {
        wins << winsByText(draws, c);
        longest = std::max(longest, wins.last().size());
    }
    // R result columns, or more where a row has so many wins that it would
    // lose the empty cell after its last one.
    const int cols = std::max(maxn / 10 + 10 + 1, int(longest) + 2);
    KZ_FUZZ_REQUIRE(form.maxn() == maxn, QString());
    KZ_FUZZ_REQUIRE(grid.cols() == cols,
                    QStringLiteral("%1 columns for maxn %2").arg(grid.cols()).arg(maxn));
    KZ_FUZZ_REQUIRE(grid.fontSize() == (maxn > 9999 ? 10 : 12), QString());
    for (int m = 1; m < cols; ++m)
        KZ_FUZZ_REQUIRE(grid.textMatrix(0, m) == QString::number(m), QString::number(m));
    for (int k = 1; k <= 10; ++k) {
        KZ_FUZZ_REQUIRE(grid.textMatrix(k, 0) == QString(QChar(u'A' + k - 1)), QString::number(k));
        for (int m = 1; m < cols; ++m) {
            const QString expected = m <= wins[k - 1].size() ? wins[k - 1][m - 1] : QString();
            KZ_FUZZ_REQUIRE(grid.textMatrix(k, m) == expected,
                            QStringLiteral("row %1 column %2: %3, expected %4")
                                    .arg(k)
                                    .arg(m)
                                    .arg(shown(grid.textMatrix(k, m)), shown(expected)));
        }
    }
    KZ_FUZZ_REQUIRE(grid.row() == form.MSFlexGrid2.row() && grid.col() == 1 &&
                            grid.colSel() == cols - 1,
                    QString());
}

// The summary counts the tiers of the wins the check lists for each row.
void checkTheSummary(const Form1 &form, const QStringList &draws, const QStringList &rows)
{
    KZ_FUZZ_REQUIRE(form.summaryRequested, QString());
    const CheckSummary &s = form.summary.last;
    KZ_FUZZ_REQUIRE(s.maxn == int(draws.size()) - 1, QString());
    int filled = 0;
    for (int k = 0; k < 10; ++k) {
        TierCounts tiers;
        for (const QString &w : winsByText(draws, rows[k]))
            ++tiers.tier[size_t(w.back().unicode() - '1')];
        KZ_FUZZ_REQUIRE(s.rows[size_t(k)] == tiers, QStringLiteral("row %1").arg(k + 1));
        filled += rows[k].isEmpty() ? 0 : 1;
    }
    KZ_FUZZ_REQUIRE(s.filledRows == filled, QString());
}

// Every window of the fairness test counts the lines the history check finds
// well-formed, six main numbers each, and gives a statistic and a probability.
void checkTheFairness(const DrawHistory &history, const QStringList &lines)
{
    const FairnessWindow windows[] = {FairnessWindow::All, FairnessWindow::Last20,
                                      FairnessWindow::Last10};
    const int sizes[] = {int(lines.size()), 20, 10};
    for (int w = 0; w < 3; ++w) {
        const FairnessTest test = fairnessTest(history, windows[w]);
        int good = 0;
        const qsizetype first = std::max<qsizetype>(1, lines.size() - sizes[w]);
        for (qsizetype k = first; k < lines.size(); ++k)
            good += lintLine(lines[k], kGame6of43).isEmpty() ? 1 : 0;
        KZ_FUZZ_REQUIRE(test.windowDraws == int(std::max<qsizetype>(0, lines.size() - first)),
                        QString::number(w));
        KZ_FUZZ_REQUIRE(test.draws == good,
                        QStringLiteral("window %1: %2 draws, the check finds %3")
                                .arg(w)
                                .arg(test.draws)
                                .arg(good));
        int sum = 0;
        for (int n = 1; n <= 43; ++n)
            sum += test.counts[size_t(n)];
        KZ_FUZZ_REQUIRE(sum == 6 * good, QString::number(w));
        KZ_FUZZ_REQUIRE(test.chi2 >= 0 && std::isfinite(test.chi2), QString::number(test.chi2));
        KZ_FUZZ_REQUIRE(test.p >= 0 && test.p <= 1, QString::number(test.p));
        KZ_FUZZ_REQUIRE(test.hasResult() ||
                                fairnessReading(test) == fairnessNoDrawsMessage(windows[w]),
                        QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const int position = in.byte() * 131 % 32768;
    const int pick = in.below(4);
    const int currentRow = 1 + in.below(10);
    // Long histories are slow to check under the sanitizers: only now and then.
    const int kb = in.below(32) == 0 ? in.below(101) : 0;
    const QByteArray bytes = inflate(in.rest(), kb);

    const QStringList lines = splitLines(decodeFileText(bytes));
    const DrawHistory history = DrawHistory::fromLines(lines, kGame6of43);
    checkTheTable(history, lines);
    checkTheFairness(history, lines);

    putFile(workspaceFile(QStringLiteral("atarigrp.txt")), bytes);
    Session session;
    Form1 &form = session.form();
    const QStringList rows = sheetFor(history.texts(), pick);
    for (int k = 1; k <= 10; ++k)
        form.MSFlexGrid2.setTextMatrix(k, 1, rows[k - 1]);
    form.MSFlexGrid2.setRow(currentRow);
    form.MSFlexGrid2.setCol(1);

    // A file without a line gives no table, and the user is told; any other
    // file is read without a word.
    const bool read = form.tdataread();
    KZ_FUZZ_REQUIRE(read == !lines.isEmpty(), QString());
    KZ_FUZZ_REQUIRE(read == session.platform.boxes.isEmpty(), QString());
    KZ_FUZZ_REQUIRE(!read || form.tdata.texts() == history.texts(), QString());

    session.platform.clearRecords();
    form.MnuYdatachk_Click();
    requireInvariants(session, "the check");
    if (read) {
        KZ_FUZZ_REQUIRE(session.platform.boxes.isEmpty(), session.platform.boxes.first().text);
        if (form.MSFlexGrid1.visible()) {
            checkTheResults(form, history.texts(), rows);
            form.MnuCheckSummary_Click();
            KZ_FUZZ_REQUIRE(session.platform.boxes.isEmpty(), QString());
            checkTheSummary(form, history.texts(), rows);
        }
    } else {
        KZ_FUZZ_REQUIRE(!form.MSFlexGrid1.visible(), QString());
    }

    form.HScroll1_Change(position);
    requireInvariants(session, "the browser");
    if (form.maxn() > 0) {
        const int v = form.HScroll1.value;
        KZ_FUZZ_REQUIRE(form.HScroll1.min == 1 && v >= 1 && v <= form.HScroll1.max, QString());
        const int n = form.maxn() - v + 1;
        KZ_FUZZ_REQUIRE(form.Label4.caption ==
                                QStringLiteral("第%1回:").arg(n) + history.drawText(n),
                        shown(form.Label4.caption));
    }
    return 0;
}
