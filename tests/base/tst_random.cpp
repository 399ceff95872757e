// The program's random source gives the values of the library's 64-bit
// Mersenne Twister for every seed, however many values are asked for after a
// seeding (the first block is made word by word, the later ones whole).
#include "base/random.h"

#include <QtTest>

#include <random>

using namespace kz;

class TestRandom : public QObject
{
    Q_OBJECT
private slots:
    void valuesAreTheLibraryTwisters_data();
    void valuesAreTheLibraryTwisters();
    void aSeedingStartsAnew();
};

void TestRandom::valuesAreTheLibraryTwisters_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("values");
    QTest::newRow("one value") << quint64(1) << 1;
    QTest::newRow("the first block but one") << quint64(7) << 311;
    QTest::newRow("the first block") << quint64(0) << 312;
    QTest::newRow("into the second block") << quint64(0x4B617A756D697275ULL) << 313;
    QTest::newRow("several blocks") << ~quint64(0) << 2000;
}

void TestRandom::valuesAreTheLibraryTwisters()
{
    QFETCH(quint64, seed);
    QFETCH(int, values);
    std::mt19937_64 library(seed);
    LazyTwister lazy(seed);
    for (int i = 0; i < values; ++i)
        QCOMPARE(lazy(), library());
}

void TestRandom::aSeedingStartsAnew()
{
    // Seeded again halfway through a block, and again at once: each time the
    // values of a fresh engine of that seed.
    LazyTwister lazy(3);
    for (int i = 0; i < 200; ++i)
        lazy();
    for (quint64 seed : {quint64(5), quint64(6)}) {
        lazy.seed(seed);
        std::mt19937_64 library(seed);
        for (int i = 0; i < 700; ++i)
            QCOMPARE(lazy(), library());
    }
    // The default seed is the library's.
    QCOMPARE(LazyTwister()(), std::mt19937_64()());
    // The program's source: 53 bits of the same values.
    RandomSource source;
    source.seed(11);
    std::mt19937_64 library(11);
    for (int i = 0; i < 400; ++i)
        QCOMPARE(source.next(), double(library() >> 11) * 0x1.0p-53);
}

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
