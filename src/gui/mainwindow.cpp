#include "gui/mainwindow.h"

#include "backtest/backtesttexts.h"
#include "base/textfile.h"
#include "gui/backtestchart.h"
#include "gui/backtestwindow.h"
#include "gui/busyrunner.h"
#include "gui/fonts.h"
#include "gui/gamechoice.h"
#include "gui/gridview.h"
#include "gui/helpmenu.h"
#include "gui/historycheckwindow.h"
#include "gui/memoedit.h"
#include "gui/numberchartwindow.h"
#include "gui/purchasewindow.h"
#include "gui/settingsdialog.h"
#include "gui/summarywindow.h"
#include "gui/twips.h"
#include "gui/wheelwindow.h"
#include "gui/windistributionwindow.h"
#include "gui/windowplace.h"
#include "models/dialog.h"
#include "purchase/purchasereport.h"
#include "sheet/sheetgrid.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace kz {

namespace {

const QString kFullWidthLetters = QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ");

// The places, in twips, of the controls a game's sizes move: as they are for
// six numbers, whose texts they were drawn for.
constexpr int kBrowserFrame[4] = {195, 180, 3825, 825};
constexpr int kBrowserLabel[4] = {45, 240, 3735, 330};
constexpr int kBrowserScroll[4] = {0, 585, 3788, 220};
constexpr int kMemo[4] = {195, 5099, 3825, 2205};
constexpr int kSheetGrid[4] = {195, 1350, 2600, 3225};
constexpr int kResultsGrid[4] = {2920, 1350, 8835, 3510};
constexpr int kReverseButton[4] = {2965, 1395, 340, 290};
constexpr int kSelectorFrame[4] = {3060, 1345, 960, 3210};
constexpr int kBoardGrid[4] = {4320, 1615, 1815, 2940};
constexpr int kBoardLabel[4] = {4320, 1120, 1815, 330};

// The draw browser's frame: the bonus numbers stand at the right end.
QString browserTitle(const Game &game)
{
    if (game.bonusPerDraw == 1)
        return QStringLiteral("当選番号：右端は,ボーナス数字");
    return QStringLiteral("当選番号：右端の") + QString::number(game.bonusPerDraw) +
           QStringLiteral("つは,ボーナス数字");
}

// A place moved right by `right` twips and widened by `wider`.
QRect placed(const int (&twips)[4], int right = 0, int wider = 0)
{
    return twRect(twips[0] + right, twips[1], twips[2] + wider, twips[3]);
}

// The draw browser's caption, "第9999回:" and a draw text, in half-width
// characters of 120 twips: the label keeps its width while a draw text fits.
int browserLabelWidth(const Game &game)
{
    constexpr int kCharacterWidth = 120, kCaptionCharacters = 9, kMargin = 255;
    return std::max(kBrowserLabel[2],
                    (kCaptionCharacters + game.drawTextWidth()) * kCharacterWidth + kMargin);
}

QString captionStyle(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name());
}

} // namespace

MainWindow::MainWindow(Platform *platform)
    : m_form(platform ? *platform : m_qtPlatform)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kazumiru"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_qtPlatform.parentWidget = this;
    m_qtPlatform.beforeModal = [this] { refresh(); };
    m_qtPlatform.showPopup = [this](Popup menu) { return execPopup(menu); };
    m_qtPlatform.showDialog = [this](Dialog &dialog) { showSettings(dialog); };
    buildControls();
    buildMenus();
    setUpBusy();
    // 11940 x 7635 twips: the working surface below the menu bar.
    centralWidget()->setFixedSize(796, 509);
    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

MainWindow::~MainWindow()
{
    // The grid views show the model's grids; they go first, so that nothing
    // draws from a grid after the model is gone (closing a visible window
    // hides its children, and the views then ask their grids for texts).
    delete takeCentralWidget();
}

void MainWindow::setGame(const Game &game, bool chosen)
{
    m_form.game = &game;
    m_gameChosen = chosen;
    showGame();
}

void MainWindow::buildGameMenu(QMenu *menu)
{
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const Game *game : kGames) {
        QAction *act = menu->addAction(gameCaption(*game));
        act->setObjectName(QStringLiteral("MnuGame") +
                           QString::fromUtf8(game->id.data(), qsizetype(game->id.size())));
        act->setCheckable(true);
        act->setActionGroup(group);
        connect(act, &QAction::triggered, this,
                [this, game] { run([this, game] { chooseGame(*game); }); });
        addAction(act);
    }
    showGame();
}

void MainWindow::chooseGame(const Game &game)
{
    // A wheel or a backtest at work is of the game played: it ends first.
    if ((m_wheel && m_wheel->isWorking()) || (m_backtest && m_backtest->isWorking())) {
        if (!(game == *m_form.game))
            m_form.platform().messageBox(
                    QStringLiteral(
                            "ﾎｲｰﾙ作成か成績の検証が終わってから、ゲームを切り替えて下さい。"),
                    MsgExclamation);
        showGame();
        return;
    }
    if (m_form.switchGame(game)) {
        m_gameChosen = true;
        rememberGame(game);
        // The analysis windows are laid out for the game they were opened in
        // (its tiers, numbers and tickets): the next command opens them anew.
        delete m_historyCheck;
        delete m_numberChart;
        delete m_winDistribution;
        delete m_summary;
        delete m_wheel;
        delete m_backtest;
        delete m_purchase;
    }
    // A switch refused leaves the item of the game still played checked.
    showGame();
}

