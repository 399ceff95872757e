#include "cli/generatoroptions.h"

#include "cli/clicommand.h"

#include <utility>

namespace kz {

namespace {

const QString kLimits = QStringLiteral("limits");
const QString kFixed = QStringLiteral("fixed");
const QString kOdd = QStringLiteral("odd");
const QString kEven = QStringLiteral("even");
const QString kTop10 = QStringLiteral("top10");
const QString kTop20 = QStringLiteral("top20");

const QList<std::pair<QString, Generator>> &names()
{
    static const QList<std::pair<QString, Generator>> table = {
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

} // namespace

std::optional<Generator> generatorNamed(const QString &name)
{
    for (const auto &[text, generator] : names()) {
        if (text == name)
            return generator;
    }
    return std::nullopt;
}

QString generatorNames()
{
    QStringList texts;
    for (const auto &entry : names())
        texts << entry.first;
    return texts.join(QLatin1Char(' '));
}

QList<QCommandLineOption> generatorAnswerOptions()
{
    const QString parity = QStringLiteral("スタート番号を奇数/偶数に (oneortwo; 既定 --odd)");
    const QString mode = QStringLiteral("スタート番号の選び方 (recommended; 既定 --top10)");
    return {QCommandLineOption(kLimits,
                               QStringLiteral("当選回数の制限 (strong2, weak2; 既定 ") +
                                       gentext::winLimitDefault() + QLatin1Char(')'),
                               QStringLiteral("X,Y")),
            QCommandLineOption(kFixed,
                               QStringLiteral("固定数字 (semi; 既定 \"") +
                                       gentext::fixedNumbersDefault() + QStringLiteral("\")"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(kOdd, parity),
            QCommandLineOption(kEven, parity),
            QCommandLineOption(kTop10, mode),
            QCommandLineOption(kTop20, mode)};
}

QString generatorAnswerHelp()
{
    return optionLines(generatorAnswerOptions(), kOptionColumn);
}

GeneratorAnswers generatorAnswers(const CliRun &run, Generator generator)
{
    GeneratorAnswers out;
    if ((run.isSet(kOdd) && run.isSet(kEven)) || (run.isSet(kTop10) && run.isSet(kTop20))) {
        out.usageError = QStringLiteral("両立しないオプションです。");
        return out;
    }
    GenerateRequest &request = out.request;
    request.generator = generator;
    request.figures = Figures::Plain;
    if (run.isSet(kLimits))
        request.limits = run.value(kLimits);
    if (run.isSet(kFixed))
        request.fixed = run.value(kFixed);
    request.parity = run.isSet(kEven) ? StartParity::Even : StartParity::Odd;
    request.mode = run.isSet(kTop20) ? RecommendedMode::FromTopTwenty : RecommendedMode::TopTen;
    return out;
}

} // namespace kz
