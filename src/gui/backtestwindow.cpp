#include "gui/backtestwindow.h"

#include "backtest/backtesttexts.h"
#include "base/grouping.h"
#include "gui/backgroundwork.h"
#include "gui/backtestchart.h"
#include "gui/fonts.h"
#include "gui/texttable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kz {

namespace {

constexpr int kSheetWay = -1; // the data of the way box's first item
constexpr int kRandomHistogramBins = 20;
// The width of the column of figures beside the charts.
constexpr int kFiguresWidth = 470;
// A list of draws longer than this stands collapsed behind its count.
constexpr int kShownDraws = 10;

const Generator kGenerators[] = {Generator::SemiAuto,    Generator::Strong1, Generator::Strong2,
                                 Generator::Weak1,       Generator::Weak2,   Generator::Amazing,
                                 Generator::Recommended, Generator::OneOrTwo};

} // namespace

namespace {

const QString kListLink = QStringLiteral("一覧…");

} // namespace

QString backtestGapSummary(const QString &gap, int shownDraws)
{
    const qsizetype colon = gap.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return gap;
    const QStringList draws = gap.mid(colon + 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (draws.size() <= shownDraws)
        return gap;
    return gap.left(colon + 2) + grouped(draws.size()) + QStringLiteral(" 回 (") + kListLink +
           QLatin1Char(')');
}

BacktestWindow::BacktestWindow(QWidget *parent)
    : AnalysisWindow(QStringLiteral("backtestWindow"), backtestTitle(), parent)
{
    // The answers in three columns, so that the results below keep the height.
    QFormLayout *forms[3];
    auto *inputs = new QHBoxLayout;
    for (QFormLayout *&form : forms) {
        form = new QFormLayout;
        inputs->addLayout(form, 1);
    }
    m_way = new QComboBox(this);
    m_way->setObjectName(QStringLiteral("way"));
    m_way->addItem(QStringLiteral("シートの組合せ (今のまま)"), kSheetWay);
    for (const Generator g : kGenerators)
        m_way->addItem(gentext::name(g), int(g));
    forms[0]->addRow(QStringLiteral("選び方"), m_way);

    const GenerateRequest defaults;
    m_limits = new QLineEdit(defaults.limits, this);
    m_limits->setObjectName(QStringLiteral("limits"));
    m_limits->setToolTip(gentext::winLimitTitle());
    forms[0]->addRow(QStringLiteral("当選回数の制限 (X,Y)"), m_limits);
    m_fixed = new QLineEdit(defaults.fixed, this);
    m_fixed->setObjectName(QStringLiteral("fixed"));
    m_fixed->setToolTip(gentext::fixedNumbersPrompt());
    forms[0]->addRow(QStringLiteral("固定数字"), m_fixed);
    m_parity = new QComboBox(this);
    m_parity->setObjectName(QStringLiteral("parity"));
    m_parity->addItem(QStringLiteral("奇数"), int(StartParity::Odd));
    m_parity->addItem(QStringLiteral("偶数"), int(StartParity::Even));
    m_parity->setToolTip(gentext::oneOrTwoQuestion());
    forms[1]->addRow(QStringLiteral("スタート番号"), m_parity);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("mode"));
    m_mode->addItem(QStringLiteral("上位 10"), int(RecommendedMode::TopTen));
    m_mode->addItem(QStringLiteral("上位 20 から"), int(RecommendedMode::FromTopTwenty));
    m_mode->setToolTip(gentext::recommendedQuestion());
    forms[1]->addRow(QStringLiteral("スタート番号の選び方"), m_mode);

    m_from = new QSpinBox(this);
    m_from->setObjectName(QStringLiteral("from"));
    m_from->setRange(1, 999999);
    m_from->setValue(kBacktestDefaultFrom);
    m_from->setPrefix(QStringLiteral("第 "));
    m_from->setSuffix(QStringLiteral(" 回から"));
    forms[1]->addRow(QStringLiteral("最初の回"), m_from);
    m_seed = new QLineEdit(QString::number(kBacktestDefaultSeed), this);
    m_seed->setObjectName(QStringLiteral("seed"));
    m_seed->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{1,19}")), m_seed));
    m_seed->setToolTip(QStringLiteral("第 n 回の組合せは 乱数の種 + n で作ります"));
    forms[2]->addRow(QStringLiteral("乱数の種"), m_seed);
    auto *prizesRow = new QHBoxLayout;
    m_prizes = new QLineEdit(this);
    m_prizes->setObjectName(QStringLiteral("prizes"));
    m_prizes->setPlaceholderText(QStringLiteral("なし (取込で残した賞金があればそれを使います)"));
    m_browse = new QPushButton(QStringLiteral("参照..."), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    prizesRow->addWidget(m_prizes, 1);
    prizesRow->addWidget(m_browse);
    forms[2]->addRow(QStringLiteral("賞金の CSV"), prizesRow);
    body()->addLayout(inputs);

    m_work = new BackgroundWork(QStringLiteral("実行"), QStringLiteral("run"), this);
    body()->addLayout(m_work->row());

    // The figures in a column at the left, the charts beside them.
    auto *results = new QHBoxLayout;
    auto *figures = new QVBoxLayout;
    results->addLayout(figures, 0);
    // A refusal may list many lines: it scrolls in a box of its own.
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusScroll = new QScrollArea(this);
    QScrollArea *status = m_statusScroll;
    status->setObjectName(QStringLiteral("statusScroll"));
    status->setWidget(m_status);
    status->setWidgetResizable(true);
    status->setFrameShape(QFrame::NoFrame);
    status->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    status->setFixedWidth(kFiguresWidth);
    figures->addWidget(status);
    setStatus(QString());
    m_played = new QLabel(this);
    m_played->setObjectName(QStringLiteral("played"));
    m_played->setWordWrap(true);
    figures->addWidget(m_played);
    m_tiers = textTable(QStringLiteral("tiers"), this);
    m_money = textTable(QStringLiteral("money"), this);
    figures->addWidget(m_tiers);
    figures->addWidget(m_money);
    // Long lists of draws stand collapsed behind their count, and open in a
    // box of their own that scrolls.
    m_gaps = new QLabel(this);
    m_gaps->setObjectName(QStringLiteral("gaps"));
    m_gaps->setWordWrap(true);
    m_gaps->setTextFormat(Qt::RichText);
    m_gaps->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                    Qt::LinksAccessibleByKeyboard);
    connect(m_gaps, &QLabel::linkActivated, this,
            [this] { m_gapList->setVisible(!m_gapList->isVisible()); });
    figures->addWidget(m_gaps);
    m_gapList = new QPlainTextEdit(this);
    m_gapList->setObjectName(QStringLiteral("gapList"));
    m_gapList->setReadOnly(true);
    m_gapList->setFixedHeight(m_gapList->fontMetrics().lineSpacing() * 5 + 12);
    m_gapList->hide();
    figures->addWidget(m_gapList);
    m_random = new QLabel(this);
    m_random->setObjectName(QStringLiteral("random"));
    m_random->setWordWrap(true);
    figures->addWidget(m_random);
    figures->addStretch();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_played, m_tiers, m_money, m_gaps, m_gapList, m_random})
        w->setFixedWidth(kFiguresWidth);

    auto *charts = new QVBoxLayout;
    m_chart = new BacktestChart(this);
    charts->addWidget(m_chart, 3);
    m_randomChart = new RandomReturnChart(this);
    charts->addWidget(m_randomChart, 2);
    results->addLayout(charts, 1);
    body()->addLayout(results, 1);
    m_note = new QLabel(backtestNote(), this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(10));
    m_note->setWordWrap(true);
    body()->addWidget(m_note);

    connect(m_way, &QComboBox::currentIndexChanged, this, &BacktestWindow::wayChanged);
    connect(m_browse, &QPushButton::clicked, this, &BacktestWindow::prizesRequested);
    connect(runButton(), &QPushButton::clicked, this, [this] {
        if (!isWorking())
            emit runRequested(choice());
    });
    connect(m_work, &BackgroundWork::finished, this, &BacktestWindow::workFinished);
    wayChanged();
    setWorking(false);
    resize(1340, 860);
}

