// The window while a command's work runs on a worker thread: the event loop
// goes on (timers fire, Esc is handled), the menus are off, and a cancelled
// command never runs.
#include "formfixture.h"
#include "generators/exact/exacttable.h"
#include "gui/busypanel.h"
#include "gui/busyrunner.h"
#include "gui/gridview.h"
#include "gui/memoedit.h"
#include "gui/windistributionwindow.h"
#include "guifixture.h"
#include "history/importlock.h"
#include "importsamples.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSysInfo>
#include <QtTest>

#include <atomic>
#include <new>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kz;

namespace {

QStringList someDraws(int n)
{
    QStringList draws;
    for (int i = 0; i < n; ++i)
        draws << drawText({1 + i % 30, 31, 33, 35, 37, 39 + i % 4}, 32);
    return draws;
}

// Lets events run until no work of the runner is left, cancelled ones too.
void waitForEveryWork(const BusyRunner &runner)
{
    while (runner.running() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool menusEnabled(MainWindow &window)
{
    return window.menuBar()->isEnabled() &&
           window.action(QStringLiteral("MnuYdatachk"))->isEnabled() &&
           window.action(QStringLiteral("MnuWinDistribution"))->isEnabled();
}

} // namespace

class TestBusyWork : public QObject
{
    Q_OBJECT
private slots:
    void eventLoopRunsWhileTablesBuild();
    void commandRunsOnceItsWorkHasEnded();
    void escCancelsTheCommand_data();
    void escCancelsTheCommand();
    void workOutOfMemoryOrThreadsEndsWithABox_data();
    void workOutOfMemoryOrThreadsEndsWithABox();
    void cancellableWorkSaysHowItEnded();
    void cancellableWorkIsToldWhenTheWindowGoes();
    void importWaitsForTheLockBesideTheWindow_data();
    void importWaitsForTheLockBesideTheWindow();
};

void TestBusyWork::eventLoopRunsWhileTablesBuild()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(someDraws(40)));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    BusyRunner &runner = *window.busyRunner();
    const DrawHistory history = historyOf(someDraws(40));

    // The work waits at the gate until the event loop has shown it runs:
    // nothing here depends on how fast the tables are built.
    QSemaphore gate;
    std::atomic<bool> workEnded{false};
    std::atomic<bool> tableBuilt{false};
    bool thenRan = false;
    QVERIFY(runner.start(
            QStringLiteral("test"),
            [&] {
                gate.acquire();
                tableBuilt = ExactTable::build(history) != nullptr;
                workEnded = true;
            },
            [&] { thenRan = true; }));
    QVERIFY(window.isBusy());
    QVERIFY(!menusEnabled(window));
    // A second command is refused meanwhile.
    QVERIFY(!runner.start(
            QStringLiteral("second"), [] {}, [] {}));

    bool timerFired = false, timerBeforeEnd = false, escBeforeEnd = false;
    QTimer::singleShot(0, &window, [&] {
        timerFired = true;
        timerBeforeEnd = !workEnded;
        QTest::keyClick(window.memo(), Qt::Key_Escape);
        escBeforeEnd = !workEnded && !window.isBusy();
        gate.release();
    });
    waitForEveryWork(runner);

    QVERIFY(timerFired);
    QVERIFY(timerBeforeEnd);
    QVERIFY(escBeforeEnd);
    QVERIFY(workEnded);
    QVERIFY(tableBuilt);
    QVERIFY(!thenRan);
    QVERIFY(menusEnabled(window));
    QVERIFY(!window.busyPanel()->isVisible());
}

void TestBusyWork::commandRunsOnceItsWorkHasEnded()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(someDraws(40)));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    fx.fake.boxes.clear();
    window.action(QStringLiteral("MnuWinDistribution"))->trigger();
    // The trigger came back at once: the tables are built on a worker.
    QVERIFY(window.isBusy());
    QVERIFY(!menusEnabled(window));
    QVERIFY(!window.form().winDistribution.last.done);
    settle(window);
    QVERIFY(window.form().winDistribution.last.done);
    QCOMPARE(window.form().winDistribution.last.maxn, 40);
    QVERIFY(window.winDistributionWindow());
    QVERIFY(window.winDistributionWindow()->isVisible());
    QVERIFY(menusEnabled(window));
    // The prepared reading went with the command.
    QVERIFY(!window.form().prepared);
    QVERIFY(fx.fake.boxes.isEmpty());
}

