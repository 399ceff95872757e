#include "wheels/bounds.h"
#include "wheels/verify.h"
#include "wheels/wheel.h"

#include <QtTest>

using namespace kz::wheels;

namespace {} // namespace

class TestCertificate : public QObject
{
    Q_OBJECT

private slots:
    void schonheim_data();
    void schonheim();
    void lowerBounds_data();
    void lowerBounds();
    void bestKnown_data();
    void bestKnown();
    void certificateOfAWheel_data();
    void certificateOfAWheel();
    void sameTicketsOnAnyNumberOfThreads_data();
    void sameTicketsOnAnyNumberOfThreads();
};

void TestCertificate::schonheim_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<qint64>("bound");
    // Worked by hand: ceil(22/6 ceil(21/5 ceil(20/4))) = ceil(22/6 * 21) = 77.
    QTest::newRow("22, 3") << 22 << 3 << qint64(77);
    QTest::newRow("26, 3") << 26 << 3 << qint64(130);
    QTest::newRow("25, 3") << 25 << 3 << qint64(121);
    QTest::newRow("12, 3") << 12 << 3 << qint64(14);
    QTest::newRow("12, 4") << 12 << 4 << qint64(36);
    QTest::newRow("12, 5") << 12 << 5 << qint64(132);
    QTest::newRow("43, 2") << 43 << 2 << qint64(65);
    QTest::newRow("30, 2") << 30 << 2 << qint64(30);
    // Every combination for t = 6: C(9, 6).
    QTest::newRow("9, 6") << 9 << 6 << qint64(84);
}

void TestCertificate::schonheim()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(qint64, bound);
    QCOMPARE(schonheimBound(v, 6, t), bound);
}

void TestCertificate::lowerBounds_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("bound");
    QTest::newRow("3if3 is Schönheim's") << 20 << 3 << 3 << qint64(64);
    // One ticket leaves 6 numbers of 12, of which 4 with 2 of the ticket's
    // miss it in 3: two at least.
    QTest::newRow("3if6, 12") << 12 << 3 << 6 << qint64(2);
    // With 9 numbers every six hold 3 of any ticket.
    QTest::newRow("3if6, 9") << 9 << 3 << 6 << qint64(1);
    QTest::newRow("3if6, 10") << 10 << 3 << 6 << qint64(2);
    // The neighbourhood bound for "2 if m": the least sum of a ceil((a - 1) / 5)
    // over splits of v into m - 1 parts, over 6. 43 into five parts: a part
    // of six or fewer counts a, one of 7 to 11 twice a, one of 12 to 16 three
    // times; two parts of six leave 31 for three parts of at most 11, 43 + 31
    // = 74, and three of six leave 25, which needs a part of 12 or more, 43 +
    // 25 + 14 = 82: 74 / 6, 13 tickets (the simple bound gives 8).
    QTest::newRow("2if6, 43") << 43 << 2 << 6 << qint64(13);
    // Four parts of six and one of seven: 31 + 7 = 38, 7 tickets.
    QTest::newRow("2if6, 31") << 31 << 2 << 6 << qint64(7);
    // Two parts of ten or 11 and 9: 40, 7 tickets (the simple bound gives 4).
    QTest::newRow("2if3, 20") << 20 << 2 << 3 << qint64(7);
    // Five parts of at most six hold 7: 7 / 6, one ticket.
    QTest::newRow("2if6, 7") << 7 << 2 << 6 << qint64(1);
    QTest::newRow("5if6, 7") << 7 << 5 << 6 << qint64(1);
    // The counting bound: of the 15,504 five-subsets a ticket keeps 6 x 14 + 6
    // = 216 (72 tickets); through a number there are 3,876, a ticket through it
    // keeps 10 x 14 + 5 = 145, one off it 15. With b tickets each number is on
    // at least ceil((3,876 - 15 b) / 130), and 20 of those may not pass 6 b:
    // 72 and 73 give 22 each (440 > 432, 438), 74 fits. The simple bound gives 6.
    QTest::newRow("4if5, 20") << 20 << 4 << 5 << qint64(74);
    // 8,008 six-subsets, 6 x 10 + 1 = 61 kept by a ticket: 132; through a
    // number 3,003, 51 kept by a ticket through it, 6 by one off it: 132
    // tickets need ceil(2,211 / 45) = 50 on each number, 800 > 792; 133 fit.
    QTest::newRow("5if6, 16") << 16 << 5 << 6 << qint64(133);
    // 1,287 / 111: 12 tickets, but each number would need ceil((495 - 180) /
    // 60) = 6 of them, 78 > 72; 13 need 5 each.
    QTest::newRow("4if5, 13") << 13 << 4 << 5 << qint64(13);
}

void TestCertificate::lowerBounds()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(qint64, bound);
    QCOMPARE(wheelLowerBound(v, 6, {t, m}), bound);
}

