#include "base/textfile.h"
#include "formfixture.h"
#include "gui/mainwindow.h"
#include "gui/settingsdialog.h"
#include "gui/twips.h"
#include "guifixture.h"
#include "models/dialog.h"
#include "models/form1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace kz;

namespace {

const QString kIni = QStringLiteral("Kazumiru.ini");

QListWidgetItem *folderItem(QListWidget *list, const QString &path)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == path)
            return list->item(i);
    }
    return nullptr;
}

// Types text that has no key of its own, as an input method delivers it.
void typeText(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

void doubleClick(QListWidget *list, QListWidgetItem *item)
{
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void informationBlock();
    void typedTextsAndOkWriteTheFile();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void enterInATextBoxWritesNothing();
    void optionAndDoubleClickFillTheRow();
    void driveListMovesTheFolderList();
    void linkClickStartsTheBrowser();
    void menuShowsTheDialogModallyOverTheWindow();

private:
    // A started main window's model and a loaded settings dialog with its view.
    void openView();

    std::unique_ptr<GuiFixture> m_fx;
    WorkDir *m_dir = nullptr;
    FakePlatform *m_platform = nullptr;
    Form1 *m_form = nullptr;
    Dialog *m_model = nullptr;
    SettingsDialog *m_view = nullptr;
    QByteArray m_fileBefore;
};

void TestSettingsDialog::init()
{
    m_fx = std::make_unique<GuiFixture>();
    m_dir = &m_fx->dir;
    m_platform = &m_fx->fake;
    QVERIFY(writeBytes(m_dir->file(kIni), settingsBytes({"/e", "/d", "/c", ""})));
    m_fileBefore = readBytes(m_dir->file(kIni));
    m_form = &m_fx->window->form();
    QVERIFY(m_form->Form_Load());
    QVERIFY(m_platform->boxes.isEmpty());
}

void TestSettingsDialog::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
    m_fx.reset();
}

void TestSettingsDialog::openView()
{
    m_model = new Dialog(m_form->platform(), m_form->startdir, m_form->browsdir);
    m_model->Form_Load();
    m_model->visible = true;
    m_view = new SettingsDialog(*m_model);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestSettingsDialog::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1")
            << "Label1" << twRect(315, 400, 2760, 465)
            << QStringLiteral("・専用ｴﾃﾞｨﾀの指定　  　　　　　( ﾌｧｲﾙ名は付け足して下さい )");
    QTest::newRow("Label2") << "Label2" << twRect(360, 1080, 2310, 285)
                            << QStringLiteral("･ ユーザーデータの ｄｉｒ");
    QTest::newRow("Label3")
            << "Label3" << twRect(300, 1510, 3045, 645)
            << QStringLiteral("・表計算ｿﾌﾄの指定               ( 123w.exe,Excel.exe など       "
                              "ﾌｧｲﾙ名を付け足して下さい)");
    QTest::newRow("Label13") << "Label13" << twRect(360, 2310, 2295, 255)
                             << QStringLiteral("・ ブラウザーの指定");
    QTest::newRow("Label12") << "Label12" << twRect(6840, 3315, 1680, 1005)
                             << QStringLiteral(
                                        "   =注意=　　　　　　　　　　　　　設定後は             "
                                        "Kazumiru　　　　を再起動して下さい");
    QTest::newRow("Option1(0)") << "Option1_0" << twRect(3560, 480, 195, 195) << QString();
    QTest::newRow("Option1(1)") << "Option1_1" << twRect(3560, 1080, 195, 195) << QString();
    QTest::newRow("Option1(2)") << "Option1_2" << twRect(3560, 1700, 195, 195) << QString();
    QTest::newRow("Option1(3)") << "Option1_3" << twRect(3560, 2290, 195, 195) << QString();
    QTest::newRow("Text1") << "Text1" << twRect(3870, 405, 4480, 330) << "/e";
    QTest::newRow("Text2") << "Text2" << twRect(3870, 1000, 4480, 330) << "/d";
    QTest::newRow("Text3") << "Text3" << twRect(3870, 1620, 4480, 330) << "/c";
    QTest::newRow("Text4") << "Text4" << twRect(3870, 2240, 4480, 330) << "";
    QTest::newRow("Drive1") << "Drive1" << twRect(3885, 3315, 2445, 300) << QString();
    QTest::newRow("Dir1") << "Dir1" << twRect(3885, 3810, 2445, 1770) << QString();
    QTest::newRow("OKButton") << "OKButton" << twRect(7110, 4650, 945, 375) << "OK";
    QTest::newRow("CancelButton") << "CancelButton" << twRect(7110, 5235, 945, 375)
                                  << QStringLiteral("ｷｬﾝｾﾙ");
    QTest::newRow("Image1") << "Image1" << twRect(435, 3315, 2550, 2265) << QString();
}

void TestSettingsDialog::controlsStandWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    openView();
    QCOMPARE(m_view->windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(m_view->size(), QSize(tw(8760), tw(6000)));
    QWidget *widget = m_view->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), rect);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    // None of the option buttons is selected at the start.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!m_view->optionButton(i)->isChecked());
}

