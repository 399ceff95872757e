#pragma once

// The main window's model (Form1): its data, its controls and every command of
// the main window. The commands are defined in the files beside this one, one
// per menu area (startup and panels in form1.cpp, then historycommands.cpp,
// sheetcommands.cpp, checkcommands.cpp, statscommands.cpp,
// generatorcommands.cpp, dialog.cpp for the settings); each feature added
// later is a small model of its own (historycheckmodel, numberchartmodel,
// checksummarymodel, resultsimportmodel, windistributionmodel, wheelmodel,
// backtestcommand) that takes the values its command needs and gives back its
// result; the commands that run them are in analysiscommands.cpp.

#include "actions/generate.h"
#include "actions/historyload.h"
#include "base/controls.h"
#include "base/game.h"
#include "base/grid.h"
#include "base/platform.h"
#include "generators/generator.h"
#include "generators/searchlimits.h"
#include "history/drawhistory.h"
#include "models/backtestcommand.h"
#include "models/checksummarymodel.h"
#include "models/historycheckmodel.h"
#include "models/historysource.h"
#include "models/numberchartmodel.h"
#include "models/preparedread.h"
#include "models/purchasemodel.h"
#include "models/resultsimportmodel.h"
#include "models/wheelmodel.h"
#include "models/windistributionmodel.h"
#include "stats/freqtable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace kz {

class Dialog;

// The main window's model: its module data, the state of every control the
// commands read or write, and the commands themselves as event handlers. The
// window draws this state and forwards the user's actions; tests drive it
// directly with a scripted Platform. It is the history source of the models
// that read the history.
class Form1 : public HistorySource
{
    Platform &m_platform;

public:
    explicit Form1(Platform &platform);
    ~Form1();
    Form1(const Form1 &) = delete;
    Form1 &operator=(const Form1 &) = delete;

    Platform &platform() { return m_platform; }
    // The game the window plays.
    const Game *game = &kGame6of43;
    // Plays another game: asks before erasing a sheet that holds data, then
    // empties the sheet, hides the results and forgets the draws read, which
    // are read anew from the game's own history. False when nothing changed.
    bool switchGame(const Game &next);

    // ---- module data -------------------------------------------------------
    QString startdir; // the start-up directory
    QString editdir;  // the editor program
    QString datadir;  // start folder of the file dialogs
    QString calcdir;  // the spreadsheet program
    QString browsdir; // the web browser
    QString cbdata;   // text last taken from or put on the clipboard
    // The draw table; empty until the history has been read once.
    DrawHistory tdata;
    int maxn() const { return tdata.isEmpty() ? 0 : tdata.maxn(); }
    bool hasTable() const { return !tdata.isEmpty(); }
    FreqTable freqtab;
    StartTable freqtab2;
    int sttoukei = 0;
    // The check results as the results grid shows them (in draw order after a
    // check, reversed after the reversal button); empty while the grid is.
    std::optional<CheckRun> shownCheck;
    // The last check as it found its results, in draw order; empty until one
    // ran and again once the results grid has been cleared.
    std::optional<CheckRun> lastCheck;
    // The limits last given at the win-limit input of strong or weak random 2.
    std::optional<std::pair<int, int>> lastWinLimits;
    // When set, every generator is seeded with this value instead of the clock (tests).
    std::optional<quint64> fixedSeed;
    // The bounds of the generators' random searches.
    SearchLimits searchLimits;

    // ---- controls ----------------------------------------------------------
    Grid MSFlexGrid1{11, 17, 1, 1, 12};  // check results
    Grid MSFlexGrid2{11, 2, 1, 1, 12};   // combination sheet
    Grid MSFlexGrid3{10, 5, 0, 0, 12};   // mouse input board
    Grid MSFlexGrid4{10, 5, 0, 0, 12};   // mark sheet
    Grid MSFlexGrid5{25, 2, 0, 0, 9.75}; // best 25
    Label Label1{QStringLiteral("当選回数　（第ｍ回＝ｎ等）"),
                 QStringLiteral("12=3(例) は,第12回で3等当選という意味"), 12, true};
    Label Label2{QStringLiteral("マウス入力盤"), QString(), 12, true};
    Label Label4{QString(), QString(), 12, true};
    bool Frame1Visible = true;
    bool Frame2Visible = true;
    bool Frame4Visible = true;
    bool Command2Visible = true;
    OptionGroup Option1{10};
    OptionGroup Option2{10};
    OptionGroup Option3{3};
    ScrollBar HScroll1;
    TextBox Text1{QStringLiteral("簡易メモ\r\n"), 0, 0};
    // The sheet has asked for the keyboard focus (the window gives it).
    bool sheetFocusRequested = false;
    // Set once the program is to end; the window then closes.
    bool quitRequested = false;

