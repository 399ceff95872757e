#include "gui/settingsdialog.h"

#include "gui/fonts.h"
#include "gui/twips.h"
#include "models/dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace kz {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPx = 8;

// Indents each folder by its depth, as a folder tree shows it.
class FolderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.adjust(indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + indent(index), size.height()};
    }

private:
    static int indent(const QModelIndex &index)
    {
        return index.data(kDepthRole).toInt() * kIndentPx;
    }
};

QString styleColor(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name());
}

// Example paths for the text boxes' tips, in this platform's form.
struct Examples
{
    QString editor, data, browser;
};

Examples examples()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("C:\\Windows\\notepad.exe"), QStringLiteral("C:\\Kazumiru\\Data"),
            QStringLiteral("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE")};
#else
    return {QStringLiteral("/usr/bin/gedit"),
            QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Kazumiru")),
            QStringLiteral("/usr/bin/firefox")};
#endif
}

} // namespace

SettingsDialog::SettingsDialog(Dialog &model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("環境設定"));
    // A fixed dialog border without minimise or maximise button; as a child of
    // the main window it gets no task-bar entry, and Qt centres it on the main
    // window when it is shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(tw(8760), tw(6000));
    setFont(pGothicFont(9));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors::desktop());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    buildControls();
    refresh();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::buildControls()
{
    auto makeLabel = [this](const QString &name, const QString &text, const QRect &rect) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setGeometry(rect);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    auto rowLabel = [&makeLabel](const QString &name, const QString &text, const QRect &rect) {
        QLabel *label = makeLabel(name, text, rect);
        setOwnStyle(label, styleColor(colors::caption()));
        return label;
    };

    // The four setting rows: a label, the option button that lets the folder
    // list fill the row, and the text box.
    rowLabel(QStringLiteral("Label1"),
             QStringLiteral("・専用ｴﾃﾞｨﾀの指定　  　　　　　( ﾌｧｲﾙ名は付け足して下さい )"),
             twRect(315, 400, 2760, 465))
            ->setFont(gothicFont(9));
    rowLabel(QStringLiteral("Label2"), QStringLiteral("･ ユーザーデータの ｄｉｒ"),
             twRect(360, 1080, 2310, 285));
    rowLabel(QStringLiteral("Label3"),
             QStringLiteral("・表計算ｿﾌﾄの指定               ( 123w.exe,Excel.exe など       "
                            "ﾌｧｲﾙ名を付け足して下さい)"),
             twRect(300, 1510, 3045, 645))
            ->setFont(minchoFont(9.75));
    rowLabel(QStringLiteral("Label13"), QStringLiteral("・ ブラウザーの指定"),
             twRect(360, 2310, 2295, 255));

    const Examples ex = examples();
    const QRect optionRects[4] = {twRect(3560, 480, 195, 195), twRect(3560, 1080, 195, 195),
                                  twRect(3560, 1700, 195, 195), twRect(3560, 2290, 195, 195)};
    const QRect textRects[4] = {twRect(3870, 405, 4480, 330), twRect(3870, 1000, 4480, 330),
                                twRect(3870, 1620, 4480, 330), twRect(3870, 2240, 4480, 330)};
    const QString tips[4] = {
            ex.editor + QStringLiteral(" <例>"), ex.data + QStringLiteral(" <例>"),
            QStringLiteral("C:\\Program files\\Microsoft Office\\Office\\Excel.exe <例>"),
            ex.browser + QStringLiteral(" <例>")};
    QString *texts[4] = {&m_model.Text1, &m_model.Text2, &m_model.Text3, &m_model.Text4};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(optionRects[i]);
        option->setAutoExclusive(false);
        m_option[i] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { run([this, i] { m_model.Option1.select(i); }); });

        auto *text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(textRects[i]);
        text->setToolTip(tips[i]);
        m_text[i] = text;
        QString *target = texts[i];
        connect(text, &QLineEdit::textEdited, this,
                [target](const QString &value) { *target = value; });
    }

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    m_drive->setGeometry(twRect(3885, 3315, 2445, 300));
    connect(m_drive, &QComboBox::activated, this, [this](int index) {
        run([this, index] {
            const QString drive = m_model.Drive1.list.value(index);
            if (!drive.isEmpty() && drive != m_model.Drive1.drive)
                m_model.Drive1_Change(drive);
        });
    });

    m_dir = new QListWidget(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setGeometry(twRect(3885, 3810, 2445, 1770));
    m_dir->setItemDelegate(new FolderDelegate(m_dir));
    m_dir->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A double-click (or Enter) opens a folder.
    connect(m_dir, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QString path = item->data(kPathRole).toString();
        run([this, path] { m_model.Dir1_Change(path); });
    });

    makeLabel(QStringLiteral("Label12"),
              QStringLiteral("   =注意=　　　　　　　　　　　　　設定後は             "
                             "Kazumiru　　　　を再起動して下さい"),
              twRect(6840, 3315, 1680, 1005))
            ->setFont(gothicFont(9));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(twRect(7110, 4650, 945, 375));
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setGeometry(twRect(7110, 5235, 945, 375));
    // Neither button is the default: Enter in a text box writes nothing.
    for (QPushButton *button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this,
            [this] { run([this] { m_model.OKButton_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { run([this] { m_model.CancelButton_Click(); }); });

    // The information block on its picture.
    auto *image = new QFrame(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twRect(435, 3315, 2550, 2265));
    image->setStyleSheet(QStringLiteral(
            "QFrame#Image1 { border: 2px inset #8a97a8; background: qlineargradient(x1:0, y1:0, "
            "x2:0, y2:1, stop:0 #e4edf7, stop:0.6 #f7f9fc, stop:1 #dbe6d3); }"));
    struct Info
    {
        const char *name;
        QString text;
        QRect rect;
    };
    const Info infos[] = {
            {"Label4", QStringLiteral("▼ ｿﾌﾄ名"), twRect(525, 3450, 2400, 225)},
            {"Label5", QStringLiteral("Kazumiru   Ver1.1 (Final)"), twRect(705, 3675, 2235, 240)},
            {"Label6", QStringLiteral("▼ 作成者"), twRect(525, 3990, 2400, 225)},
            {"Label7", QStringLiteral("Kazumiru 開発チーム"), twRect(705, 4215, 2235, 240)},
            {"Label8", QStringLiteral("▼ E-mail"), twRect(525, 4485, 2400, 225)},
            // No address to give: the line stays empty.
            {"Label9", QString(), twRect(705, 4710, 2235, 240)},
            {"Label10", QStringLiteral("▼ Homepage"), twRect(525, 5025, 2400, 225)},
    };
    for (const Info &info : infos) {
        QLabel *label = makeLabel(QString::fromLatin1(info.name), info.text, info.rect);
        label->setWordWrap(false);
        setOwnStyle(label, QStringLiteral("color: black; background: transparent;"));
    }

    // Two lines' room down to the picture's edge, for a long address.
    m_link = makeLabel(QStringLiteral("Label11"), QString(), twRect(615, 5250, 2325, 315));
    setOwnStyle(m_link, QStringLiteral("color: #0000ff; background: transparent;"));
    m_link->setToolTip(QStringLiteral("飛びます!"));
    m_link->setCursor(Qt::PointingHandCursor);
    // The address is shown whole: it may break after a folder separator, and a
    // long one is set smaller until it fits.
    QString caption = Dialog::homepageCaption();
    caption.replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
    QFont linkFont = pGothicFont(9);
    linkFont.setUnderline(true);
    for (double points = 9; points > 5; points -= 0.5) {
        linkFont.setPointSizeF(points);
        const QRect needed = QFontMetrics(linkFont).boundingRect(
                QRect(QPoint(), QSize(m_link->width(), 10000)), Qt::TextWordWrap, caption);
        if (needed.width() <= m_link->width() && needed.height() <= m_link->height())
            break;
    }
    m_link->setFont(linkFont);
    m_link->setWordWrap(true);
    m_link->setText(caption);
    m_link->installEventFilter(this);
}

template<typename F>
void SettingsDialog::run(F &&event)
{
    if (m_refreshing)
        return;
    event();
    refresh();
    if (!m_model.visible)
        QDialog::done(QDialog::Accepted);
}

void SettingsDialog::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const QString *texts[4] = {&m_model.Text1, &m_model.Text2, &m_model.Text3, &m_model.Text4};
    for (int i = 0; i < 4; ++i) {
        if (m_text[i]->text() != *texts[i])
            m_text[i]->setText(*texts[i]);
        m_option[i]->setChecked(m_model.Option1.value(i));
    }

    QStringList shownDrives;
    for (int i = 0; i < m_drive->count(); ++i)
        shownDrives << m_drive->itemText(i);
    const QStringList drives = m_model.Drive1.list;
    QStringList nativeDrives;
    for (const QString &drive : drives)
        nativeDrives << QDir::toNativeSeparators(drive);
    if (shownDrives != nativeDrives) {
        m_drive->clear();
        m_drive->addItems(nativeDrives);
    }
    m_drive->setCurrentIndex(int(drives.indexOf(m_model.Drive1.drive)));

    if (m_shownFolder != m_model.Dir1.path)
        fillFolderList();
    m_refreshing = false;
}

void SettingsDialog::fillFolderList()
{
    m_shownFolder = m_model.Dir1.path;
    m_dir->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QListWidgetItem *current = nullptr;
    for (const FolderEntry &entry : folderEntries(m_model.Dir1.path)) {
        auto *item = new QListWidgetItem(entry.open ? openIcon : closedIcon, entry.name, m_dir);
        item->setData(kPathRole, entry.path);
        item->setData(kDepthRole, entry.depth);
        item->setToolTip(QDir::toNativeSeparators(entry.path));
        if (entry.open)
            current = item;
    }
    if (current) {
        m_dir->setCurrentItem(current);
        m_dir->scrollToItem(current);
    }
}

void SettingsDialog::reject()
{
    run([this] { m_model.Form_QueryUnload(); });
}

void SettingsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc presses the cancel button while it is one, and does nothing else.
        if (m_model.CancelButtonCancel)
            m_cancel->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus, and only that.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_link->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        run([this] { m_model.Label11_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kz
