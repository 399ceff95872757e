// A soak of the main window's model: many long random sequences of the
// window's events (menu commands, clicks on the sheet, the board and the
// results, typing, pop-up menus, option buttons, the scroll bar, the memo),
// with every box, input box, file dialog and clipboard answered at random and
// histories that include damaged lines, missing files and folders. After every
// event the window's invariants must hold, and the program must never write
// the history file.
//
// KZ_SOAK_SEQUENCES and KZ_SOAK_SEED run a longer or another soak by hand.

#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "forminvariants.h"
#include "models/dialog.h"
#include "models/form1.h"
#include "settings/environmentfile.h"
#include "sheet/combination.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <random>

using namespace kz;

namespace {

using Rng = std::mt19937_64;

// Gives 0 to n - 1. The caller must pass n of at least 1, because a zero would divide by zero. The
// C++ standard fixes the output of mt19937_64, and a plain remainder adds nothing
// library-dependent, so one seed gives the same picks everywhere.
int pick(Rng &rng, int n)
{
    return int(rng() % quint64(n));
}

// True for percent of the 100 equally likely picks: 0 is never true and 100 always is.
bool chance(Rng &rng, int percent)
{
    return pick(rng, 100) < percent;
}

// The list must not be empty, since pick cannot take 0. The result refers into the list, so the
// list has to outlive it.
template<typename T>
const T &oneOf(Rng &rng, const QList<T> &items)
{
    return items[pick(rng, int(items.size()))];
}

QString junk(Rng &rng, int maxLength)
{
    // Space and comma stand three times each, so separators turn up more often than a single digit
    // or letter does.
    static const QString alphabet =
            QStringLiteral(" ,0123456789,,  \r\n\t=abcXYZ-+.ｱﾃﾞ当選１\u3000");
    QString text;
    const int n = pick(rng, maxLength + 1);
    for (int i = 0; i < n; ++i) {
        // About 3 characters in 100 are any code unit below 0xD800, control characters and NUL
        // included. The bound stops short of the surrogates, so no half of a pair ever enters the
        // text.
        if (chance(rng, 3))
            text += QChar(char16_t(pick(rng, 0xD800)));
        else
            text += alphabet[pick(rng, int(alphabet.size()))];
    }
    return text;
}

QString randomCombination(Rng &rng)
{
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool again = true;
        // Draws again until the number differs from the i numbers before it. The search covers
        // only the filled part of the array; the rest is still uninitialised.
        while (again) {
            numbers[i] = 1 + pick(rng, 43);
            again = std::find(numbers, numbers + i, numbers[i]) != numbers + i;
        }
    }
    // About one in five keeps the order of drawing, so readers of the text also meet combinations
    // that are not ascending.
    if (chance(rng, 80))
        std::sort(numbers, numbers + 6);
    return combinationText(numbers);
}

QString randomDraw(Rng &rng)
{
    int numbers[7];
    for (int i = 0; i < 7; ++i) {
        bool again = true;
        while (again) {
            numbers[i] = 1 + pick(rng, 43);
            again = std::find(numbers, numbers + i, numbers[i]) != numbers + i;
        }
    }
    // Sorts the first six only. The seventh number was drawn apart from them and must stay last,
    // whatever its size.
    std::sort(numbers, numbers + 6);
    QString text;
    for (int i = 0; i < 7; ++i)
        text += numberText(numbers[i]) + (i < 6 ? QStringLiteral(",") : QString());
    return text;
}

// A damaged history line of one of the kinds users produce.
QString damagedLine(Rng &rng)
{
    // Nine equally likely kinds: an empty line, a draw cut off after 0 to 16 characters, plain
    // junk, a line without "=", blanks for commas, numbers that repeat or leave the range 1 to 43,
    // two draws on one line, a descending draw, and one run of digits.
    switch (pick(rng, 9)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("第x回=") + randomDraw(rng).left(pick(rng, 17));
    case 2:
        return junk(rng, 40);
    case 3:
        return QStringLiteral("no equals ") + randomDraw(rng);
    case 4:
        return QStringLiteral("=") + randomDraw(rng).replace(QLatin1Char(','), QLatin1Char(' '));
    case 5:
        return QStringLiteral("=07,7 ,44, 0,,x,99");
    case 6:
        return QStringLiteral("=") + randomDraw(rng) + QStringLiteral("=") + randomDraw(rng);
    case 7:
        return QStringLiteral("=43,42,41,40,39,38,37"); // descending, ends at 38
    default:
        // A run of 1000 to 4999 sevens without a comma, far beyond what any integer type can hold.
        return QStringLiteral("=") + QString(1000 + pick(rng, 4000), QLatin1Char('7'));
    }
}