void MainWindow::showGame()
{
    setWindowTitle(windowTitleFor(*m_form.game, m_gameChosen));
    layOutForGame();
    for (const Game *game : kGames) {
        if (QAction *act = findChild<QAction *>(
                    QStringLiteral("MnuGame") +
                    QString::fromUtf8(game->id.data(), qsizetype(game->id.size()))))
            act->setChecked(*game == *m_form.game);
    }
}

void MainWindow::layOutForGame()
{
    const Game &game = *m_form.game;
    // A wider sheet pushes what stands to its right further right; the
    // results keep their right edge and give up the room.
    const int sheet = sheetTextColumnWidth(game) - kSheetTextColumnWidth;
    m_grids[1]->setGeometry(placed(kSheetGrid, 0, sheet));
    m_grids[0]->setGeometry(placed(kResultsGrid, sheet, -sheet));
    m_command2->setGeometry(placed(kReverseButton, sheet));
    for (int f = 0; f < 2; ++f)
        m_frame[f]->setGeometry(placed(kSelectorFrame, sheet));
    m_grids[2]->setGeometry(placed(kBoardGrid, sheet));
    m_grids[3]->setGeometry(placed(kBoardGrid, sheet));
    m_label2->setGeometry(placed(kBoardLabel, sheet));
    // The draw browser widens for a longer draw text, and the memo below the
    // sheet with it, so that their right edges stay in line.
    const int browser = browserLabelWidth(game) - kBrowserLabel[2];
    m_frame[2]->setTitle(browserTitle(game));
    m_frame[2]->setGeometry(placed(kBrowserFrame, 0, browser));
    m_label4->setGeometry(placed(kBrowserLabel, 0, browser));
    m_hscroll->setGeometry(placed(kBrowserScroll, 0, browser));
    m_text1->setGeometry(placed(kMemo, 0, browser));
}

bool MainWindow::start()
{
    const bool ok = m_form.Form_Load();
    refresh();
    return ok;
}

template<typename F>
void MainWindow::run(F &&event)
{
    // No other command meanwhile: one is being prepared on a worker thread.
    if (m_refreshing || isBusy())
        return;
    event();
    refresh();
    if (m_form.quitRequested)
        close();
    // A command may have made a summary ready; it opens in its own window.
    if (m_form.summaryRequested) {
        m_form.summaryRequested = false;
        showSummary();
    }
}

void MainWindow::runEvent(const std::function<void()> &event)
{
    run(event);
}

