// The main window model's start-up sequence, the panels and the exit.
#include "models/form1.h"

#include "base/errortext.h"
#include "models/dialog.h"
#include "settings/environmentfile.h"
#include "sheet/sheetgrid.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

// The start-up's box for a file it cannot read, naming it; a missing file,
// which is made anew, keeps its short text.
QString startupErrorText(OsError error, const QString &path)
{
    return error == OsError::FileNotFound ? errorText(error) : fileErrorText(error, path);
}

} // namespace

Form1::Form1(Platform &platform)
    : m_platform(platform)
{}

Form1::~Form1() = default;

bool Form1::Form_Load()
{
    startdir = QDir::currentPath();
    const QString iniPath = QDir(startdir).filePath(environmentFileName());

    SettingsRead read = readEnvironmentFile(iniPath);
    if (!read.ok()) {
        // Only a missing file is made anew: a file that exists but cannot be read
        // still holds the user's settings, and writing over it would lose them.
        if (!QFileInfo::exists(iniPath) || read.error == OsError::FileNotFound) {
            const OsError written =
                    writeEnvironmentFile(iniPath, Settings{editdir, datadir, calcdir, browsdir});
            if (written != OsError::None) {
                // One box says it all, and the program runs with empty settings.
                m_platform.messageBox(environmentNotCreatedMessage(iniPath, written),
                                      MsgExclamation);
                hidepanels();
                sheetlayout();
                return true;
            }
            m_platform.messageBox(startupErrorText(read.error, iniPath), MsgOkOnly);
            read = readEnvironmentFile(iniPath);
        } else {
            m_platform.messageBox(startupErrorText(read.error, iniPath), MsgOkOnly);
        }
    }
    if (read.ok()) {
        editdir = read.settings.editor;
        datadir = read.settings.dataDir;
        calcdir = read.settings.calcSoft;
        browsdir = read.settings.browser;
    }
    hidepanels();
    sheetlayout();
    return true;
}

bool Form1::switchGame(const Game &next)
{
    if (next == *game)
        return false;
    if (sheethasdata()) {
        if (m_platform.messageBox(eraseQuestion(), MsgOkCancelQuestion) != AnswerOk)
            return false;
        clearSheetRows(MSFlexGrid2);
    }
    game = &next;
    tdata = DrawHistory();
    sttoukei = 0;
    // What was read, counted or made belongs to the game left: none of it
    // may be shown or summed up as the new game's.
    prepared.reset();
    shownCheck.reset();
    lastCheck.reset();
    lastWinLimits.reset();
    MSFlexGrid1.clear();
    // The draw browser and the best-25 list show nothing of the game left:
    // the browser starts again as at start-up, the list at its next choice.
    Label4.caption.clear();
    HScroll1 = ScrollBar();
    MSFlexGrid5.clear();
    Option3.clear();
    summaryRequested = false;
    summary.last = CheckSummary();
    historyCheck.last = HistoryCheck();
    numberChart.last = NumberChart();
    winDistribution.last = WinDistribution();
    wheel.takeWheel(wheels::Wheel());
    freqinit();
    hidepanels();
    sheetlayout();
    return true;
}

void Form1::hidepanels()
{
    MSFlexGrid1.setVisible(false);
    MSFlexGrid3.setVisible(false);
    MSFlexGrid4.setVisible(false);
    MSFlexGrid5.setVisible(false);
    Label1.visible = false;
    Label2.visible = false;
    Command2Visible = false;
    Frame1Visible = false;
    Frame2Visible = false;
    Frame4Visible = false;
}

void Form1::MnuKtoroku_Click()
{
    // A dialog hidden after a failed OK is shown again as it was left.
    if (!m_dialog)
        m_dialog = std::make_unique<Dialog>(m_platform, startdir, browsdir);
    m_dialog->Show();
    if (!m_dialog->loaded)
        m_dialog.reset();
}

void Form1::MnuFclose_Click()
{
    if (m_platform.messageBox(QStringLiteral(" 終了します。 よろしいですか？"), MsgOkCancel) ==
        AnswerOk) {
        m_dialog.reset();
        quitRequested = true;
    }
}

} // namespace kz
