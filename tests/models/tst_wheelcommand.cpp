// The wheel commands of the model: the pool from the sheet or the best-25
// panel, a page of tickets onto the sheet, and the pages saved as files.
#include "base/filewrite.h"
#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "modelfixture.h"
#include "models/form1.h"
#include "models/wheelmodel.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kz;

namespace {

// A wheel of n tickets {k, k+1, ..., k+5}, k = 1 to n, as the window leaves it.
wheels::Wheel runOfTickets(int n)
{
    wheels::Wheel wheel;
    for (int k = 1; k <= n; ++k)
        wheel.tickets.push_back({k, k + 1, k + 2, k + 3, k + 4, k + 5});
    wheel.fullWheel = 999;
    return wheel;
}

QString runText(int k)
{
    return combo({k, k + 1, k + 2, k + 3, k + 4, k + 5});
}

// The bytes of a combination file of the rows from..to, padded to ten lines.
QByteArray fileOf(int from, int to)
{
    QByteArray bytes;
    for (int k = from; k <= to; ++k)
        bytes += runText(k).toLatin1() + "\r\n";
    for (int k = to - from + 1; k < 10; ++k)
        bytes += "\r\n";
    return bytes;
}

// The wheel model over a working folder, without the main window's model;
// its save dialog starts in the folder.
struct WheelEnv : ModelFixture
{
    WheelModel model{fake};
    void save() { model.save(dir.path()); }
};

} // namespace

class TestWheelCommand : public QObject
{
    Q_OBJECT

private slots:
    void pagesOntoTheSheet_data();
    void pagesOntoTheSheet();
    void savesTenLinesAPage_data();
    void savesTenLinesAPage();
    void saveAsksBeforeOverwriting_data();
    void saveAsksBeforeOverwriting();
    void failedSaveSaysSo();
    void manyFilesAskFirst_data();
    void manyFilesAskFirst();
    void fullDiskSavesNoPage_data();
    void fullDiskSavesNoPage();
    void failureMidwayIsUndone_data();
    void failureMidwayIsUndone();
    void poolFromTheSheet();
    void poolFromTheBest25Panel();
    void poolFromTheHistoryWhenThePanelIsEmpty();
};

void TestWheelCommand::pagesOntoTheSheet_data()
{
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("questions");
    QStringList firstTen;
    for (int k = 1; k <= 10; ++k)
        firstTen << runText(k);
    const QStringList lastPage{runText(21), runText(22), runText(23)};
    const QStringList held{QString(), combo({2, 4, 6, 8, 10, 12})};
    QTest::newRow("page 1, empty sheet")
            << 23 << 1 << QStringList{} << QList<int>{} << firstTen << 0;
    QTest::newRow("last page, padded") << 23 << 3 << QStringList{} << QList<int>{} << lastPage << 0;
    QTest::newRow("sheet with data, OK")
            << 23 << 1 << held << QList<int>{AnswerOk} << firstTen << 1;
    QTest::newRow("sheet with data, Cancel")
            << 23 << 1 << held << QList<int>{AnswerCancel} << held << 1;
    QTest::newRow("page past the end") << 23 << 4 << held << QList<int>{} << held << 0;
    QTest::newRow("page 0") << 23 << 0 << held << QList<int>{} << held << 0;
    QTest::newRow("no wheel") << 0 << 1 << held << QList<int>{} << held << 0;
    QTest::newRow("exactly ten") << 10 << 1 << QStringList{} << QList<int>{} << firstTen << 0;
}

