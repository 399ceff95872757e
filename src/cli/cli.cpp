#include "cli/cli.h"

#include "base/textfile.h"
#include "cli/cliplatform.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "models/form1.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <map>

namespace kz {

class Session;

namespace {

const char *const kUsage =
    "使い方: kazumiru-cli [--dir DIR] COMMAND [OPTIONS]\n"
    "\n"
    "DIR は atarigrp.txt のあるフォルダー (既定: 現在のフォルダー)。\n"
    "\n"
    "COMMAND:\n"
    "  check FILE [--reverse]   組合せファイルの当選チェック (CSV を出力)\n"
    "  generate NAME [...]      10 組の組合せを作成 (NAME: semi strong1 strong2 weak1\n"
    "                           weak2 amazing recommended oneortwo)\n"
    "  stats [--window all|20|10]  出現回数のベスト25\n"
    "  validate FILE            組合せファイルの入力チェック\n"
    "  order FILE               各組合せを昇順に整列\n"
    "  paste [--row N]          標準入力のテキストを貼付けた結果\n"
    "  lint                     atarigrp.txt の書式チェック\n"
    "\n"
    "  --help     この説明 (COMMAND --help でコマンドの説明)\n"
    "  --version  バージョン\n";

struct Command
{
    const char *help;
    // Options that take a value, and flags.
    QStringList valued;
    QStringList flags;
    int positionals;
    std::function<int(Session &, const QStringList &positional,
                      const std::map<QString, QString> &options)>
        run;
};

// A text for a person at a terminal: message-box line breaks (a lone CR) become
// the terminal's own.
QByteArray forPeople(const QString &text, const CliStreams &streams)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return streams.utf8Terminal ? t.toUtf8() : encodeFileText(t);
}

} // namespace

// One run of the tool: a model of the main window over the working folder.
class Session
{
public:
    Session(const QString &dir, CliStreams &streams) : streams(streams), form(platform)
    {
        form.startdir = QDir(dir).absolutePath();
        form.sheetlayout();
        form.hidepanels();
    }

    // Messages the window would have shown go to standard error; any of them
    // means the rules refused.
    int finish(int code = ExitOk)
    {
        for (const QString &message : platform.messages)
            streams.err += forPeople(message, streams) + '\n';
        return platform.messages.isEmpty() ? code : ExitRefused;
    }

    // Loads FILE into the sheet through the window's own open command.
    bool load(const QString &file)
    {
        platform.openPaths << QFileInfo(file).absoluteFilePath();
        form.MnuDopen_Click();
        return platform.messages.isEmpty();
    }

    // The bytes the window's save command would write for the sheet.
    bool saveSheet()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("sheet.txt"));
        platform.savePaths << path;
        form.MnuDsave_Click();
        if (!form.sheethasdata()) {
            // An empty sheet saves nothing; its file would be ten empty lines.
            streams.out += QByteArray("\r\n").repeated(10);
            return true;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        streams.out += file.readAll();
        return true;
    }

    CliStreams &streams;
    CliPlatform platform;
    Form1 form;
};

namespace {

int runCheck(Session &s, const QStringList &pos, const std::map<QString, QString> &opt)
{
    if (!s.load(pos[0]))
        return s.finish();
    if (!s.form.sheethasdata()) {
        s.platform.messages << QStringLiteral("組合せデータがありません。");
        return s.finish();
    }
    s.form.MnuYdatachk_Click();
    if (!s.form.MSFlexGrid1.visible())
        return s.finish(ExitRefused);
    if (opt.count(QStringLiteral("--reverse")))
        s.form.Command2_Click();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("results.csv"));
    s.platform.savePaths << path;
    s.form.pmnu3save_Click();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return s.finish(ExitRefused);
    s.streams.out += file.readAll();
    return s.finish();
}

int runValidate(Session &s, const QStringList &pos, const std::map<QString, QString> &)
{
    if (!s.load(pos[0]))
        return s.finish();
    s.form.sheetcheck();
    return s.finish();
}

int runOrder(Session &s, const QStringList &pos, const std::map<QString, QString> &)
{
    if (!s.load(pos[0]))
        return s.finish();
    s.form.Command1_Click();
    s.saveSheet();
    return s.finish();
}

int runPaste(Session &s, const QStringList &, const std::map<QString, QString> &opt)
{
    int row = 1;
    if (auto it = opt.find(QStringLiteral("--row")); it != opt.end()) {
        bool ok = false;
        row = it->second.toInt(&ok);
        if (!ok || row < 1 || row > 10) {
            s.streams.err += forPeople(QStringLiteral("--row は 1 から 10 で指定して下さい。"), s.streams) + '\n';
            return ExitUsage;
        }
    }
    s.platform.clipboard = decodeFileText(s.streams.in);
    s.form.MSFlexGrid2.setCol(1);
    s.form.MSFlexGrid2.setRow(row);
    s.form.mnupaste1_Click();
    s.saveSheet();
    return s.finish();
}