    // ---- start-up, panels, exit (form1.cpp) ---------------------------------
    // Runs the start-up sequence; false when the program cannot go on.
    bool Form_Load();
    void hidepanels();
    void MnuFclose_Click();
    void MnuKtoroku_Click();
    // The settings dialog while it is loaded (also hidden, after a failed OK).
    Dialog *settingsDialog() const { return m_dialog.get(); }

    // ---- draw history (historycommands.cpp) ---------------------------------
    // Reads the history anew; false when it could not be read (the user has been
    // told, and the last good table is kept). A reading the window prepared for
    // this command is taken once instead of reading the file again.
    bool tdataread();
    // The end of a reading: the table taken, or the messages shown (and the
    // last good table kept); false when the reading failed.
    bool takeHistory(HistoryLoad &&load);
    std::optional<PreparedRead> prepared;
    QString historyPath() const override;
    bool readHistory() override { return tdataread(); }
    const DrawHistory &history() const override { return tdata; }
    const Game &historyGame() const override { return *game; }
    void HScroll1_Change(int value);
    void MnuTbantoroku_Click();

    // ---- combination sheet (sheetcommands.cpp) -----------------------------
    void sheetlayout();
    bool sheethasdata() const;
    int sheetcheck();
    void MnuDopen_Click();
    void MnuDsave_Click();
    void MnuHdmake_Click();
    void boardlayout();
    void MSFlexGrid3_Click();
    void Option1_Click(int index);
    void MSFlexGrid2_KeyPress(QChar key);
    void MSFlexGrid2_MouseDown(int button);
    void Command1_Click();
    void mnucopy1_Click();
    void mnupaste1_Click();
    void mnudelete1_Click();
    void mnucopy2_Click();
    void mnupaste2_Click();
    void mnudelete2_Click();
    void Text1_MouseDown(int button);
    void MnuMs1b1_Click();
    void mseetlay();
    void mseetmark(int row);
    void Option2_Click(int index);

    // ---- winning check (checkcommands.cpp) ---------------------------------
    // R, the number of result columns for the current maxn.
    int resultColumns() const;
    void MnuYdatachk_Click();
    void resultlayout();
    void prizecheck();
    // Fills the results grid's rows A to J with the wins of the run.
    void showResults(const CheckRun &run);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(int button);
    void Command2_Click();
    QString resulttext() const;
    void pmnu3save_Click();
    void pmnu3prt_Click();
    void pmnu3cancell_Click();

    // ---- number statistics (statscommands.cpp) -----------------------------
    void freqinit();
    void freqcount();
    void freqsort(int k);
    void best25layout();
    void Option3_Click(int index);

    // ---- generators (generatorcommands.cpp) --------------------------------
    // The seed of the next generator: fixedSeed, else the platform's clock.
    quint64 generatorSeed();
    // Makes ten rows from the draw table and the answers given (under the busy
    // pointer unless busy is false) and writes them to rows A to J, in the
    // order the sheet sorts them.
    GenerateResult makeTen(const GenerateRequest &request, bool busy = true);
    void MnuSemiatmk_Click();
    void mkrnd1_Click();
    void mkrnd2_Click();
    void mkjrnd1_Click();
    void mkjrnd2_Click();
    void mksprnd1_Click();
    void mkmyoso_Click();
    void mk1or2_Click();
    void sttoukeimk();

    // ---- the analysis menu (analysiscommands.cpp) ---------------------------
    // Each feature is a small model of its own beside this one; these commands
    // give it what it needs and keep what it gives back.
    HistoryCheckModel historyCheck{m_platform, *this};
    NumberChartModel numberChart;
    CheckSummaryModel summary{m_platform};
    ResultsImportModel resultsImport{m_platform, *this};
    WinDistributionModel winDistribution;
    WheelModel wheel{m_platform};
    // Set by a summary that is ready to be shown; the window opens it.
    bool summaryRequested = false;

    void MnuHistoryCheck_Click();
    void MnuNumberChart_Click();
    void MnuWinDistribution_Click();
    // Sums up the last check, running the check first when none has run or
    // the sheet no longer holds the rows it checked.
    void MnuCheckSummary_Click();
    void MnuResultsImport_Click();
    // The start-number table the distribution takes weak random's start
    // numbers from: the run's, where it has been filled.
    std::optional<StartTable> winStartTable() const;

    // The wheel's pools, and its tickets to the sheet or to files.
    QList<int> wheelPoolFromSheet() const;
    QList<int> wheelPoolFromBest25();
    void wheelToSheet(int page);
    void wheelSave();

    // The purchase record, and the sheet's filled rows recorded as bought.
    PurchaseModel purchases{m_platform, *this};
    QString recordSheetPurchase(int draw, int units);

    // The backtest's start and its prizes file.
    BacktestStart backtestStart(const BacktestChoice &choice);
    std::optional<QString> chooseBacktestPrizes();

private:
    std::unique_ptr<Dialog> m_dialog; // kept while loaded (also hidden, after a failed OK)
};

} // namespace kz