BacktestWindow::~BacktestWindow()
{
    // The work ends (cancelled) before the members it writes go.
    delete m_work;
}

void BacktestWindow::setStatus(const QString &text)
{
    m_status->setText(text);
    // As high as the text, up to six lines; a longer one scrolls.
    const int lines = m_status->fontMetrics().lineSpacing();
    m_statusScroll->setFixedHeight(
            std::clamp(m_status->heightForWidth(kFiguresWidth - 20), lines, lines * 6 + 4));
}

bool BacktestWindow::isWorking() const
{
    return m_work->isWorking();
}

QPushButton *BacktestWindow::runButton() const
{
    return m_work->startButton();
}

QPushButton *BacktestWindow::cancelButton() const
{
    return m_work->cancelButton();
}

QProgressBar *BacktestWindow::progressBar() const
{
    return m_work->progressBar();
}

BacktestChoice BacktestWindow::choice() const
{
    BacktestChoice c;
    const int way = m_way->currentData().toInt();
    if (way != kSheetWay) {
        GenerateRequest request;
        request.generator = Generator(way);
        request.limits = m_limits->text();
        request.fixed = m_fixed->text();
        request.parity = StartParity(m_parity->currentData().toInt());
        request.mode = RecommendedMode(m_mode->currentData().toInt());
        c.generator = request;
    }
    c.from = m_from->value();
    c.seed = m_seed->text().toULongLong();
    c.prizesPath = m_prizes->text().trimmed();
    return c;
}

