#include "actions/historyload.h"
#include "base/textfile.h"
#include "fakeplatform.h"
#include "history/drawhistory.h"
#include "history/historylint.h"
#include "modelfixture.h"
#include "models/historycheckmodel.h"

#include <QtTest>

using namespace kz;

namespace {

// The check over a folder's history, without the main window's model.
struct Env : ModelFixture
{
    HistoryCheckModel model{fake, source};
};

} // namespace

// The history check (履歴ﾁｪｯｸ) as the window runs it: its boxes, its findings
// and its runs after an edit of the history.
class TestHistoryCheckModel : public QObject
{
    Env env;
    Q_OBJECT
private slots:
    void commandReportsACleanHistoryInOneBox();
    void commandReportsAHistoryWithoutDraws_data();
    void commandReportsAHistoryWithoutDraws();
    void commandListsFindingsWithoutABox();
    void commandRunsAgainAfterAnEdit();
    void unreadableHistoryGivesTheReadingMessages();
    void historyGoneAfterItsReadingIsToldAsAReading();
};

void TestHistoryCheckModel::commandReportsACleanHistoryInOneBox()
{
    const QByteArray bytes = historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({2, 9, 14, 26, 31, 42}, 23),
                                           drawText({3, 10, 15, 27, 32, 43}, 1)});
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), bytes));
    env.model.run();
    QCOMPARE(env.fake.boxTexts(), QStringList{QStringLiteral("履歴に問題はありません。(全 3 回)")});
    QCOMPARE(env.fake.boxes[0].style, int(MsgOkOnly));
    QVERIFY(env.model.last.done);
    QCOMPARE(env.model.last.maxn, 3);
    QVERIFY(env.model.last.findings.isEmpty());
    QCOMPARE(env.source.history().maxn(), 3);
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
    Env env;
    QFETCH(QByteArray, bytes);
    QFETCH(int, findings);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), bytes));
    env.model.run();
    QVERIFY(env.model.last.done);
    QCOMPARE(env.model.last.findings.size(), findings);
    if (findings > 0) {
        QVERIFY(!env.model.last.noDraws());
        QVERIFY(env.fake.boxes.isEmpty());
        return;
    }
    QVERIFY(env.model.last.noDraws());
    QCOMPARE(env.fake.boxTexts(),
             QStringList{QStringLiteral("atarigrp.txt に抽せん結果の行がありません。"
                                        "(1 行目は見出しで、2 行目から第1回、第2回…と読みます)")});
    QCOMPARE(env.fake.boxes[0].style, int(MsgExclamation));
}

void TestHistoryCheckModel::commandListsFindingsWithoutABox()
{
    Env env;
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("history_slips.txt")),
                        env.dir.file(QStringLiteral("atarigrp.txt"))));
    const QByteArray before = readBytes(env.dir.file(QStringLiteral("atarigrp.txt")));
    env.model.run();
    QVERIFY(env.fake.boxes.isEmpty());
    QVERIFY(env.model.last.done);
    QCOMPARE(env.model.last.maxn, 18);
    QCOMPARE(env.model.last.findings.size(), 13);
    QCOMPARE(env.model.last.findings[0].draw, 2);
    QCOMPARE(env.model.last.findings[0].line, QStringLiteral("第2回=1, 8,13,25,30,41,22"));
    QCOMPARE(env.model.last.findings[7].draw, 9);
    QCOMPARE(env.model.last.findings[7].line, QString());
    QCOMPARE(readBytes(env.dir.file(QStringLiteral("atarigrp.txt"))), before);
}

void TestHistoryCheckModel::commandRunsAgainAfterAnEdit()
{
    Env env;
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           QStringLiteral("1, 9,14,26,31,42,23")})));
    env.model.run();
    QCOMPARE(env.model.last.findings.size(), 1);
    QCOMPARE(env.model.last.findings[0].draw, 2);
    QVERIFY(env.fake.boxes.isEmpty());

    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({1, 9, 14, 26, 31, 42}, 23), QString()})));
    env.model.run();
    QCOMPARE(env.model.last.findings.size(), 1);
    QCOMPARE(env.model.last.findings[0].draw, 3);
    QCOMPARE(env.model.last.maxn, 3);

    QVERIFY(writeBytes(path, historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22),
                                           drawText({1, 9, 14, 26, 31, 42}, 23)})));
    env.model.run();
    QVERIFY(env.model.last.findings.isEmpty());
    QCOMPARE(env.fake.boxTexts(), QStringList{QStringLiteral("履歴に問題はありません。(全 2 回)")});
}

void TestHistoryCheckModel::unreadableHistoryGivesTheReadingMessages()
{
    Env env;
    env.model.last.done = true;
    env.model.last.findings.append({1, QStringLiteral("old"), QStringLiteral("old")});
    env.model.run();
    // The reading's own boxes, those of any reading of a missing history,
    // and none of the check's.
    QCOMPARE(env.fake.boxTexts(), loadHistory(env.dir.path(), kGame6of43).messages);
    QVERIFY(!env.fake.boxes.isEmpty());
    QVERIFY(!env.model.last.done);
    QVERIFY(env.model.last.findings.isEmpty());
}

// The history read well and removed at once: the check finds no lines, reads
// the history again, and that reading tells what happened.
void TestHistoryCheckModel::historyGoneAfterItsReadingIsToldAsAReading()
{
    struct Vanishing final : HistorySource
    {
        FolderHistory &inner;
        explicit Vanishing(FolderHistory &history)
            : inner(history)
        {}
        QString historyPath() const override { return inner.historyPath(); }
        bool readHistory() override
        {
            const bool read = inner.readHistory();
            QFile::remove(inner.historyPath());
            return read;
        }
        const DrawHistory &history() const override { return inner.history(); }
        const Game &historyGame() const override { return inner.historyGame(); }
    };
    ModelFixture env;
    env.writeHistory({drawText({1, 8, 13, 25, 30, 41}, 22)});
    Vanishing vanishing(env.source);
    HistoryCheckModel model(env.fake, vanishing);
    model.run();
    QCOMPARE(env.source.reads, 2);
    QVERIFY(!model.last.done);
    QCOMPARE(env.fake.boxTexts(), loadHistory(env.dir.path(), kGame6of43).messages);
    QVERIFY(!env.fake.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryCheckModel)
#include "tst_historycheckmodel.moc"