void TestSettingsDialog::informationBlock()
{
    openView();
    auto text = [this](const char *name) {
        QLabel *label = m_view->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(missing)");
    };
    QCOMPARE(text("Label4"), QStringLiteral("▼ ｿﾌﾄ名"));
    QCOMPARE(text("Label5"), QStringLiteral("Kazumiru   Ver1.1 (Final)"));
    QCOMPARE(text("Label6"), QStringLiteral("▼ 作成者"));
    QCOMPARE(text("Label7"), QStringLiteral("Kazumiru 開発チーム"));
    QCOMPARE(text("Label8"), QStringLiteral("▼ E-mail"));
    QCOMPARE(text("Label9"), QString());
    QCOMPARE(text("Label10"), QStringLiteral("▼ Homepage"));
    QLabel *link = m_view->link();
    QCOMPARE(link->toolTip(), QStringLiteral("飛びます!"));
    QVERIFY(link->font().underline());
    QCOMPARE(link->geometry().topLeft(), twRect(615, 5250, 0, 0).topLeft());
    // The manual's path shown whole (it may break after a separator) within the label.
    QString shown = link->text();
    shown.remove(QChar(0x200b));
    QCOMPARE(shown, Dialog::homepageCaption());
    QVERIFY(link->wordWrap());
    const QRect needed = QFontMetrics(link->font())
                                 .boundingRect(QRect(QPoint(), QSize(link->width(), 10000)),
                                               Qt::TextWordWrap, link->text());
    QVERIFY(needed.width() <= link->width());
    QVERIFY(needed.height() <= link->height());
}

void TestSettingsDialog::typedTextsAndOkWriteTheFile()
{
    openView();
    QLineEdit *browser = m_view->textBox(4);
    browser->setFocus();
    QTest::keyClicks(browser, QStringLiteral("/usr/bin/"));
    typeText(browser, QStringLiteral("ブラウザ"));
    QLineEdit *editor = m_view->textBox(1);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("/usr/bin/vi"));
    QTest::mouseClick(m_view->okButton(), Qt::LeftButton);
    QCOMPARE(readBytes(m_dir->file(kIni)),
             settingsBytes({"/usr/bin/vi", "/d", "/c", QStringLiteral("/usr/bin/ブラウザ")}));
    QVERIFY(!m_view->isVisible());
    QVERIFY(!m_model->loaded);
    // The window keeps what it read at start-up.
    QCOMPARE(m_form->editdir, QStringLiteral("/e"));
    QCOMPARE(m_form->browsdir, QString());
}

void TestSettingsDialog::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Esc") << 0;
    QTest::newRow("ｷｬﾝｾﾙ") << 1;
    QTest::newRow("close box") << 2;
}

void TestSettingsDialog::closingWithoutOkWritesNothing()
{
    QFETCH(int, way);
    openView();
    QLineEdit *data = m_view->textBox(2);
    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("/changed"));
    QCOMPARE(m_model->Text2, QStringLiteral("/d/changed"));
    switch (way) {
    case 0:
        QTest::keyClick(data, Qt::Key_Escape);
        break;
    case 1:
        QTest::mouseClick(m_view->cancelButton(), Qt::LeftButton);
        break;
    default:
        m_view->close();
        break;
    }
    QVERIFY(!m_view->isVisible());
    QVERIFY(!m_model->loaded);
    QCOMPARE(readBytes(m_dir->file(kIni)), m_fileBefore);
    QVERIFY(m_platform->boxes.isEmpty());
}

void TestSettingsDialog::enterInATextBoxWritesNothing()
{
    openView();
    QLineEdit *data = m_view->textBox(2);
    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("x"));
    QTest::keyClick(data, Qt::Key_Return);
    QVERIFY(m_view->isVisible());
    QCOMPARE(readBytes(m_dir->file(kIni)), m_fileBefore);
    // On a button, Enter presses that button.
    m_view->okButton()->setFocus();
    QTest::keyClick(m_view->okButton(), Qt::Key_Return);
    QVERIFY(!m_view->isVisible());
    QCOMPARE(readBytes(m_dir->file(kIni)), settingsBytes({"/e", "/dx", "/c", ""}));
}

