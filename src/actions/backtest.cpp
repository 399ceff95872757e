#include "actions/backtest.h"

#include "base/errortext.h"
#include "base/textfile.h"
#include "generators/measures.h"
#include "sheet/combination.h"
#include "sheet/sheetgrid.h"

#include <QFile>

namespace kz {

TicketsFor sheetTickets(const QStringList &rows)
{
    QStringList filled = rows;
    filled.removeAll(QString());
    return [filled](const DrawHistory &, int) { return filled; };
}

TicketsFor generatorTickets(const GenerateRequest &request, quint64 seed,
                            const SearchLimits &limits, std::optional<QString> &refused)
{
    // A draw either plays its ten or none: why none could be made is never
    // shown, so the figures of a refusal are not worked out.
    SearchLimits walkLimits = limits;
    walkLimits.refusalFigures = false;
    // The measures of the draws before are carried from one draw to the next.
    auto measures = std::make_shared<std::unique_ptr<DrawMeasures>>();
    return [request, seed, walkLimits, &refused, measures](const DrawHistory &before, int draw) {
        std::unique_ptr<DrawMeasures> &carried = *measures;
        if (carried && carried->maxn() <= std::max(before.maxn(), 0))
            carried->extendTo(before);
        else
            carried = std::make_unique<DrawMeasures>(before);
        const GenerateResult made = generateTen(before, request, seed + quint64(draw), walkLimits,
                                                nullptr, carried.get());
        if (made.stop == GenerateStop::AnswerNotTaken || made.stop == GenerateStop::InputMistake)
            refused = made.message;
        return made.rows;
    };
}

QString sheetRefusal(const QStringList &rows, const Game &game)
{
    bool any = false;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (rows[k].isEmpty())
            continue;
        if (!isCombinationText(rows[k], game))
            return QStringLiteral(" データ ") + rowLetter(int(k) + 1) +
                   QStringLiteral(" に、入力ミスがあります。");
        any = true;
    }
    return any ? QString() : QStringLiteral("組合せデータがありません。");
}

QString backtestFromRangeMessage(int maxn)
{
    return QStringLiteral("最初の回は 1～") + QString::number(maxn) +
           QStringLiteral(" の範囲で指定して下さい。");
}

namespace {

// The head of a problem of the prizes file.
QString prizeFileLabel(const QString &path)
{
    return QStringLiteral("賞金の CSV ") + path + QStringLiteral(": ");
}

} // namespace

PrizeTable readPrizeFile(const QString &path, const DrawHistory &history)
{
    const QString where = prizeFileLabel(path);
    QFile file(path);
    if (const OsError error = openForReading(file, kMaxResultsCsvBytes); error != OsError::None) {
        PrizeTable refused;
        refused.problems.append(where + (error == OsError::FileTooLarge ? resultsCsvTooLargeText()
                                                                        : errorText(error)));
        return refused;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        PrizeTable refused;
        refused.problems.append(where + errorText(OsError::ReadFailed));
        return refused;
    }
    PrizeTable table =
            prizeTableOf(parseResultsCsv(bytes, history.game(), PrizeColumns::Read), history);
    for (QString &problem : table.problems)
        problem.prepend(where);
    return table;
}

BacktestResult runBacktest(const DrawHistory &history, const BacktestRequest &request,
                           const WalkProgress &progress)
{
    BacktestResult result;
    const int maxn = history.maxn();
    if (maxn < 1) {
        result.failure = BacktestResult::EmptyHistory;
        result.message =
                historyFileName(history.game()) + QStringLiteral(" に当選番号がありません。");
        return result;
    }
    if (request.from < 1 || request.from > maxn) {
        result.failure = BacktestResult::FromOutOfRange;
        result.message = backtestFromRangeMessage(maxn);
        return result;
    }
    std::optional<PrizeTable> prizes;
    if (!request.prizesPath.isEmpty()) {
        prizes = readPrizeFile(request.prizesPath, history);
        if (!prizes->ok()) {
            result.failure = BacktestResult::PrizesRefused;
            result.message = prizes->problems.join(QLatin1Char('\n'));
            return result;
        }
    }
    std::optional<QString> refused;
    const TicketsFor tickets =
            request.generator
                    ? generatorTickets(*request.generator, request.seed, request.limits, refused)
                    : sheetTickets(request.sheet);
    const int ways = qMax(request.randomWays, 0);
    result.walk = walkForward(history, request.from, tickets, [&](int done, int total) {
        return !refused && (!progress || progress(done, total + ways));
    });
    if (refused) {
        result.failure = BacktestResult::AnswerRefused;
        result.message = *refused;
        return result;
    }
    if (result.walk.cancelled) {
        result.failure = BacktestResult::Cancelled;
        result.message = QStringLiteral("成績の検証を中止しました。");
        return result;
    }
    result.tiers = tierFigures(history.game(), result.walk.tickets(), result.walk.wins());
    if (prizes) {
        MoneyFigures money = moneyFigures(result.walk, *prizes);
        if (!money.ok()) {
            result.failure = BacktestResult::PrizesRefused;
            result.message = prizeFileLabel(request.prizesPath) + money.refusal;
            return result;
        }
        result.money = std::move(money);
    }
    if (ways > 0) {
        const int walked = result.walk.last - result.walk.from + 1;
        result.random =
                playRandomWays(history, result.walk, prizes ? &*prizes : nullptr, ways,
                               request.seed, request.threads, [&](int done, int total) {
                                   return !progress || progress(walked + done, walked + total);
                               });
        if (result.random.cancelled) {
            result.failure = BacktestResult::Cancelled;
            result.message = QStringLiteral("成績の検証を中止しました。");
            return result;
        }
        if (result.random.tooLarge) {
            result.failure = BacktestResult::TooLarge;
            result.message = QStringLiteral("ランダムな選び方の当選金が大きすぎて計算できません。");
            return result;
        }
        result.ranked = randomFigures(history.game(), result.random, result.walk.wins(),
                                      result.money ? &result.money->won : nullptr,
                                      result.money ? result.money->cost : 0);
        result.ranked->nothingPlayed = result.walk.tickets() == 0;
    }
    return result;
}

} // namespace kz
