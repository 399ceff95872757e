#include "history/importrun.h"
#include "lockeddir.h"
#include "testutil.h"

#include "base/textfile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

using namespace kz;

// "第" and "回" in Shift-JIS.
#define SJ_DAI "\x91\xe6"
#define SJ_KAI "\x89\xf1"

namespace {

const QByteArray kOld = "[ head ]\r\n" SJ_DAI "1" SJ_KAI "= 2, 8,10,13,27,30,39\r\n";
const QByteArray kAfterFirst = kOld + SJ_DAI "2" SJ_KAI "= 1, 9,16,20,21,43, 5\r\n" SJ_DAI
                                             "3" SJ_KAI "= 1, 5,15,31,36,38,13\r\n";
const QByteArray kAfterSecond = kAfterFirst + SJ_DAI "4" SJ_KAI "= 6,12,19,25,35,40,33\r\n" SJ_DAI
                                                     "5" SJ_KAI "= 2,14,23,28,33,42, 1\r\n" SJ_DAI
                                                     "6" SJ_KAI "= 3, 7,18,22,30,41,11\r\n";

struct Folder
{
    WorkDir dir;
    QString history = dir.file(QStringLiteral("atarigrp.txt"));
    QString backup = dir.file(QStringLiteral("atarigrp.txt.bak"));
    QString csv(const char *fixture) const { return fixturePath(QString::fromUtf8(fixture)); }
    QByteArray bytes() const { return readBytes(history); }
};

} // namespace

class TestHistoryWrite : public QObject
{
    Q_OBJECT
private slots:
    void importsAndKeepsThePreviousFile();
    void secondImportWritesNothing();
    void changedSinceReadWritesNothing_data();
    void changedSinceReadWritesNothing();
    void refusedImportWritesNothing_data();
    void refusedImportWritesNothing();
    void unreadableCsvIsRefused();
    void failedWriteKeepsTheHistory();
    void diskFailureKeepsTheHistory_data();
    void diskFailureKeepsTheHistory();
    void writesThroughALink();
};