void TestBusyWork::escCancelsTheCommand_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byButton"); // the panel's キャンセル instead of Esc

    QTest::newRow("win distribution, Esc") << "MnuWinDistribution" << false;
    QTest::newRow("win distribution, キャンセル") << "MnuWinDistribution" << true;
    QTest::newRow("number chart, Esc") << "MnuNumberChart" << false;
    QTest::newRow("check, Esc") << "MnuYdatachk" << false;
}

void TestBusyWork::escCancelsTheCommand()
{
    QFETCH(QString, item);
    QFETCH(bool, byButton);
    GuiFixture fx;
    QVERIFY(fx.writeHistory(someDraws(40)));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    setSheet(window.form(), {QStringLiteral(" 1,31,33,35,37,39")});
    window.refresh();
    fx.fake.boxes.clear();
    window.action(item)->trigger();
    QVERIFY(window.isBusy());
    // Before the event loop could take the work's end.
    if (byButton)
        window.busyPanel()->cancelButton()->click();
    else
        QTest::keyClick(window.gridView(2), Qt::Key_Escape);
    QVERIFY(!window.isBusy());
    QVERIFY(menusEnabled(window));
    waitForEveryWork(*window.busyRunner());
    // The command never ran: nothing counted, no window, no box.
    QVERIFY(!window.form().winDistribution.last.done);
    QVERIFY(!window.form().numberChart.last.done);
    QVERIFY(!window.form().lastCheck);
    QVERIFY(!window.winDistributionWindow());
    QVERIFY(!window.numberChartWindow());
    QVERIFY(fx.fake.boxes.isEmpty());
    // The next command runs as usual.
    window.action(item)->trigger();
    settle(window);
    QVERIFY(window.form().winDistribution.last.done || window.form().numberChart.last.done ||
            window.form().lastCheck);
}

void TestBusyWork::workOutOfMemoryOrThreadsEndsWithABox_data()
{
    QTest::addColumn<bool>("memory"); // else a thread the system would not start
    QTest::addColumn<QString>("box");
    QTest::newRow("memory") << true << "メモリが足りません。";
    QTest::newRow("threads")
            << false << "作業用のスレッドを作れません（プロセスやスレッドの数の上限です）。";
}

void TestBusyWork::workOutOfMemoryOrThreadsEndsWithABox()
{
    QFETCH(bool, memory);
    QFETCH(QString, box);
    GuiFixture fx;
    QVERIFY(fx.writeHistory(someDraws(40)));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    setSheet(window.form(), {QStringLiteral(" 1,31,33,35,37,39")});
    window.refresh();
    fx.fake.boxes.clear();
    BusyRunner &runner = *window.busyRunner();
    bool thenRan = false;
    QVERIFY(runner.start(
            QStringLiteral("test"),
            [memory] {
                if (memory)
                    throw std::bad_alloc();
                throw std::system_error(
                        std::make_error_code(std::errc::resource_unavailable_try_again));
            },
            [&] { thenRan = true; }));
    waitForEveryWork(runner);
    QVERIFY(!thenRan);
    QVERIFY(!window.isBusy());
    QVERIFY(menusEnabled(window));
    QCOMPARE(fx.fake.boxes.size(), 1);
    QCOMPARE(fx.fake.boxes.first().text, box);
    // The sheet is as it was, and the next command runs.
    QCOMPARE(sheetRows(window.form()).value(0), QStringLiteral(" 1,31,33,35,37,39"));
    window.action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(window);
    QVERIFY(window.form().winDistribution.last.done);
}

