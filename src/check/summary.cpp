// The summary of a check: what the sheet won beside what chance gives.
#include "check/summary.h"

namespace kz {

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
        if (w.tier >= 1 && w.tier <= 5)
            ++counts.tier[size_t(w.tier - 1)];
    }
    return counts;
}

Expectation chanceExpectation(int draws, int tickets)
{
    Expectation e;
    const double scale = double(draws) * double(tickets) / double(kAllCombinations);
    int ways = 0;
    for (size_t t = 0; t < e.tier.size(); ++t) {
        e.tier[t] = double(kTierWays[t]) * scale;
        ways += kTierWays[t];
    }
    // The total from the summed ways, not from the rounded tiers.
    e.total = double(ways) * scale;
    return e;
}

CheckSummary summarizeCheck(const CheckRun &run)
{
    CheckSummary s;
    s.maxn = run.maxn;
    s.combinations = run.combinations;
    for (size_t k = 0; k < s.rows.size(); ++k) {
        s.rows[k] = countTiers(run.wins[k]);
        s.sheet += s.rows[k];
        if (!run.combinations[k].isEmpty())
            ++s.filledRows;
    }
    s.perTicket = chanceExpectation(run.maxn, 1);
    s.filled = chanceExpectation(run.maxn, s.filledRows);
    return s;
}

QString summaryTitle()
{
    return QStringLiteral("成績集計");
}

QStringList summaryHeadings()
{
    return {QStringLiteral("行"),  QStringLiteral("組合せ"), QStringLiteral("1等"),
            QStringLiteral("2等"), QStringLiteral("3等"),    QStringLiteral("4等"),
            QStringLiteral("5等"), QStringLiteral("計")};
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
    return QStringLiteral("「偶然の期待値」は、どの1組でも過去") + QString::number(maxn) +
           QStringLiteral(
                   "回の抽選で偶然に当たると期待できる回数です。どの10組を選んでも期待値は"
                   "同じで、過去によく当たった組合せでも、次の抽選で当たる確率は変わりません。");
}

namespace {

QStringList countCells(const QString &label, const QString &combination, const TierCounts &c)
{
    QStringList cells{label, combination};
    for (const int n : c.tier)
        cells << QString::number(n);
    cells << QString::number(c.total());
    return cells;
}

QStringList expectationCells(const QString &label, const Expectation &e)
{
    QStringList cells{label, QString()};
    for (const double v : e.tier)
        cells << QString::number(v, 'f', 6);
    cells << QString::number(e.total, 'f', 6);
    return cells;
}

} // namespace

QList<QStringList> summaryTable(const CheckSummary &summary)
{
    QList<QStringList> table{summaryHeadings()};
    for (int k = 0; k < 10; ++k)
        table << countCells(summaryRowLabel(k), summary.combinations[size_t(k)],
                            summary.rows[size_t(k)]);
    table << countCells(sheetSumLabel(), QString(), summary.sheet);
    table << expectationCells(perTicketLabel(), summary.perTicket);
    table << expectationCells(filledRowsLabel(summary.filledRows), summary.filled);
    return table;
}

} // namespace kz