int runStats(Session &s, const QStringList &, const std::map<QString, QString> &opt)
{
    int index = 0;
    if (auto it = opt.find(QStringLiteral("--window")); it != opt.end()) {
        const QString w = it->second;
        if (w == QLatin1String("all"))
            index = 0;
        else if (w == QLatin1String("20"))
            index = 1;
        else if (w == QLatin1String("10"))
            index = 2;
        else {
            s.streams.err += forPeople(QStringLiteral("--window は all, 20, 10 のどれかです。"), s.streams) + '\n';
            return ExitUsage;
        }
    }
    if (!s.form.tdataread())
        return s.finish(ExitRefused);
    s.form.MnuHdmake_Click();
    s.form.Option3.select(index);
    s.form.Option3_Click(index);
    QString text;
    for (int r = 0; r < 25; ++r)
        text += s.form.MSFlexGrid5.textMatrix(r, 0) + QLatin1Char('\t')
                + QString::number(leadingNumber(s.form.MSFlexGrid5.textMatrix(r, 1))) + QLatin1Char('\n');
    s.streams.out += forPeople(text, s.streams);
    return s.finish();
}

int runGenerate(Session &s, const QStringList &pos, const std::map<QString, QString> &opt)
{
    const QString name = pos[0];
    static const std::map<QString, void (Form1::*)()> handlers = {
        {QStringLiteral("semi"), &Form1::MnuSemiatmk_Click},
        {QStringLiteral("strong1"), &Form1::mkrnd1_Click},
        {QStringLiteral("strong2"), &Form1::mkrnd2_Click},
        {QStringLiteral("weak1"), &Form1::mkjrnd1_Click},
        {QStringLiteral("weak2"), &Form1::mkjrnd2_Click},
        {QStringLiteral("amazing"), &Form1::mksprnd1_Click},
        {QStringLiteral("recommended"), &Form1::mkmyoso_Click},
        {QStringLiteral("oneortwo"), &Form1::mk1or2_Click},
    };
    const auto handler = handlers.find(name);
    if (handler == handlers.end()) {
        s.streams.err += forPeople(QStringLiteral("NAME が不明です: ") + name, s.streams) + '\n';
        return ExitUsage;
    }
    if (auto it = opt.find(QStringLiteral("--seed")); it != opt.end()) {
        bool ok = false;
        const quint64 seed = it->second.toULongLong(&ok);
        if (!ok) {
            s.streams.err += forPeople(QStringLiteral("--seed は数字で指定して下さい。"), s.streams) + '\n';
            return ExitUsage;
        }
        s.form.fixedSeed = seed;
        s.form.rnd.seed(seed);
    } else {
        s.form.reseed();
    }
    auto value = [&opt](const char *key, const QString &fallback) {
        const auto it = opt.find(QString::fromLatin1(key));
        return it == opt.end() ? fallback : it->second;
    };
    if (name == QLatin1String("strong2") || name == QLatin1String("weak2"))
        s.platform.inputAnswers << value("--limits", QStringLiteral("0,7"));
    if (name == QLatin1String("semi"))
        s.platform.inputAnswers << value("--fixed", QStringLiteral(" 7,17"));
    if (name == QLatin1String("oneortwo"))
        s.platform.questionAnswers << (opt.count(QStringLiteral("--even")) ? AnswerNo : AnswerYes);
    if (name == QLatin1String("recommended"))
        s.platform.questionAnswers << (opt.count(QStringLiteral("--top20")) ? AnswerNo : AnswerYes);
    (s.form.*(handler->second))();
    if (!s.form.sheethasdata())
        return s.finish(ExitRefused);
    s.saveSheet();
    return s.finish();
}

int runLint(Session &s, const QStringList &, const std::map<QString, QString> &)
{
    s.form.MnuRirekichk_Click();
    if (!s.form.rirekichk.done)
        return s.finish(ExitRefused);
    // A clean history's message is news, not a refusal.
    const QStringList said = s.platform.messages;
    s.platform.messages.clear();
    QString text;
    for (const LintFinding &f : s.form.rirekichk.findings)
        text += QString::number(f.draw) + QLatin1Char('\t') + f.problem + QLatin1Char('\t')
                + shownLine(f.line) + QLatin1Char('\n');
    s.streams.out += forPeople(text, s.streams);
    for (const QString &message : said)
        s.streams.err += forPeople(message, s.streams) + '\n';
    return s.form.rirekichk.findings.isEmpty() ? ExitOk : ExitRefused;
}

