// The number frequency table: counting over three windows, the sort whose
// order of equal counts users see, and the best-25 panel.
#include "base/numbertext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QTest>

#include <random>

using namespace kz;

namespace {

// The counts by their definition: a plain substring search of each number
// text in each draw text.
void referenceCounts(const QStringList &draws, int counts[4][44])
{
    const int maxn = int(draws.size());
    for (int n = 1; n <= 43; ++n) {
        counts[0][n] = n;
        counts[1][n] = counts[2][n] = counts[3][n] = 0;
        for (int j = 1; j <= maxn; ++j) {
            if (!draws[j - 1].contains(numberText(n)))
                continue;
            ++counts[1][n];
            if (j > maxn - 20)
                ++counts[2][n];
            if (j > maxn - 10)
                ++counts[3][n];
        }
    }
}

QList<int> numbersInOrder(const FreqTable &table)
{
    QList<int> order;
    for (int i = 1; i <= 43; ++i)
        order << table.v[0][i];
    return order;
}

QList<int> ascending(int from, int to)
{
    QList<int> list;
    for (int n = from; n <= to; ++n)
        list << n;
    return list;
}

} // namespace

class TestFreqTable : public QObject
{
    Q_OBJECT

private slots:
    void resetPutsNumbersInOrder();
    void countsByWindow();
    void countsEqualSubstringSearch_data();
    void countsEqualSubstringSearch();
    void countWithoutTable();
    void sortOrder_data();
    void sortOrder();
    void sortIsDescendingPermutation();
    void sortByNumberIsDescending();
    void panelShowsBest25_data();
    void panelShowsBest25();
    void panelSortsFromPreviousOrder();
    void panelLayout();
};

void TestFreqTable::resetPutsNumbersInOrder()
{
    FreqTable table;
    for (auto &row : table.v)
        std::fill(std::begin(row), std::end(row), 7);
    freqReset(table, kGame6of43);
    for (int n = 1; n <= 43; ++n) {
        QCOMPARE(table.v[0][n], n);
        QCOMPARE(table.v[1][n], 0);
        QCOMPARE(table.v[2][n], 0);
        QCOMPARE(table.v[3][n], 0);
    }
}

void TestFreqTable::countsByWindow()
{
    // 25 draws: 1 in every draw, 2 in the last 20, 3 in the last 10, 4 only as
    // the bonus of the last draw, 5 as main number and bonus of the first.
    QStringList draws;
    for (int j = 1; j <= 25; ++j) {
        const int second = j > 5 ? 2 : 20;
        const int third = j > 15 ? 3 : 30;
        const int bonus = j == 25 ? 4 : j == 1 ? 5 : 40;
        const int fourth = j == 1 ? 5 : 41;
        draws << drawText({1, second, third, fourth, 42, 43}, bonus);
    }
    FormFixture env;
    env.form.tdata = historyOf(draws);
    env.form.freqcount();
    const int expected[][4] = {{1, 25, 20, 10}, {2, 20, 20, 10},  {3, 10, 10, 10},
                               {4, 1, 1, 1},    {5, 1, 0, 0},     {20, 5, 0, 0},
                               {30, 15, 10, 0}, {43, 25, 20, 10}, {6, 0, 0, 0}};
    for (const auto &e : expected) {
        const int n = e[0];
        QCOMPARE(env.form.freqtab.v[0][n], n);
        QCOMPARE(env.form.freqtab.v[1][n], e[1]);
        QCOMPARE(env.form.freqtab.v[2][n], e[2]);
        QCOMPARE(env.form.freqtab.v[3][n], e[3]);
    }
}

void TestFreqTable::countsEqualSubstringSearch_data()
{
    QTest::addColumn<QStringList>("draws");

    QTest::newRow("well-formed, 5 draws") << QStringList{
            drawText({1, 2, 3, 4, 5, 6}, 7), drawText({10, 20, 30, 40, 41, 42}, 43),
            drawText({7, 8, 9, 11, 12, 13}, 1), drawText({14, 15, 16, 17, 18, 19}, 9),
            drawText({21, 22, 23, 24, 25, 26}, 27)};
    QTest::newRow("odd texts") << QStringList{
            QStringLiteral("1,2,3,4,5,6,7"), QStringLiteral("123 434"),
            QStringLiteral("07, 0,44,99"),   QStringLiteral(""),
            QStringLiteral(" 7 7 7"),        QStringLiteral("第5回= 5,10"),
            QStringLiteral("\t 3\r 4"),      QStringLiteral("１２,34")};
    // Random texts of digits, spaces and commas, long enough for every window.
    std::mt19937 gen(20240601);
    const QString chars = QStringLiteral("0123456789 ,,  ");
    QStringList random;
    for (int j = 0; j < 57; ++j) {
        QString text;
        const int length = int(gen() % 24);
        for (int i = 0; i < length; ++i)
            text += chars[int(gen() % chars.size())];
        random << text;
    }
    QTest::newRow("random texts, 57 draws") << random;
    QTest::newRow("random texts, 15 draws") << random.mid(0, 15);
}

