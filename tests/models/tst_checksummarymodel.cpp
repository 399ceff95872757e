// The check summary command: it sums up the check's own results, runs the
// check when there are none for the rows on the sheet, and refuses plainly.
#include "check/checkrun.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/checksummarymodel.h"
#include "models/form1.h"

#include <QFile>
#include <QtTest>

using namespace kz;

namespace {

using Tiers = std::array<int, kMaxTiers>;

// Rows A to F over damaged_history.txt (21 lines, many of them damaged) and
// their tier counts from an independent count of the check.
QStringList fixtureRows()
{
    return {combo({3, 11, 17, 25, 38, 43}),
            combo({1, 8, 13, 25, 30, 41}),
            QString(),
            combo({3, 11, 17, 25, 40, 41}),
            combo({7, 10, 20, 30, 40, 43}),
            combo({2, 4, 6, 8, 10, 12})};
}

const QList<Tiers> kFixtureTiers{{7, 3, 3, 1, 1}, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0},
                                 {2, 1, 1, 8, 3}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 1}};

struct Env : FormFixture
{
    Env()
    {
        QFile::copy(fixturePath(QStringLiteral("damaged_history.txt")),
                    dir.file(QStringLiteral("atarigrp.txt")));
        setSheet(form, fixtureRows());
    }
};

void compareRows(const CheckSummary &s, const QList<Tiers> &tiers)
{
    for (int k = 0; k < 10; ++k) {
        const Tiers want = k < tiers.size() ? tiers[k] : Tiers{};
        QVERIFY2(s.rows[size_t(k)].tier == want, qPrintable(QStringLiteral("row %1").arg(k)));
    }
}

} // namespace

class TestCheckSummaryModel : public QObject
{
    Q_OBJECT
private slots:
    void countsTheChecksResults_data();
    void countsTheChecksResults();
    void keepsTheResultsOfTheCheckShown();
    void checksAgainForEditedRows();
    void refuses_data();
    void refuses();
    void modelRunsTheCheckOnlyForOtherRows_data();
    void modelRunsTheCheckOnlyForOtherRows();
};

void TestCheckSummaryModel::countsTheChecksResults_data()
{
    QTest::addColumn<bool>("checkedFirst");
    QTest::addColumn<bool>("fromPopup");
    QTest::newRow("analysis menu, no check yet") << false << false;
    QTest::newRow("analysis menu after a check") << true << false;
    QTest::newRow("results pop-up") << true << true;
}

void TestCheckSummaryModel::countsTheChecksResults()
{
    QFETCH(bool, checkedFirst);
    QFETCH(bool, fromPopup);
    Env env;
    if (checkedFirst) {
        env.form.MnuYdatachk_Click();
        QVERIFY(env.form.MSFlexGrid1.visible());
    }
    if (fromPopup) {
        env.fake.popupAnswers << 2;
        env.form.MSFlexGrid1_MouseDown(2);
    } else {
        env.form.MnuCheckSummary_Click();
    }
    QVERIFY(env.form.summaryRequested);
    QVERIFY(env.form.MSFlexGrid1.visible()); // the check's results stand beside it
    QCOMPARE(env.fake.boxes.size(), 0);
    const CheckSummary &s = env.form.summary.last;
    QCOMPARE(s.maxn, 21);
    compareRows(s, kFixtureTiers);
    QCOMPARE(s.sheet.tier, (Tiers{11, 6, 5, 10, 5}));
    QCOMPARE(s.sheet.total(), 37);
    QCOMPARE(s.filledRows, 5);
    QCOMPARE(s.combinations[3], combo({3, 11, 17, 25, 40, 41}));
    QVERIFY(qAbs(s.perTicket.total - 21.0 * 165613 / 6096454) < 1e-12);
    QVERIFY(qAbs(s.filled.total - 105.0 * 165613 / 6096454) < 1e-12);
}

// Reversed results count the same, and a history edited since the check does
// not change what that check found.
void TestCheckSummaryModel::keepsTheResultsOfTheCheckShown()
{
    Env env;
    env.form.MnuYdatachk_Click();
    env.form.Command2_Click();
    QStringList draws;
    for (int j = 0; j < 30; ++j)
        draws << drawText({3, 11, 17, 25, 38, 43}, 1);
    env.history(draws);
    env.form.MnuCheckSummary_Click();
    QVERIFY(env.form.summaryRequested);
    QCOMPARE(env.form.summary.last.maxn, 21);
    compareRows(env.form.summary.last, kFixtureTiers);
}

void TestCheckSummaryModel::checksAgainForEditedRows()
{
    Env env;
    env.form.MnuYdatachk_Click();
    env.form.MSFlexGrid2.setTextMatrix(3, 1, combo({1, 8, 13, 25, 30, 41}));
    env.form.MSFlexGrid2.setTextMatrix(1, 1, QString());
    env.form.MnuCheckSummary_Click();
    QVERIFY(env.form.summaryRequested);
    QList<Tiers> tiers = kFixtureTiers;
    tiers[0] = {0, 0, 0, 0, 0};
    tiers[2] = tiers[1];
    compareRows(env.form.summary.last, tiers);
    QCOMPARE(env.form.summary.last.filledRows, 5);
    QVERIFY(env.form.summary.last.combinations[0].isEmpty());
    // The check ran again: its results are the edited rows'.
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 1), QString());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(3, 1), env.form.MSFlexGrid1.textMatrix(2, 1));
}