void TestWheelCommand::pagesOntoTheSheet()
{
    QFETCH(int, tickets);
    QFETCH(int, page);
    QFETCH(QStringList, before);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, after);
    QFETCH(int, questions);
    FormFixture f;
    f.form.wheel.takeWheel(runOfTickets(tickets));
    setSheet(f.form, before);
    f.fake.boxAnswers = answers;
    f.form.wheelToSheet(page);
    QStringList want = after;
    while (want.size() < 10)
        want << QString();
    QCOMPARE(sheetRows(f.form), want);
    QCOMPARE(f.fake.boxes.size(), questions);
    for (const FakePlatform::Box &box : f.fake.boxes) {
        QCOMPARE(box.text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
        QCOMPARE(box.style, 33);
    }
    QCOMPARE(f.form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
}

void TestWheelCommand::savesTenLinesAPage_data()
{
    QTest::addColumn<int>("tickets");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("three pages") << 23 << "wheel.txt"
                                 << QStringList{"wheel_1.txt", "wheel_2.txt", "wheel_3.txt"};
    QTest::newRow("one full page") << 10 << "w.txt" << QStringList{"w_1.txt"};
    QTest::newRow("no suffix") << 12 << "plan" << QStringList{"plan_1.txt", "plan_2.txt"};
    QTest::newRow("dots in the name") << 4 << "my.wheel.txt" << QStringList{"my.wheel_1.txt"};
    QTest::newRow("other suffix") << 4 << "w.dat" << QStringList{"w_1.dat"};
}

void TestWheelCommand::savesTenLinesAPage()
{
    QFETCH(int, tickets);
    QFETCH(QString, chosen);
    QFETCH(QStringList, files);
    WheelEnv f;
    f.model.takeWheel(runOfTickets(tickets));
    f.fake.saveAnswers << f.dir.file(chosen);
    f.save();
    QCOMPARE(f.fake.boxes.size(), 0);
    QCOMPARE(f.fake.saveDialogs.size(), 1);
    QCOMPARE(f.fake.saveDialogs[0].initDir, f.dir.path());
    QStringList written = QDir(f.dir.path()).entryList(QDir::Files);
    written.removeAll(QStringLiteral("atarigrp.txt"));
    QStringList sortedFiles = files;
    sortedFiles.sort();
    written.sort();
    QCOMPARE(written, sortedFiles);
    for (int page = 1; page <= files.size(); ++page) {
        const int from = (page - 1) * 10 + 1;
        QCOMPARE(readBytes(f.dir.file(files[page - 1])), fileOf(from, qMin(tickets, from + 9)));
    }
    if (tickets == 10)
        QCOMPARE(readBytes(f.dir.file(files[0])).size(), 190);
    QVERIFY(f.model.saveStatus().contains(files.first()));
    QVERIFY(f.model.saveStatus().contains(files.last()));
}

void TestWheelCommand::saveAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("OK") << int(AnswerOk) << true;
    QTest::newRow("Cancel") << int(AnswerCancel) << false;
}

void TestWheelCommand::saveAsksBeforeOverwriting()
{
    QFETCH(int, answer);
    QFETCH(bool, overwritten);
    WheelEnv f;
    f.model.takeWheel(runOfTickets(15));
    QVERIFY(writeBytes(f.dir.file(QStringLiteral("w_2.txt")), "old\r\n"));
    f.fake.saveAnswers << f.dir.file(QStringLiteral("w.txt"));
    f.fake.boxAnswers << answer;
    f.save();
    QCOMPARE(f.fake.boxes.size(), 1);
    QCOMPARE(f.fake.boxes[0].style, 33);
    QVERIFY(f.fake.boxes[0].text.contains(QStringLiteral("上書きしますか")));
    QCOMPARE(readBytes(f.dir.file(QStringLiteral("w_2.txt"))),
             overwritten ? fileOf(11, 15) : QByteArray("old\r\n"));
    QCOMPARE(QFile::exists(f.dir.file(QStringLiteral("w_1.txt"))), overwritten);

    // A cancelled dialog writes nothing and asks nothing.
    WheelEnv g;
    g.model.takeWheel(runOfTickets(15));
    g.fake.saveAnswers << std::nullopt;
    g.save();
    QVERIFY(g.fake.boxes.isEmpty());
    QCOMPARE(QDir(g.dir.path()).entryList(QDir::Files).size(), 0);
}

void TestWheelCommand::failedSaveSaysSo()
{
    WheelEnv f;
    f.model.takeWheel(runOfTickets(3));
    f.fake.saveAnswers << f.dir.file(QStringLiteral("missing/folder/w.txt"));
    f.save();
    QCOMPARE(f.fake.boxes.size(), 1);
    QCOMPARE(f.fake.boxes[0].style, int(MsgExclamation));
    QVERIFY(f.fake.boxes[0].text.contains(QStringLiteral("w_1.txt")));
    QVERIFY(f.model.saveStatus().isEmpty());
}

