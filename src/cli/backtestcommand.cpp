// kazumiru-cli backtest: a generator or a fixed sheet played on every past
// draw from a first one, with the draws before it only; what it won (and,
// with the published prizes, returned) beside what random tickets expect.
#include "actions/backtest.h"
#include "actions/historyload.h"
#include "backtest/backtesttexts.h"
#include "base/errortext.h"
#include "base/textfile.h"
#include "cli/clicommand.h"
#include "cli/generatoroptions.h"
#include "history/keptprizes.h"
#include "sheet/combinationfile.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

const QString kSheet = QStringLiteral("sheet");
const QString kFrom = QStringLiteral("from");
const QString kSeed = QStringLiteral("seed");
const QString kPrizes = QStringLiteral("prizes");
const QString kRows = QStringLiteral("rows");
const QString kRandom = QStringLiteral("random");
// The most random ways a run may ask for.
constexpr int kMostRandomWays = 1000000;

// The rows of a combination file, or why they cannot be played.
std::optional<QStringList> sheetRows(CliRun &run, const QString &file)
{
    const QString path = QDir::current().absoluteFilePath(file);
    const QFileInfo info(path);
    const TextLines read = !info.exists()  ? TextLines{OsError::FileNotFound, {}}
                           : info.isDir()  ? TextLines{OsError::IsADirectory, {}}
                           : info.isFile() ? readTextLines(path, kCombinationFileRows)
                                           : TextLines{OsError::NotARegularFile, {}};
    if (!read.ok()) {
        run.refuse(fileErrorText(read.error, path));
        return std::nullopt;
    }
    const QStringList rows = read.lines.mid(0, kCombinationFileRows);
    if (const Game *other = otherGameOfRows(rows, run.game)) {
        run.refuse(otherGameFileText(info.fileName(), *other, run.game));
        return std::nullopt;
    }
    if (const QString refusal = sheetRefusal(rows, run.game); !refusal.isEmpty()) {
        run.refuse(refusal);
        return std::nullopt;
    }
    return rows;
}

// The figures, one tab-separated line each.
QString figureLines(const BacktestResult &result)
{
    const auto line = figureLine;
    QString text = line({QStringLiteral("draws"), QString::number(result.walk.played.size())});
    text += line({QStringLiteral("tickets"), QString::number(result.walk.tickets())});
    text += tierFigureLines(result.tiers);
    if (const std::optional<MoneyFigures> &money = result.money) {
        text += line({QStringLiteral("cost"), QString::number(money->cost)});
        text += line({QStringLiteral("won"), QString::number(money->won)});
        text += line({QStringLiteral("chance"), money->chance.decimals(2)});
        text += line({QStringLiteral("return"), money->returnPercent.decimals(2)});
        text += line({QStringLiteral("chancereturn"), money->chanceReturnPercent.decimals(2)});
    }
    if (const std::optional<RandomFigures> &random = result.ranked) {
        if (random->money) {
            QStringList won{QStringLiteral("random"), QStringLiteral("won")};
            QStringList percent{QStringLiteral("random"), QStringLiteral("return")};
            for (size_t q = 0; q < kRandomQuantilePercents.size(); ++q) {
                won << QString::number(random->won[q]);
                percent << random->returnPercent[q].decimals(2);
            }
            text += line(won) + line(percent);
        }
        text += line({QStringLiteral("rank"), random->rankPercent.decimals(1)});
    }
    return text;
}

QByteArray rowsFileBytes(const WalkForward &walk)
{
    QByteArray bytes;
    for (const PlayedDraw &p : walk.played) {
        for (const QString &row : p.rows)
            bytes += QByteArray::number(p.draw) + '\t' + row.toLatin1() + '\n';
    }
    return bytes;
}

