#include "cli/cli.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace kz;

namespace {

QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &piece : text.split(QLatin1Char(',')))
        numbers.append(piece.trimmed().toInt());
    return numbers;
}

// Whether every m-subset of the pool shares t numbers with some line,
// counted here one subset and one line at a time.
bool keepsGuarantee(const QList<int> &pool, const QList<QList<int>> &lines, int t, int m)
{
    QList<int> subset;
    std::function<bool(int)> walk = [&](int from) {
        if (subset.size() == m) {
            for (const QList<int> &line : lines) {
                int common = 0;
                for (int n : subset)
                    common += line.contains(n) ? 1 : 0;
                if (common >= t)
                    return true;
            }
            return false;
        }
        for (int i = from; i < pool.size(); ++i) {
            subset.append(pool[i]);
            const bool ok = walk(i + 1);
            subset.removeLast();
            if (!ok)
                return false;
        }
        return true;
    };
    return walk(0);
}

} // namespace

class TestWheelCli : public QObject
{
    Q_OBJECT

private slots:
    void printsAWheel_data();
    void printsAWheel();
    void refusesAndUsageErrors_data();
    void refusesAndUsageErrors();
    void sameSeedSameLines();
};

void TestWheelCli::printsAWheel_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("guarantee");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<QString>("fullWheel");
    // The certificate: the lower bound (Schönheim's for t = m, worked by hand:
    // ceil(10/6 ceil(9/5 ceil(8/4))) = 7; else (v - m) / (7 - t) + 1), the
    // best known ("-" for none) and the m-subsets checked, C(v, m).
    QTest::addColumn<QString>("certificate");
    QTest::newRow("3if3 over 10") << "1,2,3,4,5,6,7,8,9,10"
                                  << "3if3" << 3 << 3 << "210"
                                  << "lower\t7\nbest\t10\nchecked\t120\n";
    // The counting bound: a ticket keeps 135 of the 495 quadruples (4 tickets).
    QTest::newRow("3if4 over 12, unordered") << "43,5,8,12,17,23,30,41,2,9,33,38"
                                             << "3if4" << 3 << 4 << "924"
                                             << "lower\t4\nbest\t-\nchecked\t495\n";
    // 126 five-subsets, 51 kept by a ticket: 3, as the wheel has.
    QTest::newRow("4if5 over 9") << "3,6,9,12,15,18,21,24,27"
                                 << "4IF5" << 4 << 5 << "84"
                                 << "lower\t3\nbest\t-\nchecked\t126\n";
    QTest::newRow("2if6 over 7") << "1,2,3,4,5,6,7"
                                 << "2if6" << 2 << 6 << "7"
                                 << "lower\t1\nbest\t-\nchecked\t7\n";
}

void TestWheelCli::printsAWheel()
{
    QFETCH(QString, numbers);
    QFETCH(QString, guarantee);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(QString, fullWheel);
    QFETCH(QString, certificate);
    CliStreams streams;
    const int code = runCli({QStringLiteral("wheel"), numbers, QStringLiteral("--guarantee"),
                             guarantee, QStringLiteral("--effort"), QStringLiteral("2")},
                            streams);
    QCOMPARE(code, 0);
    QVERIFY(streams.out.endsWith("\r\n"));
    const QStringList lines =
            QString::fromLatin1(streams.out.chopped(2)).split(QStringLiteral("\r\n"));
    QList<QList<int>> tickets;
    QList<int> pool = numbersOf(numbers);
    std::sort(pool.begin(), pool.end());
    static const QRegularExpression form(QStringLiteral("^([ 1-4][0-9],){5}[ 1-4][0-9]$"));
    for (const QString &line : lines) {
        QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
        const QList<int> ticket = numbersOf(line);
        QVERIFY(std::is_sorted(ticket.begin(), ticket.end()));
        for (int n : ticket)
            QVERIFY(pool.contains(n));
        tickets.append(ticket);
    }
    QVERIFY(std::is_sorted(lines.begin(), lines.end()));
    QVERIFY(std::adjacent_find(lines.begin(), lines.end()) == lines.end());
    QVERIFY(keepsGuarantee(pool, tickets, t, m));
    const QString err = QString::fromUtf8(streams.err);
    QCOMPARE(err, QStringLiteral("ﾎｲｰﾙ %1 口 (ﾌﾙﾎｲｰﾙ %2 口)\ntickets\t%1\n")
                                  .arg(lines.size())
                                  .arg(fullWheel) +
                          certificate);
}