void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("surface"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, colors::desktop());
    pal.setColor(QPalette::WindowText, Qt::white);
    central->setPalette(pal);
    setCentralWidget(central);

    auto makeFrame = [central](const QString &name, const QString &title, const QColor &color,
                               const QRect &rect) {
        auto *box = new QGroupBox(title, central);
        box->setObjectName(name);
        box->setGeometry(rect);
        box->setFont(gothicFont(9));
        box->setStyleSheet(QStringLiteral("QGroupBox#%1 { %2 border: 1px solid #8899aa; "
                                          "margin-top: 7px; } QGroupBox#%1::title { "
                                          "subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
                                   .arg(name, captionStyle(color)));
        return box;
    };
    auto makeLabel = [](QWidget *parent, const QString &name, const QFont &font,
                        const QColor &color, const QRect &rect, bool boxed) {
        auto *label = new QLabel(parent);
        label->setObjectName(name);
        label->setGeometry(rect);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        setOwnStyle(label,
                    captionStyle(color) +
                            (boxed ? QStringLiteral(" border: 1px solid #c0c8d0;") : QString()));
        return label;
    };

    // Draw browser.
    m_frame[2] = makeFrame(QStringLiteral("Frame3"), browserTitle(*m_form.game), colors::cyan(),
                           placed(kBrowserFrame));
    m_label4 = makeLabel(m_frame[2], QStringLiteral("Label4"), gothicFont(12), colors::green(),
                         placed(kBrowserLabel), false);
    m_hscroll = new QScrollBar(Qt::Horizontal, m_frame[2]);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setGeometry(placed(kBrowserScroll));
    m_hscroll->setRange(0, 32767);
    connect(m_hscroll, &QScrollBar::valueChanged, this,
            [this](int value) { run([this, value] { m_form.HScroll1_Change(value); }); });

    // The five grids, in the order of their names.
    const QRect gridRects[5] = {placed(kResultsGrid), placed(kSheetGrid), placed(kBoardGrid),
                                placed(kBoardGrid), twRect(9840, 1125, 1530, 6090)};
    Grid *grids[5] = {&m_form.MSFlexGrid1, &m_form.MSFlexGrid2, &m_form.MSFlexGrid3,
                      &m_form.MSFlexGrid4, &m_form.MSFlexGrid5};
    for (int i = 0; i < 5; ++i) {
        auto *view = new GridView(*grids[i], central);
        view->setObjectName(QStringLiteral("MSFlexGrid%1").arg(i + 1));
        view->setGeometry(gridRects[i]);
        m_grids << view;
    }
    // The results stand beside the sheet: their rows on the sheet's lines, the
    // scroll bar below them (always there, also when every column fits, so
    // that the room below row J is never a strip of empty cells).
    m_grids[0]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grids[0]->setRowsHeightPx(m_grids[1]->height());
    m_grids[0]->setToolTip(QStringLiteral("右ｸﾘｯｸ可"));
    m_grids[1]->setToolTip(QStringLiteral("右ｸﾘｯｸ可"));
    for (int i = 1; i < 5; ++i) {
        m_grids[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_grids[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_grids[i]->fillView();
    }
    // On the input board and the mark sheet a tinted cell would read as a mark,
    // on the best-25 list as a chosen number.
    for (int i = 2; i < 5; ++i)
        m_grids[i]->setTintsCurrentCell(false);
    connect(m_grids[0], &GridView::cellClicked, this,
            [this] { run([this] { m_form.MSFlexGrid1_Click(); }); });
    connect(m_grids[0], &GridView::mouseDown, this,
            [this](int button) { run([this, button] { m_form.MSFlexGrid1_MouseDown(button); }); });
    connect(m_grids[1], &GridView::keyPressed, this,
            [this](QChar key) { run([this, key] { m_form.MSFlexGrid2_KeyPress(key); }); });
    connect(m_grids[1], &GridView::mouseDown, this,
            [this](int button) { run([this, button] { m_form.MSFlexGrid2_MouseDown(button); }); });
    connect(m_grids[2], &GridView::cellClicked, this,
            [this] { run([this] { m_form.MSFlexGrid3_Click(); }); });

    m_command1 = new QPushButton(QStringLiteral("？"), central);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twRect(240, 1395, 340, 290));
    m_command1->setFont(gothicFont(9.75, true));
    m_command1->setToolTip(QStringLiteral("昇順に整列"));
    connect(m_command1, &QPushButton::clicked, this,
            [this] { run([this] { m_form.Command1_Click(); }); });

    m_text1 = new MemoEdit(central);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(placed(kMemo));
    m_text1->setFont(gothicFont(11.25));
    m_text1->setToolTip(QStringLiteral("入力,右ｸﾘｯｸ可"));
    connect(m_text1, &QPlainTextEdit::textChanged, this, &MainWindow::memoChanged);
    connect(m_text1, &QPlainTextEdit::selectionChanged, this, &MainWindow::memoChanged);
    connect(m_text1, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::memoChanged);
    connect(m_text1, &MemoEdit::mouseDown, this,
            [this](int button) { run([this, button] { m_form.Text1_MouseDown(button); }); });

    m_label1 = makeLabel(central, QStringLiteral("Label1"), pGothicFont(12, true),
                         colors::caption(), twRect(5840, 675, 3300, 330), true);
    m_command2 = new QPushButton(QStringLiteral("？"), central);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(placed(kReverseButton));
    m_command2->setToolTip(QStringLiteral("昇順・降順の切り換"));
    connect(m_command2, &QPushButton::clicked, this,
            [this] { run([this] { m_form.Command2_Click(); }); });

    m_label2 = makeLabel(central, QStringLiteral("Label2"), gothicFont(12), colors::caption(),
                         placed(kBoardLabel), true);

    // Row selectors of the input board and the mark sheet, one on the other.
    for (int f = 0; f < 2; ++f) {
        QGroupBox *frame =
                makeFrame(QStringLiteral("Frame%1").arg(f + 1), QStringLiteral(" 択一式 "),
                          colors::caption(), placed(kSelectorFrame));
        frame->setToolTip(f == 0 ? QStringLiteral("1個を指定(ｸﾘｯｸ),入力盤で入力")
                                 : QStringLiteral("1個を指定(ｸﾘｯｸ)"));
        m_frame[f] = frame;
        QVector<QRadioButton *> &buttons = f == 0 ? m_option1 : m_option2;
        for (int i = 0; i < 10; ++i) {
            auto *button = new QRadioButton(kFullWidthLetters.mid(i, 1), frame);
            button->setObjectName(QStringLiteral("Option%1_%2").arg(f + 1).arg(i));
            button->setAutoExclusive(false);
            button->setFont(gothicFont(10.5));
            setOwnStyle(button, captionStyle(colors::red()));
            button->setGeometry(tw(180), tw(300) + i * tw(285), tw(700), tw(270));
            buttons << button;
            connect(button, &QRadioButton::clicked, this, [this, f, i] {
                run([this, f, i] {
                    if (f == 0) {
                        m_form.Option1.select(i);
                        m_form.Option1_Click(i);
                    } else {
                        m_form.Option2.select(i);
                        m_form.Option2_Click(i);
                    }
                });
            });
        }
    }

    // Best-25 panel.
    m_frame[3] = makeFrame(QStringLiteral("Frame4"), QStringLiteral(" 参考( ﾍﾞｽﾄ25 )"),
                           colors::caption(), twRect(9840, 240, 1532, 915));
    m_frame[3]->setToolTip(QStringLiteral("1個を指定(ｸﾘｯｸ)"));
    const QString captions[3] = {QStringLiteral("通 算 "), QStringLiteral("最近20回"),
                                 QStringLiteral("最近10回")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(captions[i], m_frame[3]);
        button->setObjectName(QStringLiteral("Option3_%1").arg(i));
        button->setAutoExclusive(false);
        button->setFont(gothicFont(9));
        setOwnStyle(button, captionStyle(colors::caption()));
        button->setGeometry(tw(120), tw(195) + i * tw(225), tw(1380), tw(225));
        m_option3 << button;
        connect(button, &QRadioButton::clicked, this, [this, i] {
            run([this, i] {
                m_form.Option3.select(i);
                m_form.Option3_Click(i);
            });
        });
    }

    // Buttons lie on the top-left corners of their grids.
    m_command1->raise();
    m_command2->raise();
}

QAction *MainWindow::addItem(QMenu *menu, const QString &name, const QString &caption,
                             const QKeySequence &shortcut,
                             const std::function<void(Form1 &)> &handler, Preparation preparation)
{
    QAction *act = menu->addAction(caption);
    act->setObjectName(name);
    act->setShortcut(shortcut);
    act->setShortcutContext(Qt::WindowShortcut);
    connect(act, &QAction::triggered, this, [this, handler, preparation] {
        runPrepared(preparation, [this, handler] { handler(m_form); });
    });
    addAction(act);
    return act;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setFont(pGothicFont(9));
    auto top = [bar](const QString &name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menu->setFont(pGothicFont(9));
        return menu;
    };
    auto separator = [](QMenu *menu, const QString &name) {
        menu->addSeparator()->setObjectName(name);
    };

    QMenu *file = top(QStringLiteral("MnuFile"), QStringLiteral("◇ ファイル(&F)"));
    addItem(file, QStringLiteral("MnuDopen"), QStringLiteral("ﾃﾞｰﾀ 呼出し"),
            QKeySequence(QStringLiteral("Ctrl+O")), &Form1::MnuDopen_Click);
    separator(file, QStringLiteral("MnuKugiri1"));
    addItem(file, QStringLiteral("MnuDsave"), QStringLiteral("ﾃﾞｰﾀ 保存"),
            QKeySequence(QStringLiteral("Ctrl+S")), &Form1::MnuDsave_Click);
    separator(file, QStringLiteral("MnuKugiri2"));
    addItem(file, QStringLiteral("MnuFclose"), QStringLiteral("終　了"),
            QKeySequence(QStringLiteral("Ctrl+X")), &Form1::MnuFclose_Click);

    QMenu *win = top(QStringLiteral("MnuTbango"), QStringLiteral("◇ 当  選(&T)"));
    addItem(win, QStringLiteral("MnuYdatachk"), QStringLiteral("回数ﾁｪｯｸ"),
            QKeySequence(QStringLiteral("Ctrl+C")), &Form1::MnuYdatachk_Click,
            Preparation::History);
    separator(win, QStringLiteral("Mnukugiri3"));
    addItem(win, QStringLiteral("MnuTbantoroku"), QStringLiteral("番号登録"),
            QKeySequence(QStringLiteral("Ctrl+T")), &Form1::MnuTbantoroku_Click);

    QMenu *make = top(QStringLiteral("MnuDmake"), QStringLiteral("◇ データ作成(&M)"));
    addItem(make, QStringLiteral("MnuHdmake"), QStringLiteral("手　動"),
            QKeySequence(QStringLiteral("Ctrl+H")), &Form1::MnuHdmake_Click);
    separator(make, QStringLiteral("MnuKugiri4"));
    addItem(make, QStringLiteral("MnuSemiatmk"), QStringLiteral("半自動"),
            QKeySequence(QStringLiteral("Ctrl+W")), &Form1::MnuSemiatmk_Click,
            Preparation::History);
    separator(make, QStringLiteral("MnuKugiri5"));
    QMenu *automatic = make->addMenu(QStringLiteral("自　動"));
    automatic->setObjectName(QStringLiteral("MnuAtmake"));
    automatic->setFont(pGothicFont(9));
    struct Gen
    {
        const char *name;
        const char *caption;
        const char *key;
        void (Form1::*handler)();
        // Those that may decide from the exhaustive tables have them ready.
        Preparation preparation;
    };
    const Gen gens[] = {
            {"mkrnd1", "強ランダム１", "Ctrl+P", &Form1::mkrnd1_Click,
             Preparation::HistoryAndTables},
            {"mkrnd2", "強ランダム２", "Ctrl+Q", &Form1::mkrnd2_Click,
             Preparation::HistoryAndTables},
            {"mkjrnd1", "弱ランダム１", "Ctrl+I", &Form1::mkjrnd1_Click,
             Preparation::HistoryAndTables},
            {"mkjrnd2", "弱ランダム２", "Ctrl+J", &Form1::mkjrnd2_Click,
             Preparation::HistoryAndTables},
            {"mksprnd1", "驚異のﾗﾝﾀﾞﾑ", "Ctrl+V", &Form1::mksprnd1_Click,
             Preparation::HistoryAndTables},
            {"mkmyoso", "推奨ﾗﾝﾀﾞﾑ", "Ctrl+Y", &Form1::mkmyoso_Click, Preparation::History},
            {"mk1or2", "1or2ﾗﾝﾀﾞﾑ", "Ctrl+Z", &Form1::mk1or2_Click, Preparation::History},
    };
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            separator(automatic, QStringLiteral("kugiri4%1").arg(i));
        addItem(automatic, QString::fromLatin1(gens[i].name), QString::fromUtf8(gens[i].caption),
                QKeySequence(QString::fromLatin1(gens[i].key)), gens[i].handler,
                gens[i].preparation);
    }

    QMenu *sheet = top(QStringLiteral("MnuMseet"), QStringLiteral("◇ マークシート図(&H)"));
    addItem(sheet, QStringLiteral("MnuMs1b1"), QStringLiteral("Onebyone"),
            QKeySequence(QStringLiteral("Ctrl+M")), &Form1::MnuMs1b1_Click);

    QMenu *settings = top(QStringLiteral("MnuKsettei"), QStringLiteral("◇ 環境設定･他(&K)"));
    addItem(settings, QStringLiteral("MnuKtoroku"), QStringLiteral("設定登録"),
            QKeySequence(QStringLiteral("Ctrl+K")), &Form1::MnuKtoroku_Click);

    buildGameMenu(top(QStringLiteral("MnuGame"), QStringLiteral("◇ ゲーム")));
    buildAnalysisMenu(top(QStringLiteral("MnuAnalysis"), QStringLiteral("◇ 分析(&A)")));

    // Help, at the right end of the bar.
    QMenu *help = top(QStringLiteral("MnuHelp"), QStringLiteral("◇ ヘルプ(&P)"));
    auto helpItem = [this, help](const QString &name, const QString &caption,
                                 const QKeySequence &key, std::function<void()> handler) {
        QAction *act = help->addAction(caption);
        act->setObjectName(name);
        act->setShortcut(key);
        act->setShortcutContext(Qt::WindowShortcut);
        connect(act, &QAction::triggered, this, [this, handler] { run(handler); });
        addAction(act);
    };
    helpItem(QStringLiteral("MnuManual"), QStringLiteral("マニュアル"), QKeySequence::HelpContents,
             [this] { openManual(m_form.platform(), QCoreApplication::applicationDirPath()); });
    help->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorHelp"));
    helpItem(QStringLiteral("MnuVersion"), QStringLiteral("バージョン情報"), QKeySequence(),
             [this] { showAboutBox(this, m_form.platform()); });

    // The pop-up menus are hidden menus of the bar, shown only at the mouse.
    auto popupMenu = [this](const QString &name, const QString &title, const QStringList &names,
                            const QStringList &items, bool separators) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(name);
        menu->setFont(pGothicFont(9));
        for (int i = 0; i < items.size(); ++i) {
            if (separators && i > 0)
                menu->addSeparator();
            menu->addAction(items[i])->setObjectName(names[i]);
        }
        return menu;
    };
    m_popup1 = popupMenu(
            QStringLiteral("mnupopup1"), QStringLiteral("◇ PopupMenu1"),
            {QStringLiteral("mnucopy1"), QStringLiteral("mnupaste1"), QStringLiteral("mnudelete1")},
            {QStringLiteral("ｺﾋﾟｰ"), QStringLiteral("貼付け"), QStringLiteral("削除")}, true);
    m_popup2 = popupMenu(
            QStringLiteral("mnupopup2"), QStringLiteral("◇ PopupMenu2"),
            {QStringLiteral("mnucopy2"), QStringLiteral("mnupaste2"), QStringLiteral("mnudelete2")},
            {QStringLiteral("ｺﾋﾟｰ"), QStringLiteral("貼付け"), QStringLiteral("削除")}, true);
    m_popup3 = popupMenu(QStringLiteral("mnupopup3"), QStringLiteral("◇ PopupMenu3"),
                         {QStringLiteral("pmnu3save"), QStringLiteral("pmnu3prt"),
                          QStringLiteral("pmnu3summary"), QStringLiteral("pmnu3cancell")},
                         {QStringLiteral("保存(csv形式)"), QStringLiteral("印刷(Excel等)"),
                          summaryTitle(), QStringLiteral("キャンセル")},
                         false);
}

