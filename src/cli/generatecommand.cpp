// kazumiru-cli generate: ten combinations from one of the window's eight
// generators, with the options answering the window's input boxes and
// questions, and the seed fixed when one is given.
#include "actions/generate.h"
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "cli/generatoroptions.h"
#include "sheet/combinationfile.h"

namespace kz {

namespace {

const QString kSeed = QStringLiteral("seed");
int runGenerate(CliRun &run)
{
    const QString name = run.arguments[0];
    const std::optional<Generator> generator = generatorNamed(name);
    if (!generator)
        return run.usageError(QStringLiteral("NAME が不明です: ") + name);
    const GeneratorAnswers answers = generatorAnswers(run, *generator);
    if (!answers.usageError.isEmpty())
        return run.usageError(answers.usageError);
    quint64 seed = 0;
    if (run.isSet(kSeed)) {
        bool ok = false;
        seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    } else {
        seed = clockSeed();
    }

    const GenerateRequest &request = answers.request;
    const HistoryLoad load = loadHistory(run.dir, run.game);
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
    const QList<QCommandLineOption> options =
            QList<QCommandLineOption>{QCommandLineOption(
                    kSeed, QStringLiteral("乱数の種 (省略時は時計から)"), QStringLiteral("N"))} +
            generatorAnswerOptions();
    return {QStringLiteral("generate"),
            {QStringLiteral("NAME")},
            QStringLiteral("[...]"),
            QStringLiteral("10 組の組合せを作成 (NAME: semi strong1 strong2 weak1\n"
                           "                           weak2 amazing recommended oneortwo)"),
            QStringLiteral("使い方: kazumiru-cli generate NAME [--seed N] [--limits X,Y] "
                           "[--fixed TEXT]\n"
                           "                              [--odd | --even] [--top10 | --top20]\n"
                           "NAME: ") +
                    generatorNames() + QLatin1Char('\n') + optionLines(options, kOptionColumn),
            options,
            runGenerate};
}

} // namespace kz