void BacktestWindow::setPrizesPath(const QString &path)
{
    m_prizes->setText(path);
}

void BacktestWindow::wayChanged()
{
    const int way = m_way->currentData().toInt();
    const bool generator = way != kSheetWay;
    const Generator g = Generator(way);
    m_limits->setEnabled(generator && (g == Generator::Strong2 || g == Generator::Weak2));
    m_fixed->setEnabled(generator && g == Generator::SemiAuto);
    m_parity->setEnabled(generator && g == Generator::OneOrTwo);
    m_mode->setEnabled(generator && g == Generator::Recommended);
    m_seed->setEnabled(generator);
}

void BacktestWindow::setWorking(bool working)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_way, m_from, m_prizes, m_browse, runButton()})
        w->setEnabled(!working);
    if (!working)
        wayChanged();
    else
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_limits, m_fixed, m_parity, m_mode, m_seed})
            w->setEnabled(false);
}

void BacktestWindow::refuse(const QString &refusal)
{
    setStatus(refusal);
    m_hasResult = false;
    showResult();
}

void BacktestWindow::start(const BacktestStart &start)
{
    if (isWorking() || !start.ok())
        return;
    setStatus(backtestTitle() + QStringLiteral("中..."));
    // The last run's figures go at once: they are not those of this run.
    m_hasResult = false;
    showResult();
    m_resultKind =
            start.request.generator ? TicketKind::ChosenBeforeEachDraw : TicketKind::SameEveryDraw;
    m_work->start([this, start](const BackgroundWork::Progress &progress) {
        m_result = runBacktest(start.history, start.request, [&progress](int done, int total) {
            return progress(total > 0 ? int(qint64(done) * 1000 / total) : 1000);
        });
    });
    setWorking(true);
}

void BacktestWindow::workFinished()
{
    // A work that ran out of memory or threads made no result: say why.
    if (const QString failure = m_work->failure(); !failure.isEmpty()) {
        m_work->showDone(false);
        setStatus(failure);
        setWorking(false);
        return;
    }
    m_work->showDone(m_result.ok());
    setStatus(m_result.ok() ? backtestTitle() + QStringLiteral("終了") : m_result.message);
    m_hasResult = true;
    setWorking(false);
    showResult();
}

void BacktestWindow::refresh()
{
    if (!isWorking())
        showResult();
}

void BacktestWindow::showResult()
{
    const bool shown = m_hasResult && m_result.ok();
    m_played->setText(shown ? backtestPlayedText(m_result.walk, m_resultKind) : QString());
    fillTable(m_tiers, shown ? backtestTierTable(m_result.tiers) : QList<QStringList>{}, true);
    m_tiers->setVisible(shown);
    const bool money = shown && m_result.money.has_value();
    const RandomFigures *random = shown && m_result.ranked ? &*m_result.ranked : nullptr;
    fillTable(m_money, money ? backtestMoneyTable(*m_result.money, random) : QList<QStringList>{},
              false);
    m_money->setVisible(money);
    const QStringList gaps =
            shown ? backtestGapTexts(m_result.walk, money ? &*m_result.money : nullptr)
                  : QStringList{};
    QStringList summaries;
    for (const QString &gap : gaps)
        summaries << backtestGapSummary(gap, kShownDraws)
                             .toHtmlEscaped()
                             .replace(kListLink, QStringLiteral("<a href=\"list\">") + kListLink +
                                                         QStringLiteral("</a>"));
    m_gaps->setText(summaries.join(QStringLiteral("<br>")));
    m_gapList->setPlainText(gaps.join(QLatin1Char('\n')));
    m_gapList->hide();
    m_chart->setCurves(shown ? winCurves(m_result.walk) : WinCurves{});
    m_random->setText(random ? backtestRandomText(*random) : QString());
    // The histogram of returns needs the prizes; without them only the sentence.
    const bool returns = random && random->money;
    m_randomChart->setVisible(returns);
    if (returns)
        m_randomChart->setReturns(
                returnHistogram(m_result.random.won, m_result.money->cost, kRandomHistogramBins),
                returnPercentOf(m_result.money->won, m_result.money->cost),
                groupedDecimal(m_result.money->returnPercent.decimals(2)));
    else
        m_randomChart->clear();
}

} // namespace kz