void TestCheckSummaryModel::refuses_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("style");    // of the one box shown
    QTest::addColumn<QString>("text"); // empty: the check's own message
    QTest::newRow("empty sheet") << QStringLiteral("empty") << 48
                                 << QStringLiteral("組合せデータがありません。");
    QTest::newRow("faulty row since the last check") << QStringLiteral("faulty") << 16 << QString();
    QTest::newRow("no history") << QStringLiteral("nohistory") << -1 << QString();
}

void TestCheckSummaryModel::refuses()
{
    QFETCH(QString, situation);
    QFETCH(int, style);
    QFETCH(QString, text);
    Env env;
    if (situation == QLatin1String("empty")) {
        env.form.MnuYdatachk_Click();
        setSheet(env.form, {});
    } else if (situation == QLatin1String("faulty")) {
        env.form.MnuYdatachk_Click();
        env.form.MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral(" 1, 8,13"));
    } else {
        QFile::remove(env.dir.file(QStringLiteral("atarigrp.txt")));
    }
    env.fake.clearRecords();
    env.form.MnuCheckSummary_Click();
    QVERIFY(!env.form.summaryRequested);
    QVERIFY(!env.fake.boxes.isEmpty());
    if (style >= 0)
        QCOMPARE(env.fake.boxes[0].style, style);
    if (!text.isEmpty())
        QCOMPARE(env.fake.boxTexts(), QStringList{text});
}

// The model alone: the rows and the last check given, and the check of the
// sheet run only when that check was of other rows.
void TestCheckSummaryModel::modelRunsTheCheckOnlyForOtherRows_data()
{
    QTest::addColumn<QString>("last");    // the last check given: "these", "other", "none"
    QTest::addColumn<QString>("sheet");   // the rows: "filled", "empty"
    QTest::addColumn<bool>("checkFails"); // the check of the sheet gives nothing
    QTest::addColumn<int>("checks");      // the checks of the sheet run
    QTest::addColumn<bool>("ready");
    QTest::addColumn<int>("boxes");
    QTest::newRow("the check of these rows") << "these"
                                             << "filled" << false << 0 << true << 0;
    QTest::newRow("a check of other rows") << "other"
                                           << "filled" << false << 1 << true << 0;
    QTest::newRow("no check yet") << "none"
                                  << "filled" << false << 1 << true << 0;
    QTest::newRow("the check fails") << "none"
                                     << "filled" << true << 1 << false << 0;
    QTest::newRow("an empty sheet") << "other"
                                    << "empty" << false << 0 << false << 1;
}

void TestCheckSummaryModel::modelRunsTheCheckOnlyForOtherRows()
{
    QFETCH(QString, last);
    QFETCH(QString, sheet);
    QFETCH(bool, checkFails);
    QFETCH(int, checks);
    QFETCH(bool, ready);
    QFETCH(int, boxes);
    const DrawHistory history =
            historyOf({drawText({3, 11, 17, 25, 38, 43}, 1), drawText({1, 8, 13, 25, 30, 41}, 22)});
    const QStringList rows =
            tenRows(sheet == QLatin1String("filled") ? QStringList{combo({3, 11, 17, 25, 38, 43})}
                                                     : QStringList{});
    const QStringList other = tenRows({combo({1, 8, 13, 25, 30, 41})});
    std::optional<CheckRun> given;
    if (last == QLatin1String("these"))
        given = checkRows(history, rows);
    else if (last == QLatin1String("other"))
        given = checkRows(history, other);
    FakePlatform fake;
    CheckSummaryModel model(fake);
    int ran = 0;
    const bool summed = model.run(rows, given, [&]() -> std::optional<CheckRun> {
        ++ran;
        if (checkFails)
            return std::nullopt;
        return checkRows(history, rows);
    });
    QCOMPARE(ran, checks);
    QCOMPARE(summed, ready);
    QCOMPARE(fake.boxes.size(), boxes);
    if (boxes > 0) {
        QCOMPARE(fake.boxTexts(), QStringList{QStringLiteral("組合せデータがありません。")});
        QCOMPARE(fake.boxes[0].style, int(MsgExclamation));
    }
    if (ready) {
        QCOMPARE(model.last.maxn, 2);
        QCOMPARE(model.last.combinations[0], combo({3, 11, 17, 25, 38, 43}));
        QCOMPARE(model.last.rows[0].tier, (Tiers{1, 0, 0, 0, 0}));
        QCOMPARE(model.last.filledRows, 1);
    }
}

QTEST_GUILESS_MAIN(TestCheckSummaryModel)
#include "tst_checksummarymodel.moc"