QMenu *MainWindow::popup(Popup menu) const
{
    switch (menu) {
    case Popup::Sheet:
        return m_popup1;
    case Popup::Memo:
        return m_popup2;
    case Popup::Results:
        return m_popup3;
    }
    return nullptr;
}

int MainWindow::execPopup(Popup which)
{
    QMenu *menu = popup(which);
    QAction *chosen = menu->exec(QCursor::pos());
    if (!chosen)
        return -1;
    int index = 0;
    for (QAction *act : menu->actions()) {
        if (act->isSeparator())
            continue;
        if (act == chosen)
            return index;
        ++index;
    }
    return -1;
}

void MainWindow::showSettings(Dialog &dialog)
{
    SettingsDialog view(dialog, this);
    placeCentred(&view, this);
    // The dialog's own message boxes stand over the dialog.
    QWidget *const boxParent = m_qtPlatform.parentWidget;
    m_qtPlatform.parentWidget = &view;
    view.exec();
    m_qtPlatform.parentWidget = boxParent;
    // However the dialog went away, it is unloaded unless the model kept it.
    if (dialog.visible)
        dialog.Form_QueryUnload();
}

QAction *MainWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QLabel *MainWindow::label(int n) const
{
    switch (n) {
    case 1:
        return m_label1;
    case 2:
        return m_label2;
    case 4:
        return m_label4;
    default:
        return nullptr;
    }
}

