// kazumiru-cli generate: ten combinations from one of the window's eight
// generators, with the options answering the window's input boxes and
// questions, and the seed fixed when one is given.
#include "actions/generate.h"
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "sheet/combinationfile.h"

#include <map>

namespace kz {

namespace {

const QString kSeed = QStringLiteral("seed");
const QString kLimits = QStringLiteral("limits");
const QString kFixed = QStringLiteral("fixed");
const QString kOdd = QStringLiteral("odd");
const QString kEven = QStringLiteral("even");
const QString kTop10 = QStringLiteral("top10");
const QString kTop20 = QStringLiteral("top20");

const std::map<QString, Generator> &generators()
{
    static const std::map<QString, Generator> table = {
            {QStringLiteral("semi"), Generator::SemiAuto},
            {QStringLiteral("strong1"), Generator::Strong1},
            {QStringLiteral("strong2"), Generator::Strong2},
            {QStringLiteral("weak1"), Generator::Weak1},
            {QStringLiteral("weak2"), Generator::Weak2},
            {QStringLiteral("amazing"), Generator::Amazing},
            {QStringLiteral("recommended"), Generator::Recommended},
            {QStringLiteral("oneortwo"), Generator::OneOrTwo},
    };
    return table;
}

int runGenerate(CliRun &run)
{
    const QString name = run.arguments[0];
    const auto found = generators().find(name);
    if (found == generators().end())
        return run.usageError(QStringLiteral("NAME が不明です: ") + name);
    if ((run.isSet(kOdd) && run.isSet(kEven)) || (run.isSet(kTop10) && run.isSet(kTop20)))
        return run.usageError(QStringLiteral("両立しないオプションです。"));
    quint64 seed = 0;
    if (run.isSet(kSeed)) {
        bool ok = false;
        seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    } else {
        seed = clockSeed();
    }

    GenerateRequest request;
    request.generator = found->second;
    if (run.isSet(kLimits))
        request.limits = run.value(kLimits);
    if (run.isSet(kFixed))
        request.fixed = run.value(kFixed);
    request.parity = run.isSet(kEven) ? StartParity::Even : StartParity::Odd;
    request.mode = run.isSet(kTop20) ? RecommendedMode::FromTopTwenty : RecommendedMode::TopTen;

    const HistoryLoad load = loadHistory(run.dir);
    if (!load.ok()) {
        for (const QString &message : load.messages)
            run.tell(message);
        return ExitRefused;
    }
    const GenerateResult result = generateTen(load.history, request, seed);
    if (!result.ok())
        return run.refuse(result.message);
    run.write(combinationFileBytes(result.rows));
    return ExitOk;
}

} // namespace

CliCommand generateCommand()
{
    return {QStringLiteral("generate"),
            {QStringLiteral("NAME")},
            QStringLiteral("[...]"),
            QStringLiteral("10 組の組合せを作成 (NAME: semi strong1 strong2 weak1\n"
                           "                           weak2 amazing recommended oneortwo)"),
            QStringLiteral("使い方: kazumiru-cli generate NAME [--seed N] [--limits X,Y] "
                           "[--fixed TEXT]\n"
                           "                              [--odd | --even] [--top10 | --top20]\n"
                           "NAME: semi strong1 strong2 weak1 weak2 amazing recommended oneortwo\n"
                           "--seed N      乱数の種 (省略時は時計から)\n"
                           "--limits X,Y  当選回数の制限 (strong2, weak2; 既定 0,7)\n"
                           "--fixed TEXT  固定数字 (semi; 既定 \" 7,17\")\n"
                           "--odd/--even  スタート番号を奇数/偶数に (oneortwo; 既定 --odd)\n"
                           "--top10/--top20  スタート番号の選び方 (recommended; 既定 --top10)\n"),
            {QCommandLineOption(kSeed, QString(), QStringLiteral("N")),
             QCommandLineOption(kLimits, QString(), QStringLiteral("X,Y")),
             QCommandLineOption(kFixed, QString(), QStringLiteral("TEXT")),
             QCommandLineOption(kOdd), QCommandLineOption(kEven), QCommandLineOption(kTop10),
             QCommandLineOption(kTop20)},
            runGenerate};
}

} // namespace kz