void TestSettingsDialog::optionAndDoubleClickFillTheRow()
{
    const QString sub = QDir::cleanPath(m_dir->file(QStringLiteral("データ")));
    QVERIFY(QDir().mkpath(sub + QStringLiteral("/deeper")));
    openView();
    QListWidget *list = m_view->folderList();
    // The list shows the start-up folder open, with its parents and sub-folders.
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QDir::cleanPath(m_dir->path()));
    QVERIFY(folderItem(list, QStringLiteral("/")));

    // With no row selected a double-click only opens the folder.
    doubleClick(list, folderItem(list, sub));
    QCOMPARE(m_model->Dir1.path, sub);
    QVERIFY(folderItem(list, sub + QStringLiteral("/deeper")));
    QCOMPARE(m_view->textBox(2)->text(), QStringLiteral("/d"));

    QTest::mouseClick(m_view->optionButton(3), Qt::LeftButton);
    QTest::mouseClick(m_view->optionButton(1), Qt::LeftButton);
    QCOMPARE(m_model->Option1.selected(), 1);
    QVERIFY(m_view->optionButton(1)->isChecked());
    QVERIFY(!m_view->optionButton(3)->isChecked());
    // Clicking the selected button again keeps it selected.
    QTest::mouseClick(m_view->optionButton(1), Qt::LeftButton);
    QVERIFY(m_view->optionButton(1)->isChecked());

    doubleClick(list, folderItem(list, sub + QStringLiteral("/deeper")));
    QCOMPARE(m_view->textBox(2)->text(), QDir::toNativeSeparators(sub + QStringLiteral("/deeper")));
    QCOMPARE(m_model->Text2, m_view->textBox(2)->text());
    QCOMPARE(m_view->textBox(4)->text(), QString());
    // Enter on a folder opens it as well: here the parent.
    list->setCurrentItem(folderItem(list, sub));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(m_view->textBox(2)->text(), QDir::toNativeSeparators(sub));
    QVERIFY(m_view->isVisible());
}

void TestSettingsDialog::driveListMovesTheFolderList()
{
    const QString a = QDir::cleanPath(m_dir->file(QStringLiteral("volA")));
    const QString b = QDir::cleanPath(m_dir->file(QStringLiteral("volB")));
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    m_model = new Dialog(m_form->platform(), m_form->startdir, m_form->browsdir);
    m_model->Form_Load();
    m_model->Drive1.list = {a, b};
    m_model->Dir1_Change(a);
    m_model->Option1.select(0);
    m_model->visible = true;
    m_view = new SettingsDialog(*m_model);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));

    QComboBox *drives = m_view->driveList();
    QCOMPARE(drives->count(), 2);
    QCOMPARE(drives->currentIndex(), 0);
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(m_model->Drive1.drive, b);
    QCOMPARE(m_model->Dir1.path, b);
    QCOMPARE(m_view->textBox(1)->text(), QDir::toNativeSeparators(b));
    QCOMPARE(m_view->folderList()->currentItem()->data(Qt::UserRole).toString(), b);
}

void TestSettingsDialog::linkClickStartsTheBrowser()
{
    openView();
    QTest::mouseClick(m_view->link(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_platform->starts.size(), 1);
    QCOMPARE(m_platform->starts[0].program, QString()); // the desktop's default browser
    QCOMPARE(m_platform->starts[0].arguments, QStringList{Dialog::homepageAddress()});
    QVERIFY(m_view->isVisible());
}

void TestSettingsDialog::menuShowsTheDialogModallyOverTheWindow()
{
    // The real platform: the dialog is shown by the window itself.
    GuiFixture real(GuiFixture::Answers::Real);
    QVERIFY(writeBytes(real.dir.file(kIni), settingsBytes({"/e", "/d", "/c", ""})));
    const QByteArray fileBefore = readBytes(real.dir.file(kIni));
    QVERIFY(real.start());
    MainWindow &window = *real.window;

    struct Seen
    {
        bool found = false;
        bool modal = false;
        QPoint offset;
        QString text1;
        bool closed = false;
    } seen;
    auto act = [&](const std::function<void(SettingsDialog *)> &user) {
        real.watchdog.expect([&, user](QWidget *modal) {
            auto *view = qobject_cast<SettingsDialog *>(modal);
            if (!view)
                return;
            seen.found = true;
            seen.modal = view->isModal();
            seen.offset = view->frameGeometry().center() - window.frameGeometry().center();
            seen.text1 = view->textBox(1)->text();
            user(view);
            seen.closed = !view->isVisible();
        });
    };

    act([](SettingsDialog *view) { QTest::keyClick(view, Qt::Key_Escape); });
    window.action(QStringLiteral("MnuKtoroku"))->trigger();
    QVERIFY(seen.found);
    QVERIFY(seen.modal);
    QVERIFY2(qAbs(seen.offset.x()) <= 1 && qAbs(seen.offset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(seen.offset.x()).arg(seen.offset.y())));
    QCOMPARE(seen.text1, QStringLiteral("/e"));
    QVERIFY(seen.closed);
    QCOMPARE(window.form().settingsDialog(), nullptr);
    QCOMPARE(readBytes(real.dir.file(kIni)), fileBefore);

    seen = Seen{};
    act([](SettingsDialog *view) {
        view->textBox(3)->setFocus();
        QTest::keyClicks(view->textBox(3), QStringLiteral("alc"));
        QTest::mouseClick(view->okButton(), Qt::LeftButton);
    });
    window.action(QStringLiteral("MnuKtoroku"))->trigger();
    QVERIFY(seen.found && seen.closed);
    QCOMPARE(readBytes(real.dir.file(kIni)), settingsBytes({"/e", "/d", "/calc", ""}));
    QCOMPARE(window.form().settingsDialog(), nullptr);
    QCOMPARE(window.form().calcdir, QStringLiteral("/c"));
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