QRadioButton *MainWindow::optionButton(int group, int index) const
{
    const QVector<QRadioButton *> &buttons = group == 1   ? m_option1
                                             : group == 2 ? m_option2
                                                          : m_option3;
    return buttons.value(index);
}

static QString memoViewText(const QString &modelText)
{
    return lfLineEnds(modelText);
}

// Positions in the model count a CR LF as two characters, in the view as one.
static int modelToViewPos(const QString &modelText, int pos)
{
    int view = 0;
    for (int i = 0; i < pos && i < modelText.size(); ++i) {
        if (modelText[i] == QLatin1Char('\r') && i + 1 < modelText.size() &&
            modelText[i + 1] == QLatin1Char('\n'))
            continue;
        ++view;
    }
    return view;
}

static int viewToModelPos(const QString &viewText, int pos)
{
    int model = 0;
    for (int i = 0; i < pos && i < viewText.size(); ++i)
        model += viewText[i] == QLatin1Char('\n') ? 2 : 1;
    return model;
}

void MainWindow::memoChanged()
{
    if (m_refreshing)
        return;
    const QString view = m_text1->toPlainText();
    QString model = view;
    model.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_form.Text1.text = model;
    const QTextCursor cursor = m_text1->textCursor();
    const int a = viewToModelPos(view, cursor.selectionStart());
    const int b = viewToModelPos(view, cursor.selectionEnd());
    m_form.Text1.selStart = a;
    m_form.Text1.selLength = b - a;
}

