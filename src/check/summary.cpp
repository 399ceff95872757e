// The summary of a check: what the sheet won beside what chance gives.
#include "check/summary.h"

#include "base/grouping.h"

namespace kz {

QString tierName(const Game &game, int tier)
{
    const std::string_view name = game.tier(tier).name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

int TierCounts::total() const
{
    int sum = 0;
    for (const int n : tier)
        sum += n;
    return sum;
}

TierCounts &TierCounts::operator+=(const TierCounts &other)
{
    for (size_t t = 0; t < tier.size(); ++t)
        tier[t] += other.tier[t];
    return *this;
}

TierCounts countTiers(const Wins &wins)
{
    TierCounts counts;
    for (const Win &w : wins) {
        if (w.tier >= 1 && w.tier <= kMaxTiers)
            ++counts.tier[size_t(w.tier - 1)];
    }
    return counts;
}

Expectation chanceExpectation(const Game &game, int draws, int tickets)
{
    Expectation e;
    const double scale = double(draws) * double(tickets) / double(game.combinations());
    std::int64_t ways = 0;
    for (int t = 1; t <= game.tierCount; ++t) {
        e.tier[size_t(t - 1)] = double(game.tierWays(t)) * scale;
        ways += game.tierWays(t);
    }
    // The total from the summed ways, not from the rounded tiers.
    e.total = double(ways) * scale;
    return e;
}

CheckSummary summarizeCheck(const CheckRun &run)
{
    CheckSummary s;
    s.game = run.game;
    s.maxn = run.maxn;
    s.combinations = run.combinations;
    for (size_t k = 0; k < s.rows.size(); ++k) {
        s.rows[k] = countTiers(run.wins[k]);
        s.sheet += s.rows[k];
        if (!run.combinations[k].isEmpty())
            ++s.filledRows;
    }
    s.perTicket = chanceExpectation(*s.game, run.maxn, 1);
    s.filled = chanceExpectation(*s.game, run.maxn, s.filledRows);
    return s;
}

QString summaryTitle()
{
    return QStringLiteral("成績集計");
}

QStringList summaryHeadings(const Game &game)
{
    QStringList headings{QStringLiteral("行"), QStringLiteral("組合せ")};
    for (int t = 1; t <= game.tierCount; ++t)
        headings << tierName(game, t);
    headings << QStringLiteral("計");
    return headings;
}

QString summaryRowLabel(int row)
{
    return QString(QChar(u'A' + row));
}

QString sheetSumLabel()
{
    return QStringLiteral("シート合計");
}

QString perTicketLabel()
{
    return QStringLiteral("偶然の期待値");
}

QString filledRowsLabel(int filledRows)
{
    return QStringLiteral("記入した") + QString::number(filledRows) + QStringLiteral("組の期待値");
}

QString summaryNote(int maxn)
{
    return QStringLiteral("「偶然の期待値」は、どの1組でも過去") + grouped(maxn) +
           QStringLiteral(
                   "回の抽選で偶然に当たると期待できる回数です。どの10組を選んでも期待値は"
                   "同じで、過去によく当たった組合せでも、次の抽選で当たる確率は変わりません。");
}

namespace {

QStringList countCells(const Game &game, const QString &label, const QString &combination,
                       const TierCounts &c)
{
    QStringList cells{label, combination};
    for (int t = 0; t < game.tierCount; ++t)
        cells << QString::number(c.tier[size_t(t)]);
    cells << QString::number(c.total());
    return cells;
}

QStringList expectationCells(const Game &game, const QString &label, const Expectation &e)
{
    QStringList cells{label, QString()};
    for (int t = 0; t < game.tierCount; ++t)
        cells << QString::number(e.tier[size_t(t)], 'f', 6);
    cells << QString::number(e.total, 'f', 6);
    return cells;
}

} // namespace

QList<QStringList> summaryTable(const CheckSummary &summary)
{
    const Game &game = *summary.game;
    QList<QStringList> table{summaryHeadings(game)};
    for (int k = 0; k < 10; ++k)
        table << countCells(game, summaryRowLabel(k), summary.combinations[size_t(k)],
                            summary.rows[size_t(k)]);
    table << countCells(game, sheetSumLabel(), QString(), summary.sheet);
    table << expectationCells(game, perTicketLabel(), summary.perTicket);
    table << expectationCells(game, filledRowsLabel(summary.filledRows), summary.filled);
    return table;
}

} // namespace kz