void TestWheelCommand::manyFilesAskFirst_data()
{
    QTest::addColumn<int>("tickets");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("dialogs");
    const QString question = QStringLiteral("1,001 個のﾌｧｲﾙに保存します。よろしいですか？");
    QTest::newRow("1,000 files: no question") << 10000 << QList<int>{} << QStringList{} << 1;
    QTest::newRow("1,001 files, Cancel")
            << 10001 << QList<int>{AnswerCancel} << QStringList{question} << 0;
    QTest::newRow("1,001 files, OK") << 10001 << QList<int>{AnswerOk} << QStringList{question} << 1;
}

void TestWheelCommand::manyFilesAskFirst()
{
    QFETCH(int, tickets);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(int, dialogs);
    WheelEnv f;
    f.model.takeWheel(runOfTickets(tickets));
    f.fake.boxAnswers = answers;
    // The file dialog is cancelled: only the question before it is looked at.
    f.fake.saveAnswers << std::nullopt;
    f.save();
    QCOMPARE(f.fake.boxTexts(), questions);
    for (const FakePlatform::Box &box : f.fake.boxes)
        QCOMPARE(box.style, 33);
    QCOMPARE(f.fake.saveAnswers.size(), 1 - dialogs);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 0);
}

void TestWheelCommand::fullDiskSavesNoPage_data()
{
    QTest::addColumn<int>("failingPage"); // the page whose write the disk refuses
    QTest::newRow("the first page") << 1;
    QTest::newRow("the last page") << 3;
}

void TestWheelCommand::fullDiskSavesNoPage()
{
#ifndef Q_OS_UNIX
    QSKIP("the write calls are those of a POSIX system");
#else
    QFETCH(int, failingPage);
    WheelEnv f;
    f.model.takeWheel(runOfTickets(25));
    QVERIFY(writeBytes(f.dir.file(QStringLiteral("w_1.txt")), "old\r\n"));
    f.fake.saveAnswers << f.dir.file(QStringLiteral("w.txt"));
    f.fake.boxAnswers << AnswerOk; // overwrite w_1.txt
    int page = 0;
    FileWriteCalls calls;
    calls.write = [&](int fd, const char *data, qint64 size) -> qint64 {
        // The pages' writes count, not those of the set's own list and journal.
        if (!QByteArray::fromRawData(data, qsizetype(size)).startsWith("kazumiru file set") &&
            ++page == failingPage) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size_t(size));
    };
    {
        ScopedFileWriteCalls full(calls);
        f.save();
    }
    QCOMPARE(f.fake.boxes.size(), 2);
    QCOMPARE(f.fake.boxes[1].style, int(MsgExclamation));
    QCOMPARE(f.fake.boxes[1].text, QStringLiteral("w_%1.txt に保存できませんでした。"
                                                  "ﾌｧｲﾙは 1 つも保存していません。\r")
                                                   .arg(failingPage) +
                                           errorText(OsError::DiskFull));
    // Every old file as it was, no new one.
    QCOMPARE(readBytes(f.dir.file(QStringLiteral("w_1.txt"))), QByteArray("old\r\n"));
    QStringList names = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("atarigrp.txt"));
    QCOMPARE(names, QStringList{QStringLiteral("w_1.txt")});
    QVERIFY(f.model.saveStatus().isEmpty());
#endif
}

void TestWheelCommand::failureMidwayIsUndone_data()
{
    QTest::addColumn<bool>("oldPages"); // w_1.txt and w_3.txt are there from before
    QTest::newRow("new names") << false;
    QTest::newRow("over old pages") << true;
}

void TestWheelCommand::failureMidwayIsUndone()
{
    QFETCH(bool, oldPages);
    WheelEnv f;
    f.model.takeWheel(runOfTickets(25));
    QStringList before;
    if (oldPages) {
        for (const char *name : {"w_1.txt", "w_3.txt"})
            QVERIFY(writeBytes(f.dir.file(QLatin1String(name)), "old\r\n"));
        before = QStringList{QStringLiteral("w_1.txt"), QStringLiteral("w_3.txt")};
        f.fake.boxAnswers << AnswerOk; // overwrite them
    }
    f.fake.saveAnswers << f.dir.file(QStringLiteral("w.txt"));
    // Every page is staged; then a folder takes the second page's name just
    // before it is put in place: the first page, put in place already, is
    // taken back.
    FileWriteCalls calls;
    calls.replacing = [&](const QString &target) {
        if (QFileInfo(target).fileName() == QLatin1String("w_2.txt"))
            QVERIFY(QDir().mkdir(target));
    };
    {
        ScopedFileWriteCalls hooked(calls);
        f.save();
    }
    QCOMPARE(f.fake.boxes.size(), oldPages ? 2 : 1);
    QCOMPARE(f.fake.boxes.last().text,
             QStringLiteral("w_2.txt に保存できませんでした。ﾌｧｲﾙは 1 つも保存していません。\r") +
                     errorText(OsError::IsADirectory));
    QStringList names = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("atarigrp.txt"));
    QCOMPARE(names, before);
    for (const QString &name : before)
        QCOMPARE(readBytes(f.dir.file(name)), QByteArray("old\r\n"));
    QVERIFY(f.model.saveStatus().isEmpty());
}