void MainWindow::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    Form1 &f = m_form;
    for (GridView *view : m_grids)
        view->sync();

    auto showLabel = [](QLabel *widget, const Label &label) {
        widget->setText(label.caption);
        widget->setToolTip(label.toolTip);
        QFont font = widget->font();
        font.setPointSizeF(label.fontSize);
        widget->setFont(font);
        widget->setVisible(label.visible);
    };
    showLabel(m_label1, f.Label1);
    showLabel(m_label2, f.Label2);
    showLabel(m_label4, f.Label4);
    m_frame[0]->setVisible(f.Frame1Visible);
    m_frame[1]->setVisible(f.Frame2Visible);
    m_frame[3]->setVisible(f.Frame4Visible);
    m_command2->setVisible(f.Command2Visible);
    for (int i = 0; i < 10; ++i) {
        m_option1[i]->setChecked(f.Option1.value(i));
        m_option2[i]->setChecked(f.Option2.value(i));
    }
    for (int i = 0; i < 3; ++i)
        m_option3[i]->setChecked(f.Option3.value(i));

    if (m_hscroll->minimum() != f.HScroll1.min || m_hscroll->maximum() != f.HScroll1.max)
        m_hscroll->setRange(f.HScroll1.min, f.HScroll1.max);
    if (m_hscroll->value() != f.HScroll1.value)
        m_hscroll->setValue(f.HScroll1.value);

    const QString viewText = memoViewText(f.Text1.text);
    if (m_text1->toPlainText() != viewText)
        m_text1->setPlainText(viewText);
    const int selStart = modelToViewPos(f.Text1.text, f.Text1.selStart);
    const int selEnd = modelToViewPos(f.Text1.text, f.Text1.selStart + f.Text1.selLength);
    QTextCursor cursor = m_text1->textCursor();
    if (cursor.selectionStart() != selStart || cursor.selectionEnd() != selEnd) {
        cursor.setPosition(qMin(selStart, int(viewText.size())));
        cursor.setPosition(qMin(selEnd, int(viewText.size())), QTextCursor::KeepAnchor);
        m_text1->setTextCursor(cursor);
    }
    if (f.sheetFocusRequested) {
        f.sheetFocusRequested = false;
        m_grids[1]->setFocus();
    }
    m_refreshing = false;
}