void TestCertificate::bestKnown_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("best"); // -1 for none
    // The covering tables' ends and a few between them, each as published.
    QTest::newRow("3if3 20, the A5 orbits") << 20 << 3 << 3 << qint64(70);
    QTest::newRow("3if3 22") << 22 << 3 << 3 << qint64(77);
    QTest::newRow("3if3 32") << 32 << 3 << 3 << qint64(300);
    QTest::newRow("3if3 33 unpublished") << 33 << 3 << 3 << qint64(-1);
    QTest::newRow("3if3 40") << 40 << 3 << 3 << qint64(563);
    QTest::newRow("3if3 43") << 43 << 3 << 3 << qint64(716);
    QTest::newRow("2if2 10") << 10 << 2 << 2 << qint64(4);
    QTest::newRow("2if2 36") << 36 << 2 << 2 << qint64(47);
    QTest::newRow("2if2 43") << 43 << 2 << 2 << qint64(65);
    QTest::newRow("4if4 15") << 15 << 4 << 4 << qint64(117);
    QTest::newRow("4if4 26") << 26 << 4 << 4 << qint64(1152);
    QTest::newRow("4if4 27 unpublished") << 27 << 4 << 4 << qint64(-1);
    QTest::newRow("5if5 10") << 10 << 5 << 5 << qint64(50);
    QTest::newRow("5if5 20") << 20 << 5 << 5 << qint64(2850);
    QTest::newRow("5if5 21 unpublished") << 21 << 5 << 5 << qint64(-1);
    QTest::newRow("3if3 9 unpublished") << 9 << 3 << 3 << qint64(-1);
    QTest::newRow("6if6 is the full wheel") << 10 << 6 << 6 << qint64(210);
    // The lotto designs.
    QTest::newRow("4if5 13") << 13 << 4 << 5 << qint64(21);
    QTest::newRow("4if5 16") << 16 << 4 << 5 << qint64(52);
    QTest::newRow("4if5 14 unpublished") << 14 << 4 << 5 << qint64(-1);
    QTest::newRow("5if6 11") << 11 << 5 << 6 << qint64(22);
    QTest::newRow("5if6 12 unpublished") << 12 << 5 << 6 << qint64(-1);
    QTest::newRow("5if6 16") << 16 << 5 << 6 << qint64(223);
    QTest::newRow("3if4 39") << 39 << 3 << 4 << qint64(264);
    QTest::newRow("2if6 31") << 31 << 2 << 6 << qint64(7);
    QTest::newRow("2if6 34") << 34 << 2 << 6 << qint64(8);
    QTest::newRow("2if6 43") << 43 << 2 << 6 << qint64(14);
    QTest::newRow("2if6 30 unpublished") << 30 << 2 << 6 << qint64(-1);
    QTest::newRow("3if4 20 unpublished") << 20 << 3 << 4 << qint64(-1);
}

void TestCertificate::bestKnown()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(qint64, best);
    QCOMPARE(bestKnownSize(v, 6, {t, m}).value_or(-1), best);
}

void TestCertificate::certificateOfAWheel_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("S(3,6,22)") << 22 << 3 << 3
                               << QStringList{"tickets\t77", "lower\t77", "best\t77",
                                              "checked\t1540"}
                               << QStringLiteral("下限 77 口・既知の最良 77 口・全 1,540 "
                                                 "通りを確認済み");
    QTest::newRow("S(5,6,12)") << 12 << 5 << 5
                               << QStringList{"tickets\t132", "lower\t132", "best\t132",
                                              "checked\t792"}
                               << QStringLiteral("下限 132 口・既知の最良 132 口・全 792 "
                                                 "通りを確認済み");
    QTest::newRow("3if6 over 12, at its bound")
            << 12 << 3 << 6 << QStringList{"tickets\t2", "lower\t2", "best\t-", "checked\t924"}
            << QStringLiteral("下限 2 口・既知の最良 不明・全 924 通りを確認済み");
}

void TestCertificate::certificateOfAWheel()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    WheelRequest request;
    request.pool = firstNumbers(v);
    request.guarantee = {t, m};
    const Wheel wheel = makeWheel(request);
    QVERIFY2(wheel.ok(), qPrintable(wheel.failure));
    QCOMPARE(uncoveredSubsets(request.pool, wheel.tickets, {t, m}), qint64(0));
    QCOMPARE(certificateLines(wheel), lines);
    QCOMPARE(certificateText(wheel), text);
}

void TestCertificate::sameTicketsOnAnyNumberOfThreads_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("effort");
    QTest::addColumn<bool>("meetsBestKnown");
    QTest::newRow("3if4, 14 numbers") << 14 << 3 << 4 << qint64(6) << false;
    QTest::newRow("4if4, 11 numbers") << 11 << 4 << 4 << qint64(4) << false;
    // The 16 tickets of the covering tables, met by a search.
    QTest::newRow("2if2, 20 numbers") << 20 << 2 << 2 << qint64(3) << true;
    // Symmetric wheels first, then freed and shrunk.
    QTest::newRow("4if4, 15 numbers") << 15 << 4 << 4 << qint64(6) << false;
    QTest::newRow("3if3, 18 numbers") << 18 << 3 << 3 << qint64(4) << false;
    // Every other search from the wheel of the pool's parts.
    QTest::newRow("3if6, 20 numbers") << 20 << 3 << 6 << qint64(3) << false;
    // Two searches reach the best known 31 tickets, after different work: the
    // one with less gives the tickets, however the searches share the threads.
    QTest::newRow("3if3, 15 numbers, best known met") << 15 << 3 << 3 << qint64(40) << true;
}

void TestCertificate::sameTicketsOnAnyNumberOfThreads()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(qint64, effort);
    QFETCH(bool, meetsBestKnown);
    WheelRequest request;
    request.pool = firstNumbers(v);
    request.guarantee = {t, m};
    request.seed = 5;
    request.effort = effort;
    request.threads = 1;
    const Wheel one = makeWheel(request);
    QVERIFY(one.ok());
    QCOMPARE(qint64(one.tickets.size()) == one.certificate.bestKnown, meetsBestKnown);
    for (int threads : {2, 5, kSearchRuns}) {
        request.threads = threads;
        const Wheel many = makeWheel(request);
        QVERIFY(many.ok());
        QCOMPARE(ticketTexts(many.tickets), ticketTexts(one.tickets));
    }
}

QTEST_APPLESS_MAIN(TestCertificate)
#include "tst_certificate.moc"