void TestHistoryWrite::importsAndKeepsThePreviousFile()
{
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const PreparedImport first = prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"));
    QCOMPARE(first.refusal, QString());
    QCOMPARE(first.plan.held, 1);
    QCOMPARE(commitImport(first), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QCOMPARE(readBytes(f.backup), kOld);
    QCOMPARE(importDoneText(first.plan),
             QStringLiteral("2 回分の当選番号を追加しました: 第2回～第3回"));

    // The copy is the file as it stood before this import, not the first one.
    const PreparedImport second = prepareImport(f.history, f.csv("import/chusen_utf8bom_lf.csv"));
    QCOMPARE(second.refusal, QString());
    QCOMPARE(commitImport(second), QString());
    QCOMPARE(f.bytes(), kAfterSecond);
    QCOMPARE(readBytes(f.backup), kAfterFirst);
}

void TestHistoryWrite::secondImportWritesNothing()
{
    Folder f;
    const QString csv = f.csv("import/kaisai_sjis_crlf.csv");
    const PreparedImport first = prepareImport(f.history, csv);
    QVERIFY(first.createsFile());
    QVERIFY(importQuestion(first).contains(
            QStringLiteral("atarigrp.txt はまだないため、新しく作ります。")));
    QCOMPARE(commitImport(first), QString());
    QVERIFY(!QFile::exists(f.backup)); // there was nothing to keep
    const QByteArray written = f.bytes();
    const QDateTime modified = QFileInfo(f.history).lastModified();

    const PreparedImport again = prepareImport(f.history, csv);
    QCOMPARE(again.refusal, QString());
    QVERIFY(!again.plan.addsDraws());
    QCOMPARE(nothingNewText(again.plan),
             QStringLiteral(
                     "新しい当選番号はありません（ファイルの 3 回分はすべて履歴と同じです）"));
    QCOMPARE(commitImport(again), QString());
    QCOMPARE(f.bytes(), written);
    QCOMPARE(QFileInfo(f.history).lastModified(), modified);
    QVERIFY(!QFile::exists(f.backup));
}

void TestHistoryWrite::changedSinceReadWritesNothing_data()
{
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QByteArray>("edited"); // empty: the file was removed
    QTest::newRow("a line added in an editor") << true << kOld + "x\r\n";
    QTest::newRow("saved with the same size")
            << true << QByteArray(kOld).replace("[ head ]", "[ HEAD ]");
    QTest::newRow("removed") << true << QByteArray();
    QTest::newRow("created meanwhile") << false << kOld;
}

void TestHistoryWrite::changedSinceReadWritesNothing()
{
    QFETCH(bool, existed);
    QFETCH(QByteArray, edited);
    Folder f;
    if (existed)
        QVERIFY(writeBytes(f.history, kOld));
    const PreparedImport prepared = prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"));
    QVERIFY(prepared.ok());
    if (edited.isEmpty())
        QVERIFY(QFile::remove(f.history));
    else
        QVERIFY(writeBytes(f.history, edited));
    const QString problem = commitImport(prepared);
    QVERIFY2(problem.startsWith(QStringLiteral(
                     "atarigrp.txt が読み込んだ後に変更されました（エディターで開いていませんか）。"
                     "何も書き込んでいません。")),
             qPrintable(problem));
    QCOMPARE(QFile::exists(f.history), !edited.isEmpty());
    if (!edited.isEmpty())
        QCOMPARE(f.bytes(), edited);
    QVERIFY(!QFile::exists(f.backup));
}

void TestHistoryWrite::refusedImportWritesNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("refusal");
    const QByteArray heading =
            "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\r\n";
    QTest::newRow("held draw altered")
            << heading + "1,2000/10/5,2,8,10,13,27,31,39\r\n2,2000/10/12,1,9,16,20,21,43,5\r\n"
            << "取り込めません。履歴は変更していません。\n第1回: 履歴は「 2, 8,10,13,27,30,39」、"
               "CSV（2行目）は「 2, 8,10,13,27,31,39」で、数字が違います";
    QTest::newRow("gap") << heading + "3,2000/10/19,1,5,15,31,36,38,13\r\n"
                         << "取り込めません。履歴は変更していません。\n第2回がありません（履歴は"
                            "第1回まで）。間の回のない取込はできません";
    QTest::newRow("bad row") << heading + "2,2000/10/12,1,9,16,20,21,43,43\r\n"
                             << "取り込めません。履歴は変更していません。\n2行目: BONUS数字 43 "
                                "が本数字と同じです";
    QTest::newRow("garbage")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
            << "取り込めません。履歴は変更していません。\n当選番号の見出しの行が見つ"
               "かりません（開催回、日付、第1数字～第6数字、BONUS数字 などの見出しの"
               "行が要ります）";
}

void TestHistoryWrite::refusedImportWritesNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, refusal);
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const QString csvPath = f.dir.file(QStringLiteral("results.csv"));
    QVERIFY(writeBytes(csvPath, csv));
    const PreparedImport prepared = prepareImport(f.history, csvPath);
    QCOMPARE(prepared.refusal, refusal);
    QCOMPARE(commitImport(prepared), refusal);
    QCOMPARE(f.bytes(), kOld);
    QVERIFY(!QFile::exists(f.backup));
}

void TestHistoryWrite::unreadableCsvIsRefused()
{
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const QString big = f.dir.file(QStringLiteral("big.csv"));
    QVERIFY(writeBytes(big, QByteArray(kMaxResultsCsvBytes + 1, ',')));
    QCOMPARE(prepareImport(f.history, big).refusal,
             QStringLiteral("big.csv は当選番号の CSV としては大きすぎます（16 MB まで）。"));
    const QString missing = f.dir.file(QStringLiteral("missing.csv"));
    QCOMPARE(prepareImport(f.history, missing).refusal,
             QStringLiteral("missing.csv を読み込めません。\n") +
                     fileErrorText(OsError::FileNotFound, missing));
    QCOMPARE(prepareImport(f.history, f.dir.path()).refusal.section(QLatin1Char('\n'), 1, 1),
             errorText(OsError::IsADirectory));
    QCOMPARE(f.bytes(), kOld);
}