int runBacktest(CliRun &run)
{
    BacktestRequest request;
    const bool sheet = run.isSet(kSheet);
    if (run.arguments.isEmpty() == !sheet)
        return run.usageError(
                QStringLiteral("GENERATOR か --sheet FILE のどちらか一方を指定して下さい。"));
    if (!sheet) {
        const std::optional<Generator> generator = generatorNamed(run.arguments[0]);
        if (!generator)
            return run.usageError(QStringLiteral("GENERATOR が不明です: ") + run.arguments[0] +
                                  QStringLiteral(" (") + generatorNames() + QStringLiteral(")"));
        const GeneratorAnswers answers = generatorAnswers(run, *generator);
        if (!answers.usageError.isEmpty())
            return run.usageError(answers.usageError);
        request.generator = answers.request;
    }
    if (run.isSet(kFrom)) {
        bool ok = false;
        request.from = run.value(kFrom).toInt(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--from は数字で指定して下さい。"));
    }
    if (run.isSet(kSeed)) {
        bool ok = false;
        request.seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    }
    if (run.isSet(kRandom)) {
        bool ok = false;
        request.randomWays = run.value(kRandom).toInt(&ok);
        if (!ok || request.randomWays < 0 || request.randomWays > kMostRandomWays)
            return run.usageError(QStringLiteral("--random は 0～") +
                                  QString::number(kMostRandomWays) +
                                  QStringLiteral(" の数字で指定して下さい。"));
    }
    const HistoryLoad load = loadHistory(run.dir, run.game);
    if (!load.ok()) {
        for (const QString &message : load.messages)
            run.tell(message);
        return ExitRefused;
    }
    if (sheet) {
        const std::optional<QStringList> rows = sheetRows(run, run.value(kSheet));
        if (!rows)
            return ExitRefused;
        request.sheet = *rows;
    }
    if (run.isSet(kPrizes))
        request.prizesPath = QDir::current().absoluteFilePath(run.value(kPrizes));
    else if (const QString kept = keptPrizesPath(run.dir, run.game); QFileInfo::exists(kept))
        request.prizesPath = kept;

    const BacktestResult result = runBacktest(load.history, request);
    if (result.failure == BacktestResult::FromOutOfRange ||
        result.failure == BacktestResult::AnswerRefused)
        return run.usageError(result.message);
    if (!result.ok())
        return run.refuse(result.message);
    if (run.isSet(kRows)) {
        const QString path = QDir::current().absoluteFilePath(run.value(kRows));
        if (const OsError error = run.writeFile(path, rowsFileBytes(result.walk));
            error != OsError::None)
            return run.refuse(fileErrorText(error, path));
    }
    run.print(figureLines(result));
    // What counted 0 or was not played, on standard error.
    for (const QString &text :
         backtestGapTexts(result.walk, result.money ? &*result.money : nullptr))
        run.tell(text);
    return ExitOk;
}

} // namespace

CliCommand backtestCommand()
{
    // --sheet, --from and --seed are told by the help's own text.
    const QList<QCommandLineOption> options = {
            QCommandLineOption(kSheet, QString(), QStringLiteral("FILE")),
            QCommandLineOption(kFrom, QString(), QStringLiteral("N")),
            QCommandLineOption(kSeed, QString(), QStringLiteral("N")),
            QCommandLineOption(kPrizes,
                               QStringLiteral("当選番号の CSV (1等賞金～5等賞金の列) の賞金で "
                                              "cost 購入額、\n"
                                              "won 当選金、chance 偶然の期待金額、return "
                                              "回収率 (%)、chancereturn 偶然の回収率 (%)。\n"
                                              "指定がなければ、取り込みで残した賞金 (shokin.txt) "
                                              "があればそれを使います。"),
                               QStringLiteral("CSV")),
            QCommandLineOption(kRows,
                               QStringLiteral("買った組合せを 1 行に「回<TAB>組合せ」で書きます。"),
                               QStringLiteral("FILE")),
            QCommandLineOption(
                    kRandom,
                    QStringLiteral(
                            "同じ回に同じ組数を、全ての組合せから一様に選んで買うランダムな"
                            "選び方を\n"
                            "R 通り (既定 0、乱数の種 S) 試します。--prizes があれば random won "
                            "その当選金 (円) と\n"
                            "random return 回収率 (%) の 5・25・50・75・95 % 点 (小さい方から "
                            "R×p/100 番目、\n"
                            "切り上げ)、rank 当選金がこの選び方と同じかそれ以上だった割合 (%)。"
                            "賞金がなければ\n"
                            "rank だけで、上の等級の当選数から順に比べます。"),
                    QStringLiteral("R"))};
    return {QStringLiteral("backtest"),
            {QStringLiteral("[GENERATOR]")},
            QStringLiteral("[--sheet FILE] [...]"),
            QStringLiteral("過去の各回で選び方を試した成績と偶然の期待値"),
            QStringLiteral(
                    "使い方: kazumiru-cli backtest (GENERATOR [--limits X,Y] [--fixed TEXT]\n"
                    "                              [--odd | --even] [--top10 | --top20] | "
                    "--sheet FILE)\n"
                    "                              [--from N] [--seed S] [--prizes CSV] "
                    "[--rows FILE]\n"
                    "                              [--random R]\n"
                    "第 N 回 (既定 101) "
                    "から最後の回まで、各回を、その前の回までの当選番号だけから\n"
                    "generate と同じに作った 10 組 (乱数の種は S + 回の番号、既定 S = 1) で\n"
                    "買ったとして、その回だけと照合します。--sheet FILE は組合せファイルの\n"
                    "組合せを毎回そのまま買います。組合せを作れなかった回は買わず、標準エラーに\n"
                    "回の番号を出します。\n"
                    "GENERATOR: ") +
                    generatorNames() + QStringLiteral("\n") + generatorAnswerHelp() +
                    QStringLiteral(
                            "出力 (タブ区切り): draws 買った回数、tickets 買った組数、1～5 等の\n"
                            "tier 等級 当選数 偶然の期待値 95% の範囲の下限 上限。\n") +
                    optionParagraphs(options) +
                    QStringLiteral(
                            "過去の成績は次の回の当たりやすさを変えません。当選数が範囲の内にある"
                            "選び方は、\n"
                            "偶然と同じ結果だったということです。\n"),
            options + generatorAnswerOptions(),
            runBacktest};
}

} // namespace kz
