// Work shared out over threads when the system starts fewer than asked for:
// the work runs on those it started, or on the caller, with the same result;
// what a piece throws on any thread comes out of the call.
#include "base/parallel.h"
#include "wheels/wheel.h"

#include <QtTest>

#include <new>
#include <numeric>

using namespace kz;
using namespace kz::wheels;

class TestParallel : public QObject
{
    Q_OBJECT
private slots:
    void passesRunOnTheWorkersStarted_data();
    void passesRunOnTheWorkersStarted();
    void aThrowingPieceEndsThePass();
    void wheelsAreTheSameOnFewerThreads_data();
    void wheelsAreTheSameOnFewerThreads();
};

void TestParallel::passesRunOnTheWorkersStarted_data()
{
    QTest::addColumn<int>("starts"); // threads the system gives; -1: all asked for
    QTest::addColumn<int>("workers");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one of four") << 1 << 1;
    QTest::newRow("three of four") << 3 << 3;
    QTest::newRow("all four") << -1 << 4;
}

void TestParallel::passesRunOnTheWorkersStarted()
{
    QFETCH(int, starts);
    QFETCH(int, workers);
    std::unique_ptr<PassWorkers> pass;
    {
        const ScopedThreadStarts limit(starts);
        pass = std::make_unique<PassWorkers>(4);
    }
    QCOMPARE(pass->workers(), workers);
    for (const int helpers : {0, 2, 8}) {
        std::vector<int> runs(500, 0);
        std::vector<qint64> squares(500, 0);
        pass->run(helpers, 500, [&](int i) {
            ++runs[size_t(i)];
            squares[size_t(i)] = qint64(i) * i;
        });
        QCOMPARE(std::count(runs.begin(), runs.end(), 1), qsizetype(500));
        // 0² + 1² + ... + 499² = 499 * 500 * 999 / 6
        QCOMPARE(std::accumulate(squares.begin(), squares.end(), qint64(0)), qint64(41541750));
    }
}

void TestParallel::aThrowingPieceEndsThePass()
{
    PassWorkers pass(3);
    QCOMPARE(pass.workers(), 3);
    // Whichever thread takes piece 57, its exception comes out here.
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> ran{0};
        bool thrown = false;
        try {
            pass.run(3, 400, [&](int i) {
                ++ran;
                if (i == 57)
                    throw std::bad_alloc();
            });
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QVERIFY(ran.load() >= 58 - 3 && ran.load() <= 400);
    }
    // And the workers serve the next pass.
    std::atomic<int> ran{0};
    pass.run(3, 100, [&](int) { ++ran; });
    QCOMPARE(ran.load(), 100);
}

void TestParallel::wheelsAreTheSameOnFewerThreads_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("starts");
    QTest::newRow("two asked, none given") << 2 << 0;
    QTest::newRow("two asked, one given") << 2 << 1;
    QTest::newRow("every core asked, none given") << 0 << 0;
    QTest::newRow("every core asked, three given") << 0 << 3;
}

void TestParallel::wheelsAreTheSameOnFewerThreads()
{
    QFETCH(int, threads);
    QFETCH(int, starts);
    WheelRequest request;
    for (int n = 1; n <= 10; ++n)
        request.pool.append(n);
    request.guarantee = {3, 3};
    request.effort = 2;
    request.threads = 1;
    const Wheel alone = makeWheel(request);
    QVERIFY(alone.ok());
    request.threads = threads;
    const ScopedThreadStarts limit(starts);
    const Wheel shared = makeWheel(request);
    QVERIFY(shared.ok());
    QCOMPARE(shared.tickets, alone.tickets);
}

QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
