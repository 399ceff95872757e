// The win-limit input of strong random 2 and weak random 2: its prompt and the
// reading of the answer.
#include "generators/texts/generatortexts.h"
#include "generators/winlimits.h"

#include <QtTest>

using namespace kz;

class TestWinLimits : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void noComma_data();
    void noComma();
    void prompt_data();
    void prompt();
};

void TestWinLimits::parse_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("3,5") << "3,5" << 9 << 3 << 5;
    QTest::newRow("nothing before the comma") << ",5" << 9 << 0 << 5;
    QTest::newRow("letters on both sides") << "ab,cd" << 9 << 0 << 0;
    QTest::newRow("exchanged") << "7,3" << 9 << 3 << 7;
    QTest::newRow("nothing after the comma") << "3," << 9 << 0 << 3;
    QTest::newRow("default with 50 draws: y capped at N + 1") << "0,7" << 4 << 0 << 5;
    QTest::newRow("y capped at 19 for 200 draws") << "3,40" << 18 << 3 << 19;
    QTest::newRow("negative x becomes 0") << "-3,5" << 9 << 0 << 5;
    QTest::newRow("fractions dropped") << "2.7,5.9" << 9 << 2 << 5;
    QTest::newRow("moving value rounded, half to even up") << "7.5,3" << 20 << 3 << 8;
    QTest::newRow("moving value rounded, half to even down") << "6.5,3" << 20 << 3 << 6;
    QTest::newRow("moving value rounded to nearest") << "6.6,3.2" << 20 << 3 << 7;
    QTest::newRow("blanks before and after") << " 3 , 5" << 9 << 3 << 5;
    QTest::newRow("split at the first comma") << "3,5,7" << 9 << 3 << 5;
    QTest::newRow("plus sign") << "+4,6" << 9 << 4 << 6;
    QTest::newRow("no exponent") << "1e3,5" << 9 << 1 << 5;
    QTest::newRow("x = y") << "3,3" << 9 << 3 << 3;
    // Beyond 16 bits: held at the ends of the range, never wrapped around.
    QTest::newRow("huge x exchanged") << "99999999,1" << 9 << 1 << 10;
    QTest::newRow("huge y") << "1,99999999999999999999999999" << 9 << 1 << 10;
    QTest::newRow("huge x stays above y") << "99999,99999" << 9 << 32767 << 10;
    QTest::newRow("huge negative y") << "-99999,-99999" << 9 << 0 << -32768;
    QTest::newRow("endless digits")
            << QString(400, QLatin1Char('9')) + QStringLiteral(",2") << 9 << 2 << 10;
}

void TestWinLimits::parse()
{
    QFETCH(QString, answer);
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    const std::optional<WinLimits> limits = parseWinLimits(answer, n);
    QVERIFY(limits);
    QCOMPARE(limits->x, x);
    QCOMPARE(limits->y, y);
}

void TestWinLimits::noComma_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("empty (Cancel)") << QString();
    QTest::newRow("space instead of a comma") << "0 7";
    QTest::newRow("full-width comma") << QStringLiteral("0，7");
}

void TestWinLimits::noComma()
{
    QFETCH(QString, answer);
    QVERIFY(!parseWinLimits(answer, 9));
}

void TestWinLimits::prompt_data()
{
    QTest::addColumn<int>("generator");
    QTest::addColumn<int>("maxn");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<QString>("line5");
    QTest::newRow("strong random 2, 200 draws")
            << int(Generator::Strong2) << 200
            << QStringLiteral("<例 1>  x,y  （ただし、 0<x<≦y≦ 18)")
            << QStringLiteral("注意 1：x は 16 以下にして下さい。")
            << QStringLiteral("注意 2：x=y でも良いが、その場合には 15 以下を入力");
    QTest::newRow("weak random 2, 200 draws")
            << int(Generator::Weak2) << 200 << QStringLiteral("<例 1>  x,y  （ただし、 0<x≦y≦ 18)")
            << QStringLiteral("注意 1：x は 16 以下にして下さい。")
            << QStringLiteral("注意 2：x=y でも良いが、その場合には 15 以下を入力");
    QTest::newRow("strong random 2, 20 draws")
            << int(Generator::Strong2) << 20 << QStringLiteral("<例 1>  x,y  （ただし、 0<x<≦y≦ 1)")
            << QStringLiteral("注意 1：x は-1 以下にして下さい。")
            << QStringLiteral("注意 2：x=y でも良いが、その場合には-2 以下を入力");
}

void TestWinLimits::prompt()
{
    QFETCH(int, generator);
    QFETCH(int, maxn);
    QFETCH(QString, line2);
    QFETCH(QString, line4);
    QFETCH(QString, line5);
    const QString prompt = gentext::winLimitPrompt(Generator(generator), winLimitBound(maxn));
    QVERIFY(!prompt.contains(QLatin1Char('\n')));
    const QStringList lines = prompt.split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("当選回数の制限をします。例のように入力して下さい。"));
    QCOMPARE(lines[1], line2);
    QCOMPARE(lines[2], QStringLiteral("<例 2>　3,5"));
    QCOMPARE(lines[3], line4);
    QCOMPARE(lines[4], line5);
    QCOMPARE(lines[5], QStringLiteral("　　　　   して下さい。(それ以外は、危険です。)"));
}

QTEST_GUILESS_MAIN(TestWinLimits)
#include "tst_winlimits.moc"
