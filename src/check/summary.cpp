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

int resultTier(QStringView resultText)
{
    const qsizetype eq = resultText.lastIndexOf(QLatin1Char('='));
    if (eq < 0)
        return 0;
    bool ok = false;
    const int tier = resultText.mid(eq + 1).toInt(&ok);
    return ok && tier >= 1 && tier <= 5 ? tier : 0;
}

TierCounts countTiers(const QStringList &wins)
{
    TierCounts counts;
    for (const QString &w : wins) {
        if (const int t = resultTier(w))
            ++counts.tier[size_t(t - 1)];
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

QString winFigure(int n, WinFigures wins)
{
    return wins == WinFigures::Whole ? QString::number(n)
                                     : QString::number(n) + QStringLiteral(".000000");
}

QStringList countCells(const QString &label, const QString &combination, const TierCounts &c,
                       WinFigures wins)
{
    QStringList cells{label, combination};
    for (const int n : c.tier)
        cells << winFigure(n, wins);
    cells << winFigure(c.total(), wins);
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

QList<QStringList> summaryTable(const CheckSummary &summary, WinFigures wins)
{
    QList<QStringList> table{summaryHeadings()};
    for (int k = 0; k < 10; ++k)
        table << countCells(summaryRowLabel(k), summary.combinations[size_t(k)],
                            summary.rows[size_t(k)], wins);
    table << countCells(sheetSumLabel(), QString(), summary.sheet, wins);
    table << expectationCells(perTicketLabel(), summary.perTicket);
    table << expectationCells(filledRowsLabel(summary.filledRows), summary.filled);
    return table;
}

} // namespace kz