void TestFreqTable::countsEqualSubstringSearch()
{
    QFETCH(QStringList, draws);
    FreqTable table;
    freqCount(table, historyOf(draws));
    int expected[4][44];
    referenceCounts(draws, expected);
    for (int n = 1; n <= 43; ++n) {
        for (int row = 0; row < 4; ++row) {
            if (table.v[row][n] != expected[row][n])
                QFAIL(qPrintable(QStringLiteral("number %1, row %2: %3, expected %4")
                                         .arg(n)
                                         .arg(row)
                                         .arg(table.v[row][n])
                                         .arg(expected[row][n])));
        }
    }
    // Windows that cover the whole history give the same counts.
    for (int n = 1; n <= 43; ++n) {
        if (draws.size() <= 20)
            QCOMPARE(table.v[2][n], table.v[1][n]);
        if (draws.size() <= 10)
            QCOMPARE(table.v[3][n], table.v[1][n]);
    }
}

void TestFreqTable::countWithoutTable()
{
    FormFixture env;
    env.form.freqcount();
    QCOMPARE(numbersInOrder(env.form.freqtab), ascending(1, 43));
    for (int n = 1; n <= 43; ++n)
        QCOMPARE(env.form.freqtab.v[1][n] + env.form.freqtab.v[2][n] + env.form.freqtab.v[3][n], 0);

    // A history of its heading line alone: no draw to count.
    env.form.tdata = historyOf({});
    env.form.freqcount();
    QCOMPARE(numbersInOrder(env.form.freqtab), ascending(1, 43));
}

void TestFreqTable::sortOrder_data()
{
    QTest::addColumn<QList<int>>("counted"); // numbers with a count of 1, the rest 0
    QTest::addColumn<QList<int>>("expectedOrder");

    QTest::newRow("all equal: nothing moves") << QList<int>{} << ascending(1, 43);
    QList<int> only31 = QList<int>{31} + ascending(2, 30) + QList<int>{1} + ascending(32, 43);
    QTest::newRow("only 31") << QList<int>{31} << only31;
    QTest::newRow("only 5") << QList<int>{5} << QList<int>{5, 2, 3, 4, 1} + ascending(6, 43);
    // 40 and 43 go to the front through the gaps 30 and 9 and the final pass;
    // the numbers they passed are left out of order.
    QTest::newRow("40 and 43") << QList<int>{40, 43}
                               << QList<int>{40, 43, 2, 3, 5, 6, 7, 8, 9, 1, 11, 12, 4} +
                                          ascending(14, 39) + QList<int>{10, 41, 42, 13};
    QTest::newRow("all counted") << ascending(1, 43) << ascending(1, 43);
}

void TestFreqTable::sortOrder()
{
    QFETCH(QList<int>, counted);
    QFETCH(QList<int>, expectedOrder);
    for (int k = 1; k <= 3; ++k) {
        FreqTable table;
        freqReset(table, kGame6of43);
        for (int n : counted)
            table.v[k][n] = 1;
        freqSort(table, k);
        QCOMPARE(numbersInOrder(table), expectedOrder);
    }
}

void TestFreqTable::sortIsDescendingPermutation()
{
    std::mt19937 gen(77);
    for (int round = 0; round < 200; ++round) {
        FreqTable table;
        freqReset(table, kGame6of43);
        // A shuffled start order, as a previous sort leaves it.
        std::shuffle(std::begin(table.v[0]) + 1, std::end(table.v[0]), gen);
        const int range = 1 + round % 6;
        for (int i = 1; i <= 43; ++i) {
            const int n = table.v[0][i];
            // Counts that belong to the number, so a broken exchange shows.
            table.v[1][i] = (n * 7 + round) % range;
            table.v[2][i] = n;
            table.v[3][i] = int(gen() % 5);
        }
        FreqTable sorted = table;
        const int key = 1 + round % 3;
        freqSort(sorted, key);
        for (int i = 1; i < 43; ++i)
            QVERIFY(sorted.v[key][i] >= sorted.v[key][i + 1]);
        // Every column of four is still one of the original columns.
        QList<int> seen;
        for (int i = 1; i <= 43; ++i) {
            int from = 0;
            for (int j = 1; j <= 43; ++j) {
                if (table.v[0][j] == sorted.v[0][i])
                    from = j;
            }
            QVERIFY(from > 0);
            for (int row = 1; row < 4; ++row)
                QCOMPARE(sorted.v[row][i], table.v[row][from]);
            seen << sorted.v[0][i];
        }
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, ascending(1, 43));
    }
}

void TestFreqTable::sortByNumberIsDescending()
{
    FormFixture env;
    env.form.freqinit();
    env.form.freqsort(0);
    QList<int> expected = ascending(1, 43);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(numbersInOrder(env.form.freqtab), expected);
}