void TestWheelCommand::poolFromTheSheet()
{
    // " 7" and "07" differ: only the program's own form counts as a number.
    const QStringList rows = tenRows({combo({43, 1, 17, 25, 38, 3}), QString(),
                                      combo({3, 11, 17, 20, 21, 22}), QStringLiteral("07,xx, 9")});
    const QList<int> pool{1, 3, 9, 11, 17, 20, 21, 22, 25, 38, 43};
    QCOMPARE(WheelModel::poolFromSheet(rows, kGame6of43), pool);
    QVERIFY(WheelModel::poolFromSheet(tenRows({}), kGame6of43).isEmpty());
    // The command takes the rows of the sheet.
    FormFixture f;
    setSheet(f.form, rows);
    QCOMPARE(f.form.wheelPoolFromSheet(), pool);
    FormFixture empty;
    QVERIFY(empty.form.wheelPoolFromSheet().isEmpty());
}

void TestWheelCommand::poolFromTheBest25Panel()
{
    FormFixture f;
    const QList<int> shown{40, 2, 33, 7, 19, 5, 11, 28};
    for (int r = 0; r < shown.size(); ++r) {
        f.form.MSFlexGrid5.setTextMatrix(r, 0, QString::number(shown[r]));
        f.form.MSFlexGrid5.setTextMatrix(r, 1, QStringLiteral(" 9 回"));
    }
    QCOMPARE(f.form.wheelPoolFromBest25(), (QList<int>{2, 5, 7, 11, 19, 28, 33, 40}));
    QVERIFY(f.fake.boxes.isEmpty());
    // The model alone: the panel's texts, the history never read.
    ModelFixture m;
    QStringList panel(25, QString());
    for (int r = 0; r < shown.size(); ++r)
        panel[r] = QString::number(shown[r]);
    QCOMPARE(WheelModel::poolFromBest25(panel, m.source, kGame6of43),
             (QList<int>{2, 5, 7, 11, 19, 28, 33, 40}));
    QCOMPARE(m.source.reads, 0);
}

void TestWheelCommand::poolFromTheHistoryWhenThePanelIsEmpty()
{
    WheelEnv f;
    // Numbers 1 to 25 appear (bonus numbers count as the panel counts them),
    // 26 to 43 never.
    f.writeHistory({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({8, 9, 10, 11, 12, 13}, 14),
                    drawText({15, 16, 17, 18, 19, 20}, 21), drawText({22, 23, 24, 25, 1, 2}, 3)});
    QList<int> oneTo25;
    for (int n = 1; n <= 25; ++n)
        oneTo25 << n;
    const QStringList emptyPanel(25, QString());
    QCOMPARE(WheelModel::poolFromBest25(emptyPanel, f.source, kGame6of43), oneTo25);
    QCOMPARE(f.source.reads, 1);

    WheelEnv none;
    QVERIFY(WheelModel::poolFromBest25(emptyPanel, none.source, kGame6of43).isEmpty());
    QCOMPARE(none.fake.boxes.size(), 1);

    // The command of the main window's model leaves the panel's own table as
    // it was.
    FormFixture form;
    form.history({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({8, 9, 10, 11, 12, 13}, 14),
                  drawText({15, 16, 17, 18, 19, 20}, 21), drawText({22, 23, 24, 25, 1, 2}, 3)});
    QCOMPARE(form.form.wheelPoolFromBest25(), oneTo25);
    QCOMPARE(form.form.MSFlexGrid5.textMatrix(0, 0), QString());
}

QTEST_GUILESS_MAIN(TestWheelCommand)
#include "tst_wheelcommand.moc"