void MainWindow::buildAnalysisMenu(QMenu *menu)
{
    auto item = [this, menu](const QString &name, const QString &caption, const QString &key,
                             void (MainWindow::*open)()) {
        QAction *act = menu->addAction(caption);
        act->setObjectName(name);
        act->setShortcut(QKeySequence(key));
        act->setShortcutContext(Qt::WindowShortcut);
        connect(act, &QAction::triggered, this, open);
        addAction(act);
    };
    item(QStringLiteral("MnuHistoryCheck"), QStringLiteral("履歴ﾁｪｯｸ"), QStringLiteral("Ctrl+L"),
         &MainWindow::openHistoryCheck);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorNumberChart"));
    item(QStringLiteral("MnuNumberChart"), QStringLiteral("出現ｸﾞﾗﾌ"), QStringLiteral("Ctrl+G"),
         &MainWindow::openNumberChart);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorWinDistribution"));
    item(QStringLiteral("MnuWinDistribution"), QStringLiteral("当選回数分布"), QString(),
         &MainWindow::openWinDistribution);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorCheckSummary"));
    addItem(
            menu, QStringLiteral("MnuCheckSummary"), summaryTitle(), QKeySequence(),
            [](Form1 &form) { form.MnuCheckSummary_Click(); }, Preparation::History);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorImport"));
    item(QStringLiteral("MnuResultsImport"), QStringLiteral("当選番号の取込..."), QString(),
         &MainWindow::importResults);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorWheel"));
    item(QStringLiteral("MnuWheel"), QStringLiteral("ﾎｲｰﾙ作成..."), QString(),
         &MainWindow::openWheel);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorBacktest"));
    item(QStringLiteral("MnuBacktest"), backtestTitle() + QStringLiteral("..."), QString(),
         &MainWindow::openBacktest);
    menu->addSeparator()->setObjectName(QStringLiteral("MnuSeparatorPurchases"));
    item(QStringLiteral("MnuPurchases"), purchaseTitle() + QStringLiteral("..."), QString(),
         &MainWindow::openPurchases);
}

PurchaseWindow *MainWindow::purchaseWindow() const
{
    return m_purchase;
}

void MainWindow::openPurchases()
{
    if (!m_purchase) {
        m_purchase = new PurchaseWindow(this);
        connect(m_purchase, &PurchaseWindow::recordRequested, this, [this](int draw, int units) {
            QString text;
            run([&] { text = m_form.recordSheetPurchase(draw, units); });
            m_purchase->setView(m_form.purchases.view());
            m_purchase->setStatus(text);
        });
        connect(m_purchase, &PurchaseWindow::removeRequested, this, [this](int draw) {
            QString text;
            run([&] { text = m_form.purchases.remove(draw); });
            m_purchase->setView(m_form.purchases.view());
            if (!text.isEmpty())
                m_purchase->setStatus(text);
        });
    }
    run([this] { m_form.purchases.reload(); });
    showPurchases();
    m_purchase->open();
}

void MainWindow::showPurchases()
{
    m_purchase->setView(m_form.purchases.view());
    m_purchase->setStatus(m_form.resultsImport.lastPurchases());
}

BacktestWindow *MainWindow::backtestWindow() const
{
    return m_backtest;
}