void TestWheelCli::refusesAndUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errHolds");
    auto args = [](std::initializer_list<const char *> list) {
        QStringList a{QStringLiteral("wheel")};
        for (const char *s : list)
            a << QString::fromUtf8(s);
        return a;
    };
    QTest::newRow("six numbers") << args({"1,2,3,4,5,6", "--guarantee", "3if3"}) << 1 << "7 個以上";
    QTest::newRow("44") << args({"1,2,3,4,5,6,44", "--guarantee", "3if3"}) << 1 << "44";
    QTest::newRow("zero") << args({"0,1,2,3,4,5,6", "--guarantee", "3if3"}) << 1 << "0";
    QTest::newRow("repeated") << args({"1,2,3,4,5,6,7,7", "--guarantee", "3if3"}) << 1
                              << "同じ数字";
    QTest::newRow("letters") << args({"1,2,3,4,5,6,x", "--guarantee", "3if3"}) << 1
                             << "数字ではありません";
    QTest::newRow("4if3") << args({"1,2,3,4,5,6,7", "--guarantee", "4if3"}) << 2 << "4if3";
    QTest::newRow("7if7") << args({"1,2,3,4,5,6,7", "--guarantee", "7if7"}) << 2 << "7if7";
    QTest::newRow("no guarantee") << args({"1,2,3,4,5,6,7"}) << 2 << "--guarantee";
    QTest::newRow("bad seed") << args({"1,2,3,4,5,6,7", "--guarantee", "3if3", "--seed", "x"}) << 2
                              << "--seed";
    QTest::newRow("zero effort") << args({"1,2,3,4,5,6,7", "--guarantee", "3if3", "--effort", "0"})
                                 << 2 << "--effort";
    QTest::newRow("no numbers") << args({"--guarantee", "3if3"}) << 2 << "";
    QTest::newRow("zero threads") << args({"1,2,3,4,5,6,7", "--guarantee", "3if3", "--threads",
                                           "0"})
                                  << 2 << "--threads";
    // A usage error is told before the pool is looked at.
    QTest::newRow("bad pool, bad guarantee") << args({"1,2", "--guarantee", "3if9"}) << 2 << "3if9";
}

void TestWheelCli::refusesAndUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, errHolds);
    CliStreams streams;
    QCOMPARE(runCli(args, streams), code);
    QVERIFY(streams.out.isEmpty());
    QVERIFY2(QString::fromUtf8(streams.err).contains(errHolds), streams.err.constData());
}

void TestWheelCli::sameSeedSameLines()
{
    const QStringList args{
            QStringLiteral("wheel"),       QStringLiteral("2,4,6,8,10,12,14,16,18,20,22"),
            QStringLiteral("--guarantee"), QStringLiteral("3if4"),
            QStringLiteral("--seed"),      QStringLiteral("12345"),
            QStringLiteral("--effort"),    QStringLiteral("3")};
    CliStreams first;
    CliStreams second;
    QCOMPARE(runCli(args, first), 0);
    QCOMPARE(runCli(args, second), 0);
    QVERIFY(!first.out.isEmpty());
    QCOMPARE(first.out, second.out);
    // One thread or several: the same tickets.
    for (const char *threads : {"1", "3"}) {
        CliStreams counted;
        QCOMPARE(runCli(args + QStringList{QStringLiteral("--threads"),
                                           QString::fromLatin1(threads)},
                        counted),
                 0);
        QCOMPARE(counted.out, first.out);
    }
}

QTEST_GUILESS_MAIN(TestWheelCli)
#include "tst_wheelcli.moc"
