// The fairness report of a data folder: read like every command, refused with
// the reading's messages or the window's lack of draws.
#include "actions/fairnessreport.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

using namespace kz;

class TestFairnessReportAction : public QObject
{
    Q_OBJECT
private slots:
    void reportsTheFolderHistory();
    void refuses_data();
    void refuses();
};

void TestFairnessReportAction::reportsTheFolderHistory()
{
    WorkDir dir;
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("fairness_mixed.txt")),
                        dir.file(QStringLiteral("atarigrp.txt"))));
    const FairnessReportRun run =
            fairnessReportOfFolder(dir.path(), kGame6of43, FairnessWindow::Last20, 5);
    QVERIFY(run.ok());
    QCOMPARE(run.report.draws, 19);
    QCOMPARE(run.report.windowDraws, 20);
    QCOMPARE(run.report.seed, quint64(5));
    QCOMPARE(run.report.result(FairnessCheck::Mains).statistic,
             fairnessTest(
                     readHistoryFile(dir.file(QStringLiteral("atarigrp.txt")), kGame6of43).history,
                     FairnessWindow::Last20)
                     .chi2);
}

void TestFairnessReportAction::refuses_data()
{
    QTest::addColumn<QByteArray>("history"); // empty: no file
    QTest::addColumn<QString>("message");    // the last message
    QTest::newRow("no file") << QByteArray() << historyPlacingMessage(kGame6of43);
    QTest::newRow("no well-formed draw") << QByteArray("[ heading ]\r\n 1, 2, 3\r\n")
                                         << fairnessNoDrawsMessage(FairnessWindow::All);
}

void TestFairnessReportAction::refuses()
{
    QFETCH(QByteArray, history);
    QFETCH(QString, message);
    WorkDir dir;
    if (!history.isEmpty())
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), history));
    const FairnessReportRun run =
            fairnessReportOfFolder(dir.path(), kGame6of43, FairnessWindow::All);
    QVERIFY(!run.ok());
    QCOMPARE(run.messages.last(), message);
    QVERIFY(!run.report.hasResult());
}

QTEST_GUILESS_MAIN(TestFairnessReportAction)
#include "tst_fairnessreport.moc"