void TestFreqTable::panelShowsBest25_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("counts"); // the leading counts, the rest 0

    // The history of panelShowsBest25(): 43 in all 25 draws, 11 in draws 1 to
    // 12, 7 in draws 14 to 25, 30 in draws 20 to 25, 2 in draw 3. Equal counts
    // stand in the order the passes leave them in.
    const QList<int> tail = ascending(14, 25);
    QTest::newRow("通 算") << 0 << QList<int>{43, 7, 11, 30, 2, 6, 1, 8, 3, 10, 5, 12, 4} + tail
                           << QList<int>{25, 12, 12, 6, 1};
    QTest::newRow("最近20回") << 1 << QList<int>{43, 7, 11, 30, 5, 6, 1, 8, 3, 10, 2, 12, 4} + tail
                              << QList<int>{20, 12, 7, 6};
    QTest::newRow("最近10回") << 2 << QList<int>{7, 43, 30, 2, 5, 6, 1, 8, 3, 10, 11, 12, 4} + tail
                              << QList<int>{10, 10, 6};
}

void TestFreqTable::panelShowsBest25()
{
    QFETCH(int, index);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, counts);

    QStringList draws;
    for (int j = 1; j <= 25; ++j) {
        QStringList pieces{QStringLiteral("43")};
        if (j <= 12)
            pieces << QStringLiteral("11");
        if (j >= 14)
            pieces << QStringLiteral(" 7");
        if (j >= 20)
            pieces << QStringLiteral("30");
        if (j == 3)
            pieces << QStringLiteral(" 2");
        draws << pieces.join(QLatin1Char(','));
    }
    FormFixture env;
    env.form.tdata = historyOf(draws);
    env.form.freqcount();
    env.form.Option3.select(index);
    env.form.Option3_Click(index);
    for (int r = 0; r < 25; ++r) {
        QCOMPARE(env.form.MSFlexGrid5.textMatrix(r, 0), QString::number(numbers[r]));
        const int count = r < counts.size() ? counts[r] : 0;
        QCOMPARE(env.form.MSFlexGrid5.textMatrix(r, 1),
                 QLatin1Char(' ') + QString::number(count) + QStringLiteral(" 回"));
    }
    // The sort moves whole entries: each number keeps its all-draws count.
    for (int i = 1; i <= 43; ++i) {
        const int n = env.form.freqtab.v[0][i];
        const int expected = n == 43 ? 25 : n == 7 || n == 11 ? 12 : n == 30 ? 6 : n == 2 ? 1 : 0;
        QCOMPARE(env.form.freqtab.v[1][i], expected);
    }
}

void TestFreqTable::panelSortsFromPreviousOrder()
{
    // Equal all-draws counts, different last-10 counts: the all-draws panel
    // keeps whatever order the last-10 panel left.
    FormFixture env;
    env.form.freqinit();
    for (int n = 1; n <= 43; ++n) {
        env.form.freqtab.v[1][n] = 4;
        env.form.freqtab.v[2][n] = 4;
        env.form.freqtab.v[3][n] = n == 17 ? 2 : n == 30 ? 1 : 0;
    }
    env.form.Option3_Click(0);
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(0, 0), QStringLiteral("1"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(0, 1), QStringLiteral(" 4 回"));

    env.form.Option3_Click(2);
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(0, 0), QStringLiteral("17"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(0, 1), QStringLiteral(" 2 回"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(1, 0), QStringLiteral("30"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(2, 1), QStringLiteral(" 0 回"));

    env.form.Option3_Click(0);
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(0, 0), QStringLiteral("17"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(1, 0), QStringLiteral("30"));
    QCOMPARE(env.form.MSFlexGrid5.textMatrix(1, 1), QStringLiteral(" 4 回"));

    // A fresh count starts from ascending order again.
    env.form.freqcount();
    env.form.Option3_Click(0);
    for (int r = 0; r < 25; ++r) {
        QCOMPARE(env.form.MSFlexGrid5.textMatrix(r, 0), QString::number(r + 1));
        QCOMPARE(env.form.MSFlexGrid5.textMatrix(r, 1), QStringLiteral(" 0 回"));
    }
}

void TestFreqTable::panelLayout()
{
    FormFixture env;
    env.form.MSFlexGrid5.setColAlignment(0, 1);
    env.form.MSFlexGrid5.setColAlignment(1, 7);
    env.form.best25layout();
    QCOMPARE(env.form.MSFlexGrid5.colWidth(0), 600);
    QCOMPARE(env.form.MSFlexGrid5.colWidth(1), 840);
    QCOMPARE(env.form.MSFlexGrid5.colAlignment(0), 4);
    QCOMPARE(env.form.MSFlexGrid5.colAlignment(1), 4);
    QCOMPARE(env.form.MSFlexGrid5.rows(), 25);
    QCOMPARE(env.form.MSFlexGrid5.cols(), 2);
}

QTEST_GUILESS_MAIN(TestFreqTable)
#include "tst_statscommands.moc"