void TestHistoryWrite::failedWriteKeepsTheHistory()
{
    Folder f;
    const QString folder = f.dir.file(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString history = folder + QStringLiteral("/atarigrp.txt");
    QVERIFY(writeBytes(history, kOld));
    const PreparedImport prepared = prepareImport(history, f.csv("import/kaisai_sjis_crlf.csv"));
    QVERIFY(prepared.ok());
    LockedDir lock(folder);
    if (!lock.locked())
        QSKIP("cannot make a folder refuse changes here");
    const QString problem = commitImport(prepared);
    lock.unlock();
    QVERIFY2(problem.startsWith(QStringLiteral(
                     "atarigrp.txt.bak に元の履歴を残せないため、何も書き込んでいません。")),
             qPrintable(problem));
    QCOMPARE(readBytes(history), kOld);
    // No copy and no temporary file; the lock file could not be removed from
    // the locked folder either.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("atarigrp.txt.lock"));
    QCOMPARE(names, QStringList{QStringLiteral("atarigrp.txt")});
}

void TestHistoryWrite::diskFailureKeepsTheHistory_data()
{
    QTest::addColumn<bool>("inBackup"); // the copy fails, else the new history
    QTest::addColumn<bool>("atSync");   // the sync to the disk fails, else a write
    QTest::addColumn<QString>("problem");
    const QString backupFailed =
            QStringLiteral("atarigrp.txt.bak に元の履歴を残せないため、何も書き込んでいません。\n");
    const QString writeFailed =
            QStringLiteral("atarigrp.txt に書き込めません。履歴は元のままです。\n");
    QTest::newRow("copy, disk full") << true << false << backupFailed;
    QTest::newRow("history, disk full") << false << false << writeFailed;
    QTest::newRow("history, sync fails") << false << true << writeFailed;
}

void TestHistoryWrite::diskFailureKeepsTheHistory()
{
#ifndef Q_OS_UNIX
    QSKIP("the write calls are those of a POSIX system");
#else
    QFETCH(bool, inBackup);
    QFETCH(bool, atSync);
    QFETCH(QString, problem);
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const PreparedImport prepared = prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"));
    QVERIFY(prepared.ok());
    // The copy is written and synced first, then the new history: a file is
    // told by the syncs before it.
    const int target = inBackup ? 0 : 1;
    int synced = 0;
    int failures = 0;
    FileWriteCalls calls;
    calls.write = [&](int fd, const char *data, qint64 size) -> qint64 {
        if (!atSync && synced == target) {
            ++failures;
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size_t(size));
    };
    calls.sync = [&](int fd) {
        if (atSync && synced == target) {
            ++failures;
            errno = EIO;
            return -1;
        }
        ++synced;
        return ::fsync(fd);
    };
    QString said;
    {
        ScopedFileWriteCalls failing(calls);
        said = commitImport(prepared);
    }
    QVERIFY(failures > 0);
    QVERIFY2(said.startsWith(problem), qPrintable(said));
    QCOMPARE(f.bytes(), kOld);
    if (inBackup)
        QVERIFY(!QFile::exists(f.backup));
    else
        QCOMPARE(readBytes(f.backup), kOld);
    QStringList names = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("atarigrp.txt.bak"));
    QCOMPARE(names, QStringList{QStringLiteral("atarigrp.txt")});
#endif
}

void TestHistoryWrite::writesThroughALink()
{
    Folder f;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("mine.txt"));
    QVERIFY(writeBytes(real, kOld));
    if (!QFile::link(real, f.history))
        QSKIP("no symbolic links here");
    const PreparedImport prepared = prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"));
    QCOMPARE(commitImport(prepared), QString());
    QVERIFY(QFileInfo(f.history).isSymLink());
    QCOMPARE(readBytes(real), kAfterFirst);
    QCOMPARE(readBytes(f.backup), kOld);
}

QTEST_GUILESS_MAIN(TestHistoryWrite)
#include "tst_historywrite.moc"