// A work that writes is told of the cancel and ends in its own time: the
// window stays busy meanwhile, キャンセル is off, and `then` still runs.
void TestBusyWork::cancellableWorkSaysHowItEnded()
{
    GuiFixture fx;
    QVERIFY(fx.writeHistory(someDraws(40)));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    BusyRunner &runner = *window.busyRunner();
    QSemaphore toldOfCancel;
    bool sawCancel = false;
    bool thenRan = false;
    QVERIFY(runner.startCancellable(
            QStringLiteral("test"),
            [&](const std::atomic<bool> &cancelled) {
                toldOfCancel.acquire();
                sawCancel = cancelled.load();
            },
            [&] { thenRan = true; }));
    QVERIFY(window.busyPanel()->cancelButton()->isEnabled());
    QTest::keyClick(window.memo(), Qt::Key_Escape);
    QVERIFY(runner.isCancelling());
    QVERIFY(window.isBusy());
    QVERIFY(!menusEnabled(window));
    QVERIFY(window.busyPanel()->isVisible());
    QCOMPARE(window.busyPanel()->text(), QStringLiteral("中止しています…"));
    QVERIFY(!window.busyPanel()->cancelButton()->isEnabled());
    toldOfCancel.release();
    settle(window);
    QVERIFY(sawCancel);
    QVERIFY(thenRan);
    QVERIFY(!runner.isCancelling());
    QVERIFY(menusEnabled(window));
    // The next work's panel offers キャンセル again.
    QVERIFY(runner.start(
            QStringLiteral("next"), [] {}, [] {}));
    QVERIFY(window.busyPanel()->cancelButton()->isEnabled());
    settle(window);
}

// A window that quits waits for a work that writes, and tells it first.
void TestBusyWork::cancellableWorkIsToldWhenTheWindowGoes()
{
    std::atomic<bool> undone{false};
    {
        BusyRunner runner;
        QVERIFY(runner.startCancellable(
                QStringLiteral("test"),
                [&](const std::atomic<bool> &cancelled) {
                    while (!cancelled.load())
                        QThread::yieldCurrentThread();
                    undone = true;
                },
                [] {}));
    }
    QVERIFY(undone);
}

void TestBusyWork::importWaitsForTheLockBesideTheWindow_data()
{
    QTest::addColumn<bool>("cancel"); // else the other import ends meanwhile
    QTest::newRow("キャンセル while waiting") << true;
    QTest::newRow("the other import ends") << false;
}

// Another import holds the history's lock: the window waits beside its
// thread under the busy panel. キャンセル gives up with nothing written and the
// other's lock untouched; once the other has ended, the import goes on.
void TestBusyWork::importWaitsForTheLockBesideTheWindow()
{
#ifndef Q_OS_UNIX
    QSKIP("the holder is a process of this system");
#else
    QFETCH(bool, cancel);
    GuiFixture fx;
    QVERIFY(fx.writeHistory(samples::kOneDraw));
    QVERIFY(fx.start());
    MainWindow &window = *fx.window;
    const QString lock = importLockPath(fx.historyPath());
    // The holder: a process that runs (the one that started this test).
    const QByteArray held = QByteArray::number(qint64(::getppid())) + "\nkazumiru-cli\n" +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    QVERIFY(writeBytes(lock, held));
    fx.fake.clearRecords();
    fx.fake.openAnswers << fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv"));
    fx.fake.boxAnswers << AnswerOk << AnswerOk;
    window.action(QStringLiteral("MnuResultsImport"))->trigger();
    // The trigger came back while the lock is held: the window goes on.
    QVERIFY(window.isBusy());
    QVERIFY(!menusEnabled(window));
    if (cancel) {
        window.busyPanel()->cancelButton()->click();
        settle(window);
        QVERIFY(fx.fake.boxes.isEmpty());
        QCOMPARE(readBytes(fx.historyPath()), samples::kOneDraw);
        QCOMPARE(readBytes(lock), held);
        QVERIFY(!QFile::exists(fx.historyPath() + QStringLiteral(".bak")));
    } else {
        QVERIFY(QFile::remove(lock));
        settle(window);
        QCOMPARE(fx.fake.boxes.size(), 2);
        QVERIFY(fx.fake.boxes[0].text.startsWith(QStringLiteral("次の当選番号 2 回分")));
        QCOMPARE(readBytes(fx.historyPath()), samples::kThreeDraws);
        QVERIFY(!QFile::exists(lock));
    }
    QVERIFY(menusEnabled(window));
#endif
}

QTEST_MAIN(TestBusyWork)
#include "tst_busywork.moc"