void MainWindow::openBacktest()
{
    if (!m_backtest) {
        m_backtest = new BacktestWindow(this);
        // The window is the game's (a switch closes it): its curve of the last
        // tier is named after the game's.
        if (auto *chart = m_backtest->findChild<BacktestChart *>()) {
            const std::string_view name = m_form.game->tier(m_form.game->tierCount).name;
            chart->setLastTierName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
        connect(m_backtest, &BacktestWindow::prizesRequested, this, [this] {
            std::optional<QString> path;
            run([&] { path = m_form.chooseBacktestPrizes(); });
            if (path)
                m_backtest->setPrizesPath(*path);
        });
        connect(m_backtest, &BacktestWindow::runRequested, this,
                [this](const BacktestChoice &choice) {
                    BacktestStart start;
                    run([&] { start = m_form.backtestStart(choice); });
                    if (start.ok())
                        m_backtest->start(start);
                    else
                        m_backtest->refuse(start.refusal);
                });
    }
    m_backtest->open();
}

WheelWindow *MainWindow::wheelWindow() const
{
    return m_wheel;
}

void MainWindow::openWheel()
{
    if (!m_wheel) {
        m_wheel = new WheelWindow(m_form.wheel, *m_form.game, this);
        connect(m_wheel, &WheelWindow::sheetPoolRequested, this,
                [this] { m_wheel->setPool(m_form.wheelPoolFromSheet()); });
        connect(m_wheel, &WheelWindow::best25PoolRequested, this, [this] {
            QList<int> pool;
            run([&] { pool = m_form.wheelPoolFromBest25(); });
            if (!pool.isEmpty())
                m_wheel->setPool(pool);
        });
        connect(m_wheel, &WheelWindow::wheelMade, this, [this](const wheels::Wheel &wheel) {
            m_form.wheel.takeWheel(wheel);
            m_wheel->refresh();
        });
        connect(m_wheel, &WheelWindow::toSheetRequested, this,
                [this](int page) { run([&] { m_form.wheelToSheet(page); }); });
        connect(m_wheel, &WheelWindow::saveRequested, this, &MainWindow::saveWheel);
    }
    m_wheel->open();
}

HistoryCheckWindow *MainWindow::historyCheckWindow() const
{
    return m_historyCheck;
}

NumberChartWindow *MainWindow::numberChartWindow() const
{
    return m_numberChart;
}

WinDistributionWindow *MainWindow::winDistributionWindow() const
{
    return m_winDistribution;
}

SummaryWindow *MainWindow::summaryWindow() const
{
    return m_summary;
}

void MainWindow::showSummary()
{
    if (!m_summary)
        m_summary = new SummaryWindow(m_form.summary, *m_form.game, this);
    m_summary->open();
}

void MainWindow::runHistoryCheck()
{
    runPrepared(
            Preparation::HistoryLines, [this] { m_form.MnuHistoryCheck_Click(); },
            [this] {
                if (m_historyCheck)
                    m_historyCheck->refresh();
            });
}

void MainWindow::openHistoryCheck()
{
    runPrepared(
            Preparation::HistoryLines, [this] { m_form.MnuHistoryCheck_Click(); },
            [this] {
                if (m_historyCheck)
                    m_historyCheck->refresh();
                showHistoryCheck();
            });
}

void MainWindow::showHistoryCheck()
{
    const HistoryCheck &check = m_form.historyCheck.last;
    // A clean history has said so in its box; the window opens for findings
    // and, once open, stays to show the outcome of every run.
    if (!m_historyCheck) {
        if (check.findings.isEmpty())
            return;
        m_historyCheck = new HistoryCheckWindow(m_form.historyCheck, this);
        connect(m_historyCheck, &HistoryCheckWindow::recheckRequested, this,
                [this] { rerun(m_historyCheck, &MainWindow::runHistoryCheck); });
    } else if (check.findings.isEmpty() && !m_historyCheck->isVisible()) {
        return;
    }
    m_historyCheck->open();
}

void MainWindow::rerun(AnalysisWindow *window, void (MainWindow::*run)())
{
    if (isBusy())
        return;
    // The last results go at once; what the model holds when the run ends
    // is drawn again, the new results or, after a cancel, the last ones.
    const QPointer<AnalysisWindow> shown(window);
    window->hideResults();
    (this->*run)();
    if (!isBusy()) {
        if (shown)
            shown->showResults();
        return;
    }
    connect(
            m_runner, &BusyRunner::finished, window,
            [shown] {
                if (shown)
                    shown->showResults();
            },
            Qt::SingleShotConnection);
}

void MainWindow::runNumberChart()
{
    runPrepared(
            Preparation::HistoryAndChart, [this] { m_form.MnuNumberChart_Click(); },
            [this] {
                if (m_numberChart)
                    m_numberChart->refresh();
            });
}

void MainWindow::openNumberChart()
{
    runPrepared(
            Preparation::HistoryAndChart, [this] { m_form.MnuNumberChart_Click(); },
            [this] {
                if (m_numberChart)
                    m_numberChart->refresh();
                showNumberChart();
            });
}

void MainWindow::showNumberChart()
{
    if (!m_form.numberChart.last.done)
        return;
    if (!m_numberChart) {
        // It opens on the window the best-25 panel shows, if one has been chosen there.
        m_numberChart = new NumberChartWindow(m_form.numberChart, m_form.Option3.selected(),
                                              *m_form.game, this);
        connect(m_numberChart, &NumberChartWindow::refreshRequested, this,
                [this] { rerun(m_numberChart, &MainWindow::runNumberChart); });
    }
    m_numberChart->open();
}

void MainWindow::runWinDistribution()
{
    runPrepared(
            Preparation::HistoryAndWins, [this] { m_form.MnuWinDistribution_Click(); },
            [this] {
                if (m_winDistribution)
                    m_winDistribution->refresh();
            });
}

void MainWindow::openWinDistribution()
{
    runPrepared(
            Preparation::HistoryAndWins, [this] { m_form.MnuWinDistribution_Click(); },
            [this] {
                if (m_winDistribution)
                    m_winDistribution->refresh();
                showWinDistribution();
            });
}

void MainWindow::showWinDistribution()
{
    if (!m_form.winDistribution.last.done)
        return;
    if (!m_winDistribution) {
        m_winDistribution = new WinDistributionWindow(m_form.winDistribution, m_form.lastWinLimits,
                                                      *m_form.game, this);
        connect(m_winDistribution, &WinDistributionWindow::refreshRequested, this,
                [this] { rerun(m_winDistribution, &MainWindow::runWinDistribution); });
    }
    m_winDistribution->open();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box ends the program at once, without the exit question.
    event->accept();
    QApplication::quit();
}

} // namespace kz
