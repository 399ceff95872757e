#include "gui/wheelwindow.h"

#include "gui/backgroundwork.h"
#include "wheels/guarantee.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kz {

// The tickets of the model's last wheel, their texts made as they are shown:
// a full wheel of a large pool has millions. None while the window hides them.
class TicketListModel : public QAbstractListModel
{
public:
    TicketListModel(const WheelModel &model, QObject *parent)
        : QAbstractListModel(parent)
        , m_model(model)
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_shown ? 0 : int(m_model.lastWheel().tickets.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return wheels::ticketTexts({m_model.lastWheel().tickets[std::size_t(index.row())]})
                .value(0);
    }
    void reload(bool shown)
    {
        beginResetModel();
        m_shown = shown;
        endResetModel();
    }

private:
    const WheelModel &m_model;
    bool m_shown = true;
};

namespace {

// The guarantee in words: m of the numbers drawn in the pool give a ticket
// with t of them at least.
QString guaranteeCaption(wheels::Guarantee g)
{
    return QStringLiteral("当選数字 %1 個がﾌﾟｰﾙに入れば %2 個一致").arg(g.m).arg(g.t);
}

// The same guarantee as the command line names it.
QString guaranteeToolTip(wheels::Guarantee g)
{
    return QStringLiteral("kazumiru-cli wheel では --guarantee ") + wheels::guaranteeText(g);
}

// The example of the pool box: two numbers more than a ticket holds, spread
// over the game's numbers, and the fewest the wheel takes.
QString poolExample(const Game &game)
{
    constexpr int kSpread[] = {1, 5, 8, 12, 17, 23, 30, 41, 3, 10, 20, 27, 35};
    QList<int> numbers;
    for (const int n : kSpread) {
        if (n <= game.highestNumber && numbers.size() < game.numbersPerTicket + 2)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return QStringLiteral("例 ") + texts.join(QLatin1Char(',')) + QStringLiteral(" (") +
           QString::number(wheels::minPoolSize(game)) + QStringLiteral(" 個以上)");
}

} // namespace

WheelWindow::WheelWindow(const WheelModel &model, const Game &game, QWidget *parent)
    : AnalysisWindow(QStringLiteral("wheelWindow"), QStringLiteral("ﾎｲｰﾙ作成"), parent)
    , m_model(model)
    , m_game(game)
{
    auto *about = new QLabel(
            QStringLiteral(
                    "ﾎｲｰﾙは、選んだ数字 (ﾌﾟｰﾙ) の組合せを、なるべく少ない口数に散らして作ります。"
                    "抽せん数字のうち決めた個数がﾌﾟｰﾙに入れば、決めた個数以上当たる口が必ず"
                    " 1 口はあります。外れかけた回にも当たりが残るようにするもので、"
                    "どの口の当せん確率も上がりません。"),
            this);
    about->setObjectName(QStringLiteral("about"));
    about->setWordWrap(true);
    body()->addWidget(about);

    auto *form1 = new QFormLayout;
    m_pool = new QLineEdit(this);
    m_pool->setObjectName(QStringLiteral("pool"));
    m_pool->setPlaceholderText(poolExample(m_game));
    auto *poolRow = new QHBoxLayout;
    poolRow->addWidget(m_pool, 1);
    m_fromSheet = new QPushButton(QStringLiteral("シートから"), this);
    m_fromSheet->setObjectName(QStringLiteral("fromSheet"));
    m_fromBest25 = new QPushButton(QStringLiteral("ベスト25から"), this);
    m_fromBest25->setObjectName(QStringLiteral("fromBest25"));
    poolRow->addWidget(m_fromSheet);
    poolRow->addWidget(m_fromBest25);
    form1->addRow(QStringLiteral("ﾌﾟｰﾙ"), poolRow);
    m_guarantee = new QComboBox(this);
    m_guarantee->setObjectName(QStringLiteral("guarantee"));
    const QList<wheels::Guarantee> all = wheels::allGuarantees(m_game);
    for (const wheels::Guarantee g : all) {
        m_guarantee->addItem(guaranteeCaption(g), wheels::guaranteeText(g));
        m_guarantee->setItemData(m_guarantee->count() - 1, guaranteeToolTip(g), Qt::ToolTipRole);
    }
    m_guarantee->setCurrentIndex(int(all.indexOf(wheels::Guarantee{3, 3})));
    form1->addRow(QStringLiteral("保証"), m_guarantee);
    body()->addLayout(form1);

    m_work = new BackgroundWork(QStringLiteral("作成"), QStringLiteral("make"), this);
    body()->addLayout(m_work->row());

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));
    body()->addWidget(m_count);
    m_certificate = new QLabel(this);
    m_certificate->setObjectName(QStringLiteral("certificate"));
    m_certificate->setWordWrap(true);
    body()->addWidget(m_certificate);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("tickets"));
    m_list->setUniformItemSizes(true);
    m_tickets = new TicketListModel(model, this);
    m_list->setModel(m_tickets);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_list->setFont(mono);
    m_list->setMinimumSize(260, 240);
    body()->addWidget(m_list, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    body()->addWidget(m_status);

    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setPrefix(QStringLiteral("ﾍﾟｰｼﾞ "));
    m_toSheet = new QPushButton(QStringLiteral("シートへ"), this);
    m_toSheet->setObjectName(QStringLiteral("toSheet"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("save"));
    auto *pageBox = new QWidget(this);
    auto *pageRow = new QHBoxLayout(pageBox);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(m_page);
    addButton(m_toSheet);
    addButton(m_save);
    body()->addWidget(pageBox);

    connect(m_fromSheet, &QPushButton::clicked, this, &WheelWindow::sheetPoolRequested);
    connect(m_fromBest25, &QPushButton::clicked, this, &WheelWindow::best25PoolRequested);
    connect(makeButton(), &QPushButton::clicked, this, &WheelWindow::make);
    connect(m_work, &BackgroundWork::finished, this, &WheelWindow::workFinished);
    connect(m_pool, &QLineEdit::returnPressed, this, &WheelWindow::make);
    connect(m_toSheet, &QPushButton::clicked, this,
            [this] { emit toSheetRequested(m_page->value()); });
    connect(m_save, &QPushButton::clicked, this, &WheelWindow::saveRequested);
    setWorking(false);
    resize(520, 560);
}

WheelWindow::~WheelWindow()
{
    // The work ends (cancelled) before the members it writes go.
    delete m_work;
}

bool WheelWindow::isWorking() const
{
    return m_work->isWorking();
}

QPushButton *WheelWindow::makeButton() const
{
    return m_work->startButton();
}

QPushButton *WheelWindow::cancelButton() const
{
    return m_work->cancelButton();
}

QProgressBar *WheelWindow::progressBar() const
{
    return m_work->progressBar();
}

void WheelWindow::setPool(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    m_pool->setText(texts.join(QLatin1Char(',')));
}

void WheelWindow::refresh()
{
    const wheels::Wheel &wheel = m_model.lastWheel();
    const bool shown = m_lastShown && !wheel.tickets.empty();
    m_tickets->reload(shown);
    const int pages = shown ? m_model.pageCount() : 0;
    m_count->setText(shown ? wheels::wheelCountText(qint64(wheel.tickets.size()), wheel.fullWheel,
                                                    Figures::Grouped)
                           : QString());
    m_certificate->setText(shown ? wheels::certificateText(wheel) : QString());
    m_page->setRange(pages > 0 ? 1 : 0, std::max(pages, 0));
    m_page->setSuffix(pages > 0 ? QStringLiteral(" / %1").arg(pages) : QString());
    if (!m_model.saveStatus().isEmpty())
        m_status->setText(m_model.saveStatus());
    setWorking(isWorking());
}

void WheelWindow::setWorking(bool working)
{
    const bool have = m_lastShown && !m_model.lastWheel().tickets.empty();
    makeButton()->setEnabled(!working);
    m_pool->setEnabled(!working);
    m_guarantee->setEnabled(!working);
    m_fromSheet->setEnabled(!working);
    m_fromBest25->setEnabled(!working);
    m_toSheet->setEnabled(!working && have);
    m_save->setEnabled(!working && have);
    m_page->setEnabled(!working && have);
}

void WheelWindow::make()
{
    if (isWorking())
        return;
    const wheels::PoolReading pool = wheels::readPool(m_pool->text(), m_game);
    if (!pool.ok()) {
        m_status->setText(pool.refusal);
        return;
    }
    const QList<int> numbers = pool.numbers;
    const wheels::Guarantee guarantee =
            *wheels::parseGuarantee(m_guarantee->currentData().toString(), m_game);
    const qint64 effort = m_effort;
    m_lastShown = false;
    refresh();
    m_status->setText(QStringLiteral("ﾎｲｰﾙ作成中..."));
    m_work->start([this, numbers, guarantee, effort](const BackgroundWork::Progress &progress) {
        m_result = WheelModel::makeWheel(m_game, numbers, guarantee, effort, progress);
    });
    setWorking(true);
}

void WheelWindow::workFinished()
{
    // A work that ran out of memory or threads made no wheel: say why.
    if (const QString failure = m_work->failure(); !failure.isEmpty()) {
        m_work->showDone(false);
        m_status->setText(failure);
        m_result = {};
        setWorking(false);
        return;
    }
    m_work->showDone(m_result.ok());
    if (m_result.cancelled)
        m_status->setText(QStringLiteral("ﾎｲｰﾙ作成を中止しました。"));
    else if (!m_result.failure.isEmpty())
        m_status->setText(m_result.failure);
    else
        m_status->setText(QStringLiteral("ﾎｲｰﾙ作成終了"));
    if (m_result.ok()) {
        m_lastShown = true;
        emit wheelMade(m_result);
    }
    m_result = {};
    setWorking(false);
}

} // namespace kz
