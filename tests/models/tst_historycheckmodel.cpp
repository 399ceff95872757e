#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "models/form1.h"

#include <QtTest>

using namespace kz;

// The history check (履歴ﾁｪｯｸ) as the window runs it: its boxes, its findings
// and its runs after an edit of the history.
class TestHistoryCheckModel : public QObject
{
    FormFixture env;
    Q_OBJECT
private slots:
    void commandReportsACleanHistoryInOneBox();
    void commandReportsAHistoryWithoutDraws_data();
    void commandReportsAHistoryWithoutDraws();
    void commandListsFindingsWithoutABox();
    void commandRunsAgainAfterAnEdit();
    void unreadableHistoryGivesTheReadingMessages();
};

void TestHistoryCheckModel::commandReportsACleanHistoryInOneBox()
{
    const QByteArray bytes = historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({2, 9, 14, 26, 31, 42}, 23),
                                           drawText({3, 10, 15, 27, 32, 43}, 1)});
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), bytes));
    env.form.MnuHistoryCheck_Click();
    QCOMPARE(env.fake.boxTexts(), QStringList{QStringLiteral("履歴に問題はありません。(全 3 回)")});
    QCOMPARE(env.fake.boxes[0].style, int(MsgOkOnly));
    QVERIFY(env.form.historyCheck.last.done);
    QCOMPARE(env.form.historyCheck.last.maxn, 3);
    QVERIFY(env.form.historyCheck.last.findings.isEmpty());
    QCOMPARE(env.form.maxn(), 3);
    QCOMPARE(readBytes(env.dir.file(QStringLiteral("atarigrp.txt"))), bytes);
}

void TestHistoryCheckModel::commandReportsAHistoryWithoutDraws_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("findings");
    QTest::newRow("heading alone") << QByteArray("[ 当選番号 ]") << 0;
    QTest::newRow("heading and its line end") << QByteArray("[ 当選番号 ]\r\n") << 0;
    QTest::newRow("heading and a LF") << QByteArray("[ 当選番号 ]\n") << 0;
    QTest::newRow("400 NUL bytes") << QByteArray(400, '\0') << 0;
    // One empty draw line is a draw, and a faulty one.
    QTest::newRow("heading and an empty line") << QByteArray("[ 当選番号 ]\r\n\r\n") << 1;
}

void TestHistoryCheckModel::commandReportsAHistoryWithoutDraws()
{
    FormFixture env;
    QFETCH(QByteArray, bytes);
    QFETCH(int, findings);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), bytes));
    env.form.MnuHistoryCheck_Click();
    QVERIFY(env.form.historyCheck.last.done);
    QCOMPARE(env.form.historyCheck.last.findings.size(), findings);
    if (findings > 0) {
        QVERIFY(!env.form.historyCheck.last.noDraws());
        QVERIFY(env.fake.boxes.isEmpty());
        return;
    }
    QVERIFY(env.form.historyCheck.last.noDraws());
    QCOMPARE(env.fake.boxTexts(),
             QStringList{QStringLiteral("atarigrp.txt に抽せん結果の行がありません。"
                                        "(1 行目は見出しで、2 行目から第1回、第2回…と読みます)")});
    QCOMPARE(env.fake.boxes[0].style, int(MsgExclamation));
}

void TestHistoryCheckModel::commandListsFindingsWithoutABox()
{
    FormFixture env;
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("history_slips.txt")),
                        env.dir.file(QStringLiteral("atarigrp.txt"))));
    const QByteArray before = readBytes(env.dir.file(QStringLiteral("atarigrp.txt")));
    env.form.MnuHistoryCheck_Click();
    QVERIFY(env.fake.boxes.isEmpty());
    QVERIFY(env.form.historyCheck.last.done);
    QCOMPARE(env.form.historyCheck.last.maxn, 18);
    QCOMPARE(env.form.historyCheck.last.findings.size(), 13);
    QCOMPARE(env.form.historyCheck.last.findings[0].draw, 2);
    QCOMPARE(env.form.historyCheck.last.findings[0].line,
             QStringLiteral("第2回=1, 8,13,25,30,41,22"));
    QCOMPARE(env.form.historyCheck.last.findings[7].draw, 9);
    QCOMPARE(env.form.historyCheck.last.findings[7].line, QString());
    QCOMPARE(readBytes(env.dir.file(QStringLiteral("atarigrp.txt"))), before);
}

void TestHistoryCheckModel::commandRunsAgainAfterAnEdit()
{
    FormFixture env;
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           QStringLiteral("1, 9,14,26,31,42,23")})));
    env.form.MnuHistoryCheck_Click();
    QCOMPARE(env.form.historyCheck.last.findings.size(), 1);
    QCOMPARE(env.form.historyCheck.last.findings[0].draw, 2);
    QVERIFY(env.fake.boxes.isEmpty());

    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({1, 9, 14, 26, 31, 42}, 23), QString()})));
    env.form.MnuHistoryCheck_Click();
    QCOMPARE(env.form.historyCheck.last.findings.size(), 1);
    QCOMPARE(env.form.historyCheck.last.findings[0].draw, 3);
    QCOMPARE(env.form.historyCheck.last.maxn, 3);

    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({1, 9, 14, 26, 31, 42}, 23)})));
    env.form.MnuHistoryCheck_Click();
    QVERIFY(env.form.historyCheck.last.findings.isEmpty());
    QCOMPARE(env.fake.boxTexts(), QStringList{QStringLiteral("履歴に問題はありません。(全 2 回)")});
}

void TestHistoryCheckModel::unreadableHistoryGivesTheReadingMessages()
{
    FormFixture env;
    env.form.historyCheck.last.done = true;
    env.form.historyCheck.last.findings.append({1, QStringLiteral("old"), QStringLiteral("old")});
    env.form.MnuHistoryCheck_Click();
    // The same boxes as any reading of a missing history.
    FormFixture other{env, FormFixture::BeforeStart{}};
    other.form.startdir = env.dir.path();
    QVERIFY(!other.form.tdataread());
    QCOMPARE(env.fake.boxTexts(), other.fake.boxTexts());
    QVERIFY(!env.fake.boxes.isEmpty());
    QVERIFY(!env.form.historyCheck.last.done);
    QVERIFY(env.form.historyCheck.last.findings.isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryCheckModel)
#include "tst_historycheckmodel.moc"
