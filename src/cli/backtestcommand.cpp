// kazumiru-cli backtest: a generator or a fixed sheet played on every past
// draw from a first one, with the draws before it only; what it won (and,
// with the published prizes, returned) beside what random tickets expect.
#include "actions/backtest.h"
#include "base/errortext.h"
#include "base/textfile.h"
#include "cli/clicommand.h"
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

QString draws(const QList<int> &numbers)
{
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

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
    if (const QString refusal = sheetRefusal(rows); !refusal.isEmpty()) {
        run.refuse(refusal);
        return std::nullopt;
    }
    return rows;
}

// The figures, one tab-separated line each.
QString figureLines(const BacktestResult &result)
{
    const auto line = [](const QStringList &fields) {
        return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = line({QStringLiteral("draws"), QString::number(result.walk.played.size())});
    text += line({QStringLiteral("tickets"), QString::number(result.walk.tickets())});
    for (const TierFigure &f : result.tiers)
        text += line({QStringLiteral("tier"), QString::number(f.tier), QString::number(f.wins),
                      f.expected.decimals(6), QString::number(f.range.low),
                      QString::number(f.range.high)});
    if (const std::optional<MoneyFigures> &money = result.money) {
        text += line({QStringLiteral("cost"), QString::number(money->cost)});
        text += line({QStringLiteral("won"), QString::number(money->won)});
        text += line({QStringLiteral("chance"), money->chance.decimals(2)});
        text += line({QStringLiteral("return"), money->returnPercent.decimals(2)});
        text += line({QStringLiteral("chancereturn"), money->chanceReturnPercent.decimals(2)});
    }
    return text;
}

// What counted 0 or was not played, on standard error.
void tellGaps(CliRun &run, const BacktestResult &result)
{
    if (!result.walk.unplayed.isEmpty())
        run.tell(QStringLiteral("組合せを作れず買わなかった回: ") + draws(result.walk.unplayed));
    if (!result.money)
        return;
    if (!result.money->missingDraws.isEmpty())
        run.tell(QStringLiteral("賞金の CSV にない回 (0 円として計算): ") +
                 draws(result.money->missingDraws));
    for (int t = 1; t <= kTiers; ++t) {
        const QList<int> &zero = result.money->zeroPrizeDraws[size_t(t - 1)];
        if (!zero.isEmpty())
            run.tell(QString::number(t) +
                     QStringLiteral("等の賞金が 0 または空の回 (0 円として計算): ") + draws(zero));
    }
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
    if (!run.isSet(kSheet))
        return run.usageError(QStringLiteral("GENERATOR か --sheet FILE を指定して下さい。"));
    BacktestRequest request;
    if (run.isSet(kFrom)) {
        bool ok = false;
        request.from = run.value(kFrom).toInt(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--from は数字で指定して下さい。"));
    }
    if (run.isSet(kSeed)) {
        bool ok = false;
        run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    }
    const QString historyPath = QDir(run.dir).filePath(QStringLiteral("atarigrp.txt"));
    const HistoryRead read = readHistoryFile(historyPath);
    if (!read.ok())
        return run.refuse(read.exists ? fileErrorText(read.error, historyPath)
                                      : historyPlacingMessage());
    const std::optional<QStringList> sheet = sheetRows(run, run.value(kSheet));
    if (!sheet)
        return ExitRefused;
    request.tickets = sheetTickets(*sheet);
    if (run.isSet(kPrizes))
        request.prizesPath = QDir::current().absoluteFilePath(run.value(kPrizes));

    const BacktestResult result = runBacktest(read.history, request);
    if (result.failure == BacktestResult::FromOutOfRange)
        return run.usageError(result.message);
    if (!result.ok())
        return run.refuse(result.message);
    if (run.isSet(kRows)) {
        const QString path = QDir::current().absoluteFilePath(run.value(kRows));
        if (const OsError error = writeFileBytes(path, rowsFileBytes(result.walk));
            error != OsError::None)
            return run.refuse(fileErrorText(error, path));
    }
    run.print(figureLines(result));
    tellGaps(run, result);
    return ExitOk;
}

} // namespace

CliCommand backtestCommand()
{
    return {QStringLiteral("backtest"),
            {},
            QStringLiteral("(GENERATOR | --sheet FILE) [...]"),
            QStringLiteral("過去の各回で選び方を試した成績と偶然の期待値"),
            QStringLiteral(
                    "使い方: kazumiru-cli backtest (GENERATOR [その選択肢] | --sheet FILE)\n"
                    "                              [--from N] [--seed N] [--prizes CSV] "
                    "[--rows FILE]\n"
                    "第 N 回 (既定 101) から最後の回まで、各回をその前の回までの当選番号だけで\n"
                    "選んだ組合せで買ったとして、その回だけと照合します。GENERATOR は generate\n"
                    "と同じ 8 つ (選択肢も同じ)、乱数の種は回ごとに N + 回 (既定 N = 1)。\n"
                    "--sheet FILE は組合せファイルの組合せを毎回そのまま買います。\n"
                    "出力 (タブ区切り): draws 買った回数、tickets 買った組数、等級ごとに\n"
                    "tier 等級 当選数 偶然の期待値 95% 範囲の下限 上限。--prizes CSV (当選番号の\n"
                    "CSV、1等賞金～5等賞金の列) があれば cost 購入額 won 当選金 chance 偶然の期待\n"
                    "金額 return 回収率 chancereturn 偶然の回収率 (%)。--rows FILE "
                    "は買った組合せを\n"
                    "1 行に「回<TAB>組合せ」で書きます。\n"
                    "過去の成績は次の回の当たりやすさを変えません。範囲の内にあれば、その選び方は\n"
                    "偶然と同じ結果だったということです。\n"),
            {QCommandLineOption(kSheet, QString(), QStringLiteral("FILE")),
             QCommandLineOption(kFrom, QString(), QStringLiteral("N")),
             QCommandLineOption(kSeed, QString(), QStringLiteral("N")),
             QCommandLineOption(kPrizes, QString(), QStringLiteral("CSV")),
             QCommandLineOption(kRows, QString(), QStringLiteral("FILE"))},
            runBacktest};
}

} // namespace kz