const std::map<QString, Command> &commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("check"),
         {"使い方: kazumiru-cli check FILE [--reverse]\n"
          "FILE の先頭 10 行 (A～J) を atarigrp.txt の全回と照合し、結果を CSV 形式で出力します。\n"
          "--reverse  結果の並びを逆順 (降順) にします。\n",
          {}, {QStringLiteral("--reverse")}, 1, runCheck}},
        {QStringLiteral("generate"),
         {"使い方: kazumiru-cli generate NAME [--seed N] [--limits X,Y] [--fixed TEXT]\n"
          "                              [--odd | --even] [--top10 | --top20]\n"
          "NAME: semi strong1 strong2 weak1 weak2 amazing recommended oneortwo\n"
          "--seed N      乱数の種 (省略時は時計から)\n"
          "--limits X,Y  当選回数の制限 (strong2, weak2; 既定 0,7)\n"
          "--fixed TEXT  固定数字 (semi; 既定 \" 7,17\")\n"
          "--odd/--even  スタート番号を奇数/偶数に (oneortwo; 既定 --odd)\n"
          "--top10/--top20  スタート番号の選び方 (recommended; 既定 --top10)\n",
          {QStringLiteral("--seed"), QStringLiteral("--limits"), QStringLiteral("--fixed")},
          {QStringLiteral("--odd"), QStringLiteral("--even"), QStringLiteral("--top10"), QStringLiteral("--top20")},
          1, runGenerate}},
        {QStringLiteral("stats"),
         {"使い方: kazumiru-cli stats [--window all|20|10]\n"
          "出現回数の多い 25 個の数字を 1 行ずつ (数字 TAB 回数) 出力します。\n",
          {QStringLiteral("--window")}, {}, 0, runStats}},
        {QStringLiteral("validate"),
         {"使い方: kazumiru-cli validate FILE\n"
          "FILE の組合せに入力ミスがあれば、最初の行のメッセージを出して 1 で終わります。\n",
          {}, {}, 1, runValidate}},
        {QStringLiteral("order"),
         {"使い方: kazumiru-cli order FILE\n各組合せの数字を昇順に整列し、行を並べ替えて出力します。\n",
          {}, {}, 1, runOrder}},
        {QStringLiteral("paste"),
         {"使い方: kazumiru-cli paste [--row N]\n"
          "標準入力のテキストを空のシートの N 行目 (既定 1) から貼付けた結果を出力します。\n",
          {QStringLiteral("--row")}, {}, 0, runPaste}},
        {QStringLiteral("lint"),
         {"使い方: kazumiru-cli lint\n"
          "atarigrp.txt の書式に合わない行を 1 行ずつ (回数 TAB 問題 TAB 行) 出力します。\n",
          {}, {}, 0, runLint}},
    };
    return table;
}

} // namespace

int runCli(const QStringList &arguments, CliStreams &streams)
{
    auto usageError = [&streams](const QString &text) {
        streams.err += forPeople(text, streams) + '\n';
        streams.err += forPeople(QString::fromUtf8(kUsage), streams);
        return int(ExitUsage);
    };
    QString dir = QDir::currentPath();
    int i = 0;
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            streams.out += forPeople(QString::fromUtf8(kUsage), streams);
            return ExitOk;
        }
        if (a == QLatin1String("--version")) {
            streams.out += QByteArray("kazumiru-cli " KZ_VERSION "\n");
            return ExitOk;
        }
        if (a == QLatin1String("--dir")) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("--dir にフォルダーを指定して下さい。"));
            dir = arguments[++i];
            continue;
        }
        if (a.startsWith(QLatin1String("--dir="))) {
            dir = a.mid(6);
            continue;
        }
        break;
    }
    if (i >= arguments.size())
        return usageError(QStringLiteral("COMMAND を指定して下さい。"));
    const auto found = commands().find(arguments[i]);
    if (found == commands().end())
        return usageError(QStringLiteral("不明なコマンドです: ") + arguments[i]);
    const Command &command = found->second;
    QStringList positional;
    std::map<QString, QString> options;
    for (++i; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            streams.out += forPeople(QString::fromUtf8(command.help), streams);
            return ExitOk;
        }
        if (command.valued.contains(a)) {
            if (i + 1 >= arguments.size())
                return usageError(a + QStringLiteral(" に値を指定して下さい。"));
            options[a] = arguments[++i];
        } else if (command.flags.contains(a)) {
            options[a] = QString();
        } else if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))
                   && command.valued.contains(a.section(QLatin1Char('='), 0, 0))) {
            options[a.section(QLatin1Char('='), 0, 0)] = a.section(QLatin1Char('='), 1);
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            return usageError(QStringLiteral("不明なオプションです: ") + a);
        } else {
            positional << a;
        }
    }
    if ((options.count(QStringLiteral("--odd")) && options.count(QStringLiteral("--even")))
        || (options.count(QStringLiteral("--top10")) && options.count(QStringLiteral("--top20"))))
        return usageError(QStringLiteral("両立しないオプションです。"));
    if (positional.size() != command.positionals)
        return usageError(QStringLiteral("引数の数が違います。"));
    if (!QFileInfo(dir).isDir())
        return usageError(dir + QStringLiteral(" はフォルダーではありません。"));
    Session session(dir, streams);
    return command.run(session, positional, options);
}

} // namespace kz