// What stands where the history file should be.
struct HistoryState
{
    // The default matters: each early return of writeHistory hands back {}, which marks the
    // history as not well-formed and so switches off the strict check of the generators in
    // checkAfter.
    bool wellFormed = false;
};

// Replaces whatever stands at the path and tells whether the result is well-formed. Of 100 kinds,
// 0 and 1 leave nothing, 2 makes a folder, 3 an empty file, 4 to 54 a well-formed history, and 55
// to 99 one whose lines may be damaged.
HistoryState writeHistory(Rng &rng, const QString &path)
{
    // An earlier call may have left a folder under this name, which QFile::remove does not delete,
    // so the two cases are cleared in different ways.
    QFileInfo info(path);
    if (info.isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    // A history that cannot be read stops every command that needs it: rare,
    // or little else gets tried.
    const int kind = pick(rng, 100);
    if (kind < 2)
        return {}; // missing
    if (kind < 3) {
        QDir().mkpath(path);
        return {};
    }
    if (kind < 4) {
        writeBytes(path, QByteArray());
        return {};
    }
    static const int sizes[] = {0, 1, 2, 3, 5, 12, 40, 120};
    // A size of 0 leaves a file with the heading line alone, which still counts as well-formed
    // when the kind is below 55.
    const int draws = sizes[pick(rng, int(std::size(sizes)))];
    // This says only that damage is allowed. Each line is then damaged with a chance of 15 in 100,
    // so a short history may come out whole and still be reported as not well-formed, which merely
    // skips a check.
    const bool damaged = kind >= 55;
    QStringList lines{QStringLiteral("[ 当選番号 ]")};
    for (int k = 1; k <= draws; ++k)
        lines << ((damaged && chance(rng, 15))
                          ? damagedLine(rng)
                          : QStringLiteral("第%1回=").arg(k) + randomDraw(rng));
    const QString ending =
            damaged && chance(rng, 30) ? QStringLiteral("\r") : QStringLiteral("\r\n");
    writeBytes(path, encodeFileText(lines.join(ending) + ending));
    return {!damaged};
}

// Answers everything the program asks at random, and still records it all.
class SoakPlatform : public FakePlatform
{
public:
    // The generator is shared by reference with the owner, so answers and events draw from one
    // stream and a single seed replays both. The generator must outlive this object.
    SoakPlatform(Rng &rng, const QString &folder)
        : m_rng(rng)
        , m_folder(folder)
    {
        // The low three bits of the style select the set of buttons, and the higher bits are
        // ignored here. A style of 35 gives 35 & 7 = 3, so Yes, No and Cancel are equally likely.
        boxPolicy = [this](const Box &box) {
            switch (box.style & 7) {
            case 1:
                return chance(m_rng, 70) ? int(AnswerOk) : int(AnswerCancel);
            case 3: {
                const int answers[] = {AnswerYes, AnswerNo, AnswerCancel};
                return answers[pick(m_rng, 3)];
            }
            default:
                return int(AnswerOk);
            }
        };
    }

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override
    {
        // The base call is made for its record; its answer is dropped in favour of the random one
        // below.
        FakePlatform::inputBox(prompt, title, defaultText);
        static const QList<QString> answers = {QString(),
                                               QStringLiteral(" 7,17"),
                                               QStringLiteral("13, 1,22,"),
                                               QStringLiteral("13,1,22"),
                                               QStringLiteral("13,13"),
                                               QStringLiteral("44"),
                                               QStringLiteral(" 1, 2, 3, 4, 5"),
                                               QStringLiteral("0,7"),
                                               QStringLiteral("7,3"),
                                               QStringLiteral("3,"),
                                               QStringLiteral("0 7"),
                                               QStringLiteral("90,99"),
                                               QStringLiteral("a,b"),
                                               QStringLiteral("-5,+2.7"),
                                               QStringLiteral("99999999999,1"),
                                               QStringLiteral("1234567890123456")};
        // Three in ten accept the default text, six in ten take a prepared answer, and one in ten
        // types junk.
        const int kind = pick(m_rng, 10);
        if (kind < 3)
            return defaultText;
        if (kind < 9)
            return oneOf(m_rng, answers);
        return junk(m_rng, 20);
    }

    std::optional<QString> openFileName(const FileDialogSpec &spec) override
    {
        FakePlatform::openFileName(spec);
        return chosenPath(false);
    }

    std::optional<QString> saveFileName(const FileDialogSpec &spec) override
    {
        FakePlatform::saveFileName(spec);
        return chosenPath(true);
    }

    int popupMenu(Popup menu) override
    {
        FakePlatform::popupMenu(menu);
        // Gives -1, 0, 1 or 2.
        return pick(m_rng, 4) - 1;
    }

    StartResult startProgram(const QString &program, const QStringList &arguments) override
    {
        FakePlatform::startProgram(program, arguments);
        return randomStart();
    }

    StartResult openDocument(const QString &pathOrUrl) override
    {
        FakePlatform::openDocument(pathOrUrl);
        return randomStart();
    }

private:
    StartResult randomStart()
    {
        if (chance(m_rng, 80))
            return {};
        return {false, QStringLiteral("プログラムを起動できません。")};
    }

    // Files in the data folder (some existing, some not), the folder itself,
    // a folder where a file is expected, a path in a missing folder. Never the
    // history or the environment file for saving.
    std::optional<QString> chosenPath(bool saving)
    {
        const QDir data(m_folder);
        switch (pick(m_rng, 9)) {
        case 0:
            return std::nullopt;
        case 1:
            return data.filePath(QStringLiteral("missing-%1.txt").arg(pick(m_rng, 3)));
        case 2:
            return data.path();
        case 3:
            return data.filePath(QStringLiteral("folder.txt"));
        case 4:
            return data.filePath(QStringLiteral("no such folder/rows.txt"));
        case 5:
            // Only an open dialog may name the history, which lies one level above the data
            // folder. When saving, the case falls through to a rows file, since a save over the
            // history would make checkAfter report it as changed.
            if (!saving)
                return QDir(m_folder + QStringLiteral("/.."))
                        .filePath(QStringLiteral("atarigrp.txt"));
            [[fallthrough]];
        default:
            // The numbers 0 to 3 match the four files that fillRandomFiles writes.
            return data.filePath(QStringLiteral("rows-%1.txt").arg(pick(m_rng, 4)));
        }
    }

    Rng &m_rng;
    QString m_folder;
};

// Where a history's damaged lines put the exact tables out of reach, the
// random search ends at its bound of work; the soak meets many such searches
// and keeps them short.
void shortenSearches(Form1 &form)
{
    // The limit belongs to one Form1 object, so this has to be called again for every form
    // created, as setUp and the restart in run both do.
    form.searchLimits.comparisons = 20'000'000;
}

// One sequence: a fresh start in its own folder and a long run of events.
class Sequence
{
public:
    Sequence(quint64 seed, int events)
        : m_rng(seed)
        , m_seed(seed)
        , m_events(events)
    {}

    // Empty when every event kept the invariants, else what broke and where.
    QString run();

private:
    // An event is picked in proportion to its weight. The name also steers checkAfter and the list
    // of generators in run, which compare it as text, so renaming an event means changing those
    // places too.
    struct Event
    {
        const char *name;
        int weight;
        std::function<void()> action;
    };

    void setUp();
    void prepareInputs();
    QList<Event> events();
    void fillRandomFiles();
    void playDialog(Dialog &dialog);
    QString checkAfter(const Event &event, bool generator, const QStringList &rowsBefore);

    // Declared before m_platform, which keeps a reference to it. The form in turn is built on the
    // platform and declared after it. Members are destroyed in reverse order, so each goes before
    // what it refers to; keep this order.
    Rng m_rng;
    quint64 m_seed;
    int m_events;
    WorkDir m_dir;
    QString m_data;
    std::unique_ptr<SoakPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    HistoryState m_history;
    // What the history file held when the soak itself last wrote it. Every rewrite must refresh
    // this copy, or the next event gets the blame for the change.
    QByteArray m_historyBytes;
    QByteArray m_iniBytes;
};

// Lays out the folder first and creates the form last, so that everything is in place when run
// calls Form_Load.
void Sequence::setUp()
{
    m_data = m_dir.file(QStringLiteral("data"));
    QDir().mkpath(m_data);
    QDir().mkpath(QDir(m_data).filePath(QStringLiteral("folder.txt")));
    fillRandomFiles();
    // One sequence in ten starts without an environment file.
    if (chance(m_rng, 90)) {
        Settings settings;
        settings.dataDir = m_data;
        settings.editor =
                chance(m_rng, 50) ? m_dir.file(QStringLiteral("editor")) : junk(m_rng, 10);
        settings.calcSoft = chance(m_rng, 50) ? m_dir.file(QStringLiteral("calc")) : QString();
        writeEnvironmentFile(m_dir.file(QStringLiteral("Kazumiru.ini")), settings);
        // The editor path, when chosen above, names a file that exists, while nothing here creates
        // the calc path. The settings thus hold both kinds.
        writeBytes(m_dir.file(QStringLiteral("editor")), QByteArray());
    }
    m_history = writeHistory(m_rng, m_dir.file(QStringLiteral("atarigrp.txt")));
    m_historyBytes = readBytes(m_dir.file(QStringLiteral("atarigrp.txt")));
    m_platform = std::make_unique<SoakPlatform>(m_rng, m_data);
    m_platform->dialogScript = [this](Dialog &dialog) { playDialog(dialog); };
    m_form = std::make_unique<Form1>(*m_platform);
    m_form->fixedSeed = m_seed;
    shortenSearches(*m_form);
}

// Writes 0 to 13 lines per file, so a file can be empty or hold more than the ten rows of the
// sheet. Junk lines can contain line breaks of their own, and the last line gets no ending.
void Sequence::fillRandomFiles()
{
    for (int i = 0; i < 4; ++i) {
        QStringList lines;
        const int n = pick(m_rng, 14);
        for (int k = 0; k < n; ++k)
            lines << (chance(m_rng, 70) ? randomCombination(m_rng) : junk(m_rng, 25));
        writeBytes(QDir(m_data).filePath(QStringLiteral("rows-%1.txt").arg(i)),
                   encodeFileText(lines.join(QStringLiteral("\r\n"))));
    }
}

// The user in the settings dialog: edits the texts, picks folders and drives,
// follows the link, and leaves it by OK, Cancel or the close box.
void Sequence::playDialog(Dialog &dialog)
{
    QString *texts[] = {&dialog.Text1, &dialog.Text2, &dialog.Text3, &dialog.Text4};
    const int steps = pick(m_rng, 6);
    for (int i = 0; i < steps; ++i) {
        switch (pick(m_rng, 5)) {
        case 0:
            *texts[pick(m_rng, 4)] = chance(m_rng, 50) ? junk(m_rng, 30) : m_data;
            break;
        case 1:
            // Selects -1 to 3, so an index below the first button is tried as well.
            dialog.Option1.select(pick(m_rng, 5) - 1);
            break;
        case 2: {
            const QString folders[] = {m_dir.path(), m_data,
                                       QDir(m_data).filePath(QStringLiteral("folder.txt")),
                                       m_dir.file(QStringLiteral("gone"))};
            dialog.Dir1_Change(folders[pick(m_rng, 4)]);
            break;
        }
        case 3:
            // first() must not be called on an empty list.
            if (!dialog.Drive1.list.isEmpty())
                dialog.Drive1_Change(dialog.Drive1.list.first());
            break;
        default:
            dialog.Label11_Click();
            break;
        }
    }
    // Exactly one way of leaving is taken, also when no step was made before it.
    switch (pick(m_rng, 3)) {
    case 0:
        dialog.OKButton_Click();
        break;
    case 1:
        dialog.CancelButton_Click();
        break;
    default:
        dialog.Form_QueryUnload();
        break;
    }
}

void Sequence::prepareInputs()
{
    // The rows vary in what a paste must cope with: a label before a tab, a heading and an empty
    // line, a leading comma, lone CR endings, and one combination broken over two lines by LF.
    static const QList<QString> clips = {
            QString(),
            QStringLiteral(" 3,11,17,25,38,43\r\n10,20,30,40,41,42\r\n"),
            QStringLiteral("A\t 3,11,17,25,38,43\r\nB\t 1, 2, 3, 4, 5, 6"),
            QStringLiteral("heading\r\n\r\n3,11,17,25,38,43\r\n,5,6,7,8,9,10"),
            QStringLiteral("\r 1, 2, 3, 4, 5, 6\r\r"),
            QStringLiteral(" 1, 2, 3\n 4, 5, 6\n")};
    m_platform->clipboard = chance(m_rng, 70) ? oneOf(m_rng, clips) : junk(m_rng, 300);
}

QList<Sequence::Event> Sequence::events()
{
    // The actions capture f and rng by reference, which binds them to the form and the generator
    // themselves, not to these local names. They stay valid after the return, but only until
    // m_form is replaced; then the list must be built again.
    Form1 &f = *m_form;
    Rng &rng = m_rng;
    // Picks one of rows 1 to 10 in column 1 and sometimes a selection, whose end may lie above its
    // start. The actions that use it copy it, because it is a local of this function.
    auto sheetCell = [&f, &rng] {
        f.MSFlexGrid2.setRow(1 + pick(rng, 10));
        f.MSFlexGrid2.setCol(1);
        if (chance(rng, 30))
            f.MSFlexGrid2.setRowSel(1 + pick(rng, 10));
    };
    return {
            {"ﾃﾞｰﾀ 呼出し", 4, [&f] { f.MnuDopen_Click(); }},
            {"ﾃﾞｰﾀ 保存", 4, [&f] { f.MnuDsave_Click(); }},
            {"終　了", 1, [&f] { f.MnuFclose_Click(); }},
            {"回数ﾁｪｯｸ", 8, [&f] { f.MnuYdatachk_Click(); }},
            {"成績集計", 3, [&f] { f.MnuCheckSummary_Click(); }},
            {"番号登録", 1, [&f] { f.MnuTbantoroku_Click(); }},
            {"手　動", 5, [&f] { f.MnuHdmake_Click(); }},
            {"半自動", 3, [&f] { f.MnuSemiatmk_Click(); }},
            {"強ランダム１", 2, [&f] { f.mkrnd1_Click(); }},
            {"強ランダム２", 2, [&f] { f.mkrnd2_Click(); }},
            {"弱ランダム１", 2, [&f] { f.mkjrnd1_Click(); }},
            {"弱ランダム２", 2, [&f] { f.mkjrnd2_Click(); }},
            {"驚異のﾗﾝﾀﾞﾑ", 2, [&f] { f.mksprnd1_Click(); }},
            {"推奨ﾗﾝﾀﾞﾑ", 2, [&f] { f.mkmyoso_Click(); }},
            {"1or2ﾗﾝﾀﾞﾑ", 2, [&f] { f.mk1or2_Click(); }},
            {"Onebyone", 4, [&f] { f.MnuMs1b1_Click(); }},
            {"設定登録", 1, [&f] { f.MnuKtoroku_Click(); }},
            {"click on the sheet", 8, sheetCell},
            {"key on the sheet", 14,
             [&f, &rng] {
                 static const QString keys = QStringLiteral("0123456789, ,,\b\b\bxｱ\r");
                 // Five keys in 100 are any code unit below the surrogates instead of one from the
                 // string.
                 f.MSFlexGrid2_KeyPress(chance(rng, 95) ? keys[pick(rng, int(keys.size()))]
                                                        : QChar(char16_t(pick(rng, 0xD800))));
             }},
            {"typing a combination", 5,
             [&f, &rng, sheetCell] {
                 sheetCell();
                 // Sends one backspace for each character the cell holds. The length is read once,
                 // before the first key, because the text may shrink as the keys arrive.
                 for (qsizetype n = f.MSFlexGrid2.text().size(); n > 0; --n)
                     f.MSFlexGrid2_KeyPress(QChar(8));
                 for (QChar c : randomCombination(rng))
                     f.MSFlexGrid2_KeyPress(c);
             }},
            {"mouse on the sheet", 6,
             [&f, &rng, sheetCell] {
                 sheetCell();
                 f.MSFlexGrid2_MouseDown(1 + pick(rng, 2));
             }},
            {"？ (order)", 3, [&f] { f.Command1_Click(); }},
            {"click on the board", 12,
             [&f, &rng] {
                 // A hidden board cannot be clicked, so the event does nothing, yet the checks
                 // after it still run. The results grid, the second ？ button and the option frames
                 // are guarded in the same way.
                 if (!f.MSFlexGrid3.visible())
                     return;
                 f.MSFlexGrid3.setRow(pick(rng, 10));
                 f.MSFlexGrid3.setCol(pick(rng, 5));
                 f.MSFlexGrid3_Click();
             }},
            {"click on the results", 4,
             [&f, &rng] {
                 if (!f.MSFlexGrid1.visible())
                     return;
                 f.MSFlexGrid1.setRow(1 + pick(rng, 10));
                 // With 21 columns this gives 1 to 20. With a single column std::max keeps the
                 // argument of pick at 1 instead of 0.
                 f.MSFlexGrid1.setCol(1 + pick(rng, std::max(1, f.MSFlexGrid1.cols() - 1)));
                 f.MSFlexGrid1_Click();
             }},
            {"mouse on the results", 3,
             [&f, &rng] {
                 if (f.MSFlexGrid1.visible())
                     f.MSFlexGrid1_MouseDown(1 + pick(rng, 2));
             }},
            {"？ (reverse)", 3,
             [&f] {
                 if (f.Command2Visible)
                     f.Command2_Click();
             }},
            {"Option1", 6,
             [&f, &rng] {
                 if (!f.Frame1Visible)
                     return;
                 const int i = pick(rng, 10);
                 f.Option1.select(i);
                 f.Option1_Click(i);
             }},
            {"Option2", 4,
             [&f, &rng] {
                 if (!f.Frame2Visible)
                     return;
                 const int i = pick(rng, 10);
                 f.Option2.select(i);
                 f.Option2_Click(i);
             }},
            {"Option3", 3,
             [&f, &rng] {
                 if (!f.Frame4Visible)
                     return;
                 const int i = pick(rng, 3);
                 f.Option3.select(i);
                 f.Option3_Click(i);
             }},
            {"scroll bar", 6,
             [&f, &rng] {
                 // An upper end below min is raised to min, so the span is at least 1. With min 1
                 // and max 500 the span of 500 is cut to 200 and the values run from 1 to 200;
                 // with max below min only min itself is sent.
                 const int lo = f.HScroll1.min, hi = std::max(f.HScroll1.min, f.HScroll1.max);
                 f.HScroll1_Change(lo + pick(rng, std::min(hi - lo + 1, 200)));
             }},
            {"typing in the memo", 3,
             [&f, &rng] {
                 TextBox &memo = f.Text1;
                 // Each line relies on the one before: the cursor is drawn from the length after
                 // the insertion, and the selection from what is left behind the cursor. With 20
                 // characters and selStart 15, selLength is 0 to 5, so it never runs past the end.
                 memo.text.insert(pick(rng, int(memo.text.size()) + 1), junk(rng, 12));
                 memo.selStart = pick(rng, int(memo.text.size()) + 1);
                 memo.selLength = pick(rng, int(memo.text.size()) - memo.selStart + 1);
             }},
            {"mouse on the memo", 3, [&f, &rng] { f.Text1_MouseDown(1 + pick(rng, 2)); }},
    };
}

// Returns the first fault found, or an empty string. rowsBefore must be the sheet as it stood just
// before the event, since the generator check works by comparing the two states.
QString Sequence::checkAfter(const Event &event, bool generator, const QStringList &rowsBefore)
{
    const QString fault = formInvariantFault(*m_form, *m_platform);
    if (!fault.isEmpty())
        return fault;
    if (readBytes(m_dir.file(QStringLiteral("atarigrp.txt"))) != m_historyBytes)
        return QStringLiteral("the history file was changed");
    // Only the settings dialog writes the environment file.
    const QByteArray ini = readBytes(m_dir.file(QStringLiteral("Kazumiru.ini")));
    if (ini != m_iniBytes && qstrcmp(event.name, "設定登録") != 0)
        return QStringLiteral("the environment file was changed");
    // The new content becomes the baseline, so a change made by the settings dialog is not held
    // against the next event.
    m_iniBytes = ini;
    // Over a well-formed history every generator writes proper combinations:
    // rows it changed and did not leave empty hold ten of them.
    if (generator && m_history.wellFormed) {
        const QStringList after = sheetRows(*m_form);
        // A generator that changed nothing or left the sheet empty is not judged. Once it counts
        // as having written, all ten rows must pass, so a sheet with four combinations and six
        // empty rows is a fault.
        const bool written = after != rowsBefore && after != QStringList(10, QString());
        for (int k = 1; written && k <= 10; ++k) {
            if (!isCombinationText(after[k - 1], kGame6of43))
                return QStringLiteral("%1 wrote \"%2\" into row %3")
                        .arg(QString::fromUtf8(event.name), after[k - 1])
                        .arg(k);
        }
    }
    // A summary counts what the results grid shows for the rows on the sheet.
    if (qstrcmp(event.name, "成績集計") == 0 && m_form->summaryRequested) {
        // The request is used up here. Left set, it would have a later event of this kind that
        // makes no summary checked against old figures.
        m_form->summaryRequested = false;
        const CheckSummary &summary = m_form->summary.last;
        if (summary.maxn != m_form->maxn())
            return QStringLiteral("the summary is of %1 draws, the table holds %2")
                    .arg(summary.maxn)
                    .arg(m_form->maxn());
        const QStringList rows = sheetRows(*m_form);
        for (int k = 1; k <= 10; ++k) {
            if (summary.combinations[size_t(k - 1)] != rows[k - 1])
                return QStringLiteral("the summary's row %1 is not the sheet's").arg(k);
            // Counts the tiers again from the grid, apart from the summary's own counting. The
            // whole array is compared, so entries beyond the fifth must be zero in the summary
            // too.
            std::array<int, kMaxTiers> shown{};
            for (int m = 1; m < m_form->MSFlexGrid1.cols(); ++m) {
                const QString cell = m_form->MSFlexGrid1.textMatrix(k, m);
                // The first empty cell ends the row; the test also protects back(), which needs at
                // least one character.
                if (cell.isEmpty())
                    break;
                // The last character of a cell carries the tier: "3" gives 3 and adds to shown[2].
                // Anything outside 1 to 5 is not counted.
                const int tier = cell.back().unicode() - '0';
                if (tier >= 1 && tier <= 5)
                    ++shown[size_t(tier - 1)];
            }
            if (shown != summary.rows[size_t(k - 1)].tier)
                return QStringLiteral("the summary's row %1 differs from the results grid").arg(k);
        }
    }
    return QString();
}

QString Sequence::run()
{
    setUp();
    if (!m_form->Form_Load())
        return QStringLiteral("start-up failed");
    // Read after Form_Load, so whatever start-up does to the file is not blamed on the first
    // event.
    m_iniBytes = readBytes(m_dir.file(QStringLiteral("Kazumiru.ini")));
    QList<Event> list = events();
    // Summed once. A list rebuilt after a restart has the same weights, so the total still holds.
    int total = 0;
    for (const Event &e : list)
        total += e.weight;
    QStringList trail;
    for (int i = 0; i < m_events; ++i) {
        if (m_form->quitRequested) {
            // The program ended; the user starts it again in the same folder.
            m_form = std::make_unique<Form1>(*m_platform);
            // Derived from the sequence's seed and the event number, so a replay gives the same
            // value: seed 20240601 restarted at event 40 gets 20240641.
            m_form->fixedSeed = m_seed + quint64(i);
            shortenSearches(*m_form);
            if (!m_form->Form_Load())
                return QStringLiteral("seed %1: start-up failed after an exit").arg(m_seed);
            m_iniBytes = readBytes(m_dir.file(QStringLiteral("Kazumiru.ini")));
            trail << QStringLiteral("(started again)");
            // The old actions refer to the form that has just been destroyed, so the list must be
            // rebuilt before one of them runs.
            list = events();
        }
        // Now and then the user edits the history or the data files.
        if (chance(m_rng, 3)) {
            // The flag and the bytes are renewed together; checkAfter relies on both describing
            // the file now on disk.
            m_history = writeHistory(m_rng, m_dir.file(QStringLiteral("atarigrp.txt")));
            m_historyBytes = readBytes(m_dir.file(QStringLiteral("atarigrp.txt")));
            trail << QStringLiteral("(new history)");
        }
        if (chance(m_rng, 2))
            fillRandomFiles();
        prepareInputs();
        // Walks the list and takes off weights until the roll falls inside one. The weights begin
        // 4, 4, 1, 8: a roll of 6 passes the first, leaving 2, and lands on the second. As the
        // roll is below the total, the index cannot leave the list.
        int roll = pick(m_rng, total);
        qsizetype index = 0;
        while (roll >= list[index].weight)
            roll -= list[index++].weight;
        const Event &event = list[index];
        trail << QString::fromUtf8(event.name);
        // Keeps the last twelve entries, the present event included, for the fault message.
        if (trail.size() > 12)
            trail.removeFirst();
        // The generators that write only proper combinations (the
        // semi-automatic one writes the user's fixed numbers as given).
        static const QStringList generators = {
                QStringLiteral("強ランダム１"), QStringLiteral("強ランダム２"),
                QStringLiteral("弱ランダム１"), QStringLiteral("弱ランダム２"),
                QStringLiteral("驚異のﾗﾝﾀﾞﾑ"),  QStringLiteral("推奨ﾗﾝﾀﾞﾑ"),
                QStringLiteral("1or2ﾗﾝﾀﾞﾑ")};
        const bool generator = generators.contains(QString::fromUtf8(event.name));
        const QStringList rowsBefore = sheetRows(*m_form);
        event.action();
        const QString fault = checkAfter(event, generator, rowsBefore);
        if (!fault.isEmpty())
            return QStringLiteral("seed %1, event %2 (%3): %4\n  events before: %5")
                    .arg(m_seed)
                    .arg(i)
                    .arg(QString::fromUtf8(event.name), fault, trail.join(QStringLiteral(", ")));
        // Comes after checkAfter, which hands the platform to the invariant check; the next event
        // then starts with empty records.
        m_platform->clearRecords();
    }
    return QString();
}

// A variable that is unset or not a whole number gives the fallback. Zero and negative numbers are
// taken as they are, and as a count of sequences they mean that no sequence runs.
int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void randomEventSequencesKeepTheWindowWhole();
};

// Sequence s runs on seed base + s, and a fault message names that seed. If it says 20240605,
// KZ_SOAK_SEED=20240605 with KZ_SOAK_SEQUENCES=1 replays that sequence alone. By default 120
// sequences of 250 events make 30,000 events. QVERIFY2 leaves the function at the first fault, so
// later seeds are not tried.
void TestSoak::randomEventSequencesKeepTheWindowWhole()
{
    const int sequences = environmentNumber("KZ_SOAK_SEQUENCES", 120);
    const quint64 base = quint64(environmentNumber("KZ_SOAK_SEED", 20240601));
    for (int s = 0; s < sequences; ++s) {
        Sequence sequence(base + quint64(s), 250);
        const QString fault = sequence.run();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// Starts a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
