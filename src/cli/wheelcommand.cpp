// kazumiru-cli wheel: the fewest tickets the search finds that keep a
// guarantee over a pool of numbers, one combination text per line.
#include "cli/clicommand.h"
#include "wheels/wheel.h"

namespace kz {

namespace {

const QString kGuarantee = QStringLiteral("guarantee");
const QString kSeed = QStringLiteral("seed");
const QString kEffort = QStringLiteral("effort");
const QString kThreads = QStringLiteral("threads");

int runWheel(CliRun &run)
{
    if (!run.isSet(kGuarantee))
        return run.usageError(QStringLiteral("--guarantee TifM を指定して下さい。"));
    const auto guarantee = wheels::parseGuarantee(run.value(kGuarantee), run.game);
    if (!guarantee)
        return run.usageError(QStringLiteral("--guarantee は 2if2 から 6if6 まで (t ≤ m ≤ 6) "
                                             "で指定して下さい: ") +
                              run.value(kGuarantee));
    wheels::WheelRequest request;
    request.game = run.game;
    request.guarantee = *guarantee;
    if (run.isSet(kSeed)) {
        bool ok = false;
        request.seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    }
    if (run.isSet(kEffort)) {
        bool ok = false;
        request.effort = run.value(kEffort).toLongLong(&ok);
        if (!ok || request.effort < 1 || request.effort > wheels::kMaxEffort)
            return run.usageError(QStringLiteral("--effort は 1 から 1000000000 までの数で"
                                                 "指定して下さい。"));
    }
    if (run.isSet(kThreads)) {
        bool ok = false;
        request.threads = run.value(kThreads).toInt(&ok);
        if (!ok || request.threads < 1 || request.threads > 1024)
            return run.usageError(QStringLiteral("--threads は 1 から 1024 までの数で"
                                                 "指定して下さい。"));
    }
    const wheels::PoolReading pool = wheels::readPool(run.arguments[0], run.game);
    if (!pool.ok())
        return run.refuse(pool.refusal);
    request.pool = pool.numbers;

    const wheels::Wheel wheel = wheels::makeWheel(request);
    if (!wheel.ok())
        return run.refuse(wheel.failure);
    QByteArray out;
    out.reserve(qsizetype(wheel.tickets.size()) * (request.game.combinationTextWidth() + 2));
    for (const QString &text : wheels::ticketTexts(wheel.tickets))
        out += text.toLatin1() + "\r\n";
    run.write(out);
    run.tell(wheels::wheelCountText(qint64(wheel.tickets.size()), wheel.fullWheel, Figures::Plain));
    for (const QString &line : wheels::certificateLines(wheel))
        run.tell(line);
    return ExitOk;
}

} // namespace

CliCommand wheelCommand()
{
    const QList<QCommandLineOption> options = {
            QCommandLineOption(kGuarantee,
                               QStringLiteral("保証: 抽せん数字のうち m 個が NUMBERS にあれば、t "
                                              "個以上当たる組合せが\n"
                                              "少なくとも 1 口ある (2if2 から 6if6、t ≤ m; 例 "
                                              "3if3 3if4 4if5)"),
                               QStringLiteral("TifM")),
            QCommandLineOption(kSeed, QStringLiteral("乱数の種 (既定 1; 同じ種なら同じ組合せ)"),
                               QStringLiteral("N")),
            QCommandLineOption(
                    kEffort,
                    QStringLiteral("探索の仕事量の上限 (百万単位; 既定は数字の数と保証に応じて)"),
                    QStringLiteral("K")),
            QCommandLineOption(
                    kThreads,
                    QStringLiteral("探索に使うｽﾚｯﾄﾞの数 (既定は全ｺｱ; 数によらず同じ組合せ)"),
                    QStringLiteral("N"))};
    return {QStringLiteral("wheel"),
            {QStringLiteral("NUMBERS")},
            QStringLiteral("--guarantee TifM [...]"),
            QStringLiteral("ﾎｲｰﾙ作成 (NUMBERS の m 個が当たれば t 個当たる口を必ず含む組合せ)"),
            QStringLiteral(
                    "使い方: kazumiru-cli wheel NUMBERS --guarantee TifM [--seed N] [--effort K] "
                    "[--threads N]\n"
                    "NUMBERS       1 から 43 までの異なる 7 個以上の数字 (コンマ区切り、例 "
                    "1,5,8,12,17,23,30,41)\n") +
                    optionLines(options, kOptionColumn) +
                    QStringLiteral("組合せを 1 行に 1 "
                                   "口、昇順に標準出力へ、口数とﾌﾙﾎｲｰﾙの口数、続いて証明の 4 "
                                   "行\n"
                                   "(tickets 口数、lower 下限、best 既知の最良 (不明は -)、checked "
                                   "確かめた m "
                                   "個の組の数) を\n"
                                   "ﾀﾌﾞ区切りで標準エラーへ出力します。\n"
                                   "ﾎｲｰﾙは当たりの口を広く散らすもので、1 "
                                   "口ごとの当せん確率は上がりません。\n"),
            options,
            runWheel};
}

} // namespace kz
