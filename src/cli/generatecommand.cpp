// kazumiru-cli generate: ten combinations from one of the window's eight
// generators, with the options answering the window's input boxes and
// questions, and the seed fixed when one is given.
#include "cli/clicommand.h"
#include "cli/clisession.h"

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

// What a generator's input box is answered with, and what the window takes.
struct GeneratorInput
{
    QString option;       // the option that answers it
    QString defaultValue; // the answer when the option is not given
    QString form;         // what the window accepts, said when it ends silently
};

struct Generator
{
    void (Form1::*handler)();
    std::optional<GeneratorInput> input;
};

const std::map<QString, Generator> &generators()
{
    const GeneratorInput limits{kLimits, QStringLiteral("0,7"),
                                QStringLiteral("X,Y の形 (コンマで区切った 2 つの数、例 0,7) "
                                               "で指定して下さい。")};
    const GeneratorInput fixed{kFixed, QStringLiteral(" 7,17"),
                               QStringLiteral("1 文字以上 15 文字以内 (例 \" 7,17\") "
                                              "で指定して下さい。")};
    static const std::map<QString, Generator> table = {
            {QStringLiteral("semi"), {&Form1::MnuSemiatmk_Click, fixed}},
            {QStringLiteral("strong1"), {&Form1::mkrnd1_Click, std::nullopt}},
            {QStringLiteral("strong2"), {&Form1::mkrnd2_Click, limits}},
            {QStringLiteral("weak1"), {&Form1::mkjrnd1_Click, std::nullopt}},
            {QStringLiteral("weak2"), {&Form1::mkjrnd2_Click, limits}},
            {QStringLiteral("amazing"), {&Form1::mksprnd1_Click, std::nullopt}},
            {QStringLiteral("recommended"), {&Form1::mkmyoso_Click, std::nullopt}},
            {QStringLiteral("oneortwo"), {&Form1::mk1or2_Click, std::nullopt}},
    };
    return table;
}

int runGenerate(CliRun &run)
{
    const QString name = run.arguments[0];
    const auto found = generators().find(name);
    if (found == generators().end())
        return run.usageError(QStringLiteral("NAME が不明です: ") + name);
    const Generator &generator = found->second;
    if ((run.isSet(kOdd) && run.isSet(kEven)) || (run.isSet(kTop10) && run.isSet(kTop20)))
        return run.usageError(QStringLiteral("両立しないオプションです。"));
    std::optional<quint64> seed;
    if (run.isSet(kSeed)) {
        bool ok = false;
        seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    }

    CliSession s(run);
    if (seed) {
        s.form.fixedSeed = *seed;
        s.form.rnd.seed(*seed);
    } else {
        s.form.reseed();
    }
    QString answer;
    if (generator.input) {
        answer = run.isSet(generator.input->option) ? run.value(generator.input->option)
                                                    : generator.input->defaultValue;
        s.platform.inputAnswers << answer;
    }
    if (name == QLatin1String("oneortwo"))
        s.platform.questionAnswers << (run.isSet(kEven) ? AnswerNo : AnswerYes);
    if (name == QLatin1String("recommended"))
        s.platform.questionAnswers << (run.isSet(kTop20) ? AnswerNo : AnswerYes);
    (s.form.*generator.handler)();
    if (s.form.sheethasdata()) {
        run.write(s.sheetBytes());
        return s.finish();
    }
    // The window ends without a word on an answer it does not take; here the
    // answer came from the command line, so say which and what would do.
    if (generator.input && s.platform.messages.isEmpty())
        run.tell(QStringLiteral("--") + generator.input->option + QStringLiteral(" の値 \"") +
                 answer + QStringLiteral("\" は受け付けられません。") + generator.input->form);
    return s.finish(ExitRefused);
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
