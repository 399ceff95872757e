#include "history/importrun.h"
#include "lockeddir.h"
#include "testutil.h"

#include "base/filewrite.h"
#include "base/textfile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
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
    void backupNeverFollowsWhatStandsThere_data();
    void backupNeverFollowsWhatStandsThere();
    void historyAndBackupKeepTheMode_data();
    void historyAndBackupKeepTheMode();
    void readOnlyHistoryIsRefusedBeforeAnyWrite();
    void editSavedInTheLastMomentIsKept();
    void secondImportWaitsThenRefuses();
    void lockOfAnEndedImportIsTakenOver();
    void whatStandsAtTheLocksName_data();
    void whatStandsAtTheLocksName();
    void liveHolderIsNamedWithTheLock();
    void importRemovesWhatAKilledImportLeft();
};

void TestHistoryWrite::importsAndKeepsThePreviousFile()
{
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const PreparedImport first =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(first.refusal, QString());
    QCOMPARE(first.plan.held, 1);
    QCOMPARE(commitImport(first), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QCOMPARE(readBytes(f.backup), kOld);
    QCOMPARE(importDoneText(first.plan),
             QStringLiteral("2 回分の当選番号を追加しました: 第2回～第3回"));

    // The copy is the file as it stood before this import, not the first one.
    const PreparedImport second =
            prepareImport(f.history, f.csv("import/chusen_utf8bom_lf.csv"), kGame6of43);
    QCOMPARE(second.refusal, QString());
    QCOMPARE(commitImport(second), QString());
    QCOMPARE(f.bytes(), kAfterSecond);
    QCOMPARE(readBytes(f.backup), kAfterFirst);
}

void TestHistoryWrite::secondImportWritesNothing()
{
    Folder f;
    const QString csv = f.csv("import/kaisai_sjis_crlf.csv");
    const PreparedImport first = prepareImport(f.history, csv, kGame6of43);
    QVERIFY(first.createsFile());
    QVERIFY(importQuestion(first).contains(
            QStringLiteral("atarigrp.txt はまだないため、新しく作ります。")));
    QCOMPARE(commitImport(first), QString());
    QVERIFY(!QFile::exists(f.backup)); // there was nothing to keep
    const QByteArray written = f.bytes();
    const QDateTime modified = QFileInfo(f.history).lastModified();

    const PreparedImport again = prepareImport(f.history, csv, kGame6of43);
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
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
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
    const PreparedImport prepared = prepareImport(f.history, csvPath, kGame6of43);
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
    QCOMPARE(prepareImport(f.history, big, kGame6of43).refusal,
             QStringLiteral("big.csv は当選番号の CSV としては大きすぎます（16 MB まで）。"));
    const QString missing = f.dir.file(QStringLiteral("missing.csv"));
    QCOMPARE(prepareImport(f.history, missing, kGame6of43).refusal,
             QStringLiteral("missing.csv を読み込めません。\n") +
                     fileErrorText(OsError::FileNotFound, missing));
    QCOMPARE(prepareImport(f.history, f.dir.path(), kGame6of43)
                     .refusal.section(QLatin1Char('\n'), 1, 1),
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
    const PreparedImport prepared =
            prepareImport(history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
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
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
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
    // The copy takes its name only with the new history: none is left.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("atarigrp.txt")});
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
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(commitImport(prepared), QString());
    QVERIFY(QFileInfo(f.history).isSymLink());
    QCOMPARE(readBytes(real), kAfterFirst);
    QCOMPARE(readBytes(f.backup), kOld);
}

void TestHistoryWrite::backupNeverFollowsWhatStandsThere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replaced"); // else the import is refused
    QTest::newRow("link to a file elsewhere") << "link" << true;
    QTest::newRow("link to a missing file") << "dangling" << true;
    QTest::newRow("link to itself") << "loop" << true;
    QTest::newRow("named pipe") << "pipe" << true;
    QTest::newRow("device") << "device" << true;
    QTest::newRow("folder") << "folder" << false;
}

void TestHistoryWrite::backupNeverFollowsWhatStandsThere()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes, devices and links are made the Unix way here");
#else
    QFETCH(QString, kind);
    QFETCH(bool, replaced);
    Folder f;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    const QByteArray victimBytes = "not the history\r\n";
    QVERIFY(writeBytes(victim, victimBytes));
    QVERIFY(writeBytes(f.history, kOld));
    const QByteArray bak = QFile::encodeName(f.backup);
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(victim, f.backup));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("planted.txt")), f.backup));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(QStringLiteral("atarigrp.txt.bak"), f.backup));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(bak.constData(), 0666), 0);
    else if (kind == QLatin1String("device")) {
        if (::mknod(bak.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("no right to make a device node here");
    } else
        QVERIFY(QDir().mkdir(f.backup));
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QVERIFY(prepared.ok());
    const QString problem = commitImport(prepared);
    // What the name pointed at is untouched, and nothing was made beside it.
    QCOMPARE(readBytes(victim), victimBytes);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("victim.txt")});
    struct stat st = {};
    QCOMPARE(::lstat(bak.constData(), &st), 0);
    if (replaced) {
        QCOMPARE(problem, QString());
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(readBytes(f.backup), kOld);
        QCOMPARE(f.bytes(), kAfterFirst);
    } else {
        QVERIFY2(problem.startsWith(QStringLiteral(
                         "atarigrp.txt.bak に元の履歴を残せないため、何も書き込んでいません。")),
                 qPrintable(problem));
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(f.bytes(), kOld);
    }
#endif
}

void TestHistoryWrite::historyAndBackupKeepTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("owner"); // -1: the process's own
    QTest::newRow("private") << 0600 << -1;
    QTest::newRow("group may read") << 0640 << -1;
    QTest::newRow("another user's") << 0644 << 4321;
}

void TestHistoryWrite::historyAndBackupKeepTheMode()
{
#ifndef Q_OS_UNIX
    QSKIP("modes and owners are those of a POSIX system");
#else
    QFETCH(int, mode);
    QFETCH(int, owner);
    if (owner >= 0 && ::geteuid() != 0)
        QSKIP("only root may import into another user's history");
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const QByteArray native = QFile::encodeName(f.history);
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    if (owner >= 0)
        QCOMPARE(::chown(native.constData(), uid_t(owner), gid_t(owner + 1)), 0);
    struct stat before = {};
    QCOMPARE(::stat(native.constData(), &before), 0);
    // An old copy of another mode is replaced by one of the history's.
    QVERIFY(writeBytes(f.backup, "old copy\r\n"));
    QCOMPARE(::chmod(QFile::encodeName(f.backup).constData(), 0666), 0);
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(commitImport(prepared), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QCOMPARE(readBytes(f.backup), kOld);
    for (const QString &path : {f.history, f.backup}) {
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(st.st_uid, before.st_uid);
        QCOMPARE(st.st_gid, before.st_gid);
    }
#endif
}

void TestHistoryWrite::readOnlyHistoryIsRefusedBeforeAnyWrite()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const QByteArray native = QFile::encodeName(f.history);
    const QString refusal =
            QStringLiteral(
                    "atarigrp.txt に書き込めないため、取り込めません。履歴は変更していません。\n") +
            fileErrorText(OsError::AccessDenied, f.history);
    // Read-only before the import: refused before the question, nothing locked.
    QCOMPARE(::chmod(native.constData(), 0444), 0);
    const PreparedImport early =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(early.refusal, refusal);
    QVERIFY(!early.lock);
    // Made read-only while the question was open: refused all the same.
    QCOMPARE(::chmod(native.constData(), 0644), 0);
    const PreparedImport late =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QVERIFY(late.ok());
    QCOMPARE(::chmod(native.constData(), 0444), 0);
    QCOMPARE(commitImport(late), refusal);
    QCOMPARE(f.bytes(), kOld);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("atarigrp.txt")});
#endif
}

void TestHistoryWrite::editSavedInTheLastMomentIsKept()
{
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    // The copy of an earlier import stays: the refused one replaces nothing.
    const QByteArray earlierCopy = "[ earlier ]\r\n";
    QVERIFY(writeBytes(f.backup, earlierCopy));
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QVERIFY(prepared.ok());
    // An editor saves between the last comparison and the rename.
    const QByteArray edited = kOld + "edited\r\n";
    FileWriteCalls calls;
    calls.replacing = [&](const QString &target) {
        if (QFileInfo(target).fileName() != QLatin1String("atarigrp.txt"))
            return;
        const QString temporary = f.dir.file(QStringLiteral("editor.tmp"));
        QVERIFY(writeBytes(temporary, edited));
        QVERIFY(QFile::remove(target) && QFile::rename(temporary, target));
    };
    QString problem;
    {
        ScopedFileWriteCalls editor(calls);
        problem = commitImport(prepared);
    }
    QVERIFY2(problem.startsWith(QStringLiteral("atarigrp.txt が読み込んだ後に変更されました")),
             qPrintable(problem));
    QCOMPARE(f.bytes(), edited);
    QCOMPARE(readBytes(f.backup), earlierCopy);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("atarigrp.txt"), QStringLiteral("atarigrp.txt.bak")}));
}

void TestHistoryWrite::secondImportWaitsThenRefuses()
{
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const PreparedImport first =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QVERIFY(first.ok());
    QVERIFY(first.lock && first.lock->held());
    QVERIFY(QFileInfo::exists(importLockPath(f.history)));
    // The second one names the first, whose question is still open.
    const PreparedImport second =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QVERIFY2(second.refusal.startsWith(QStringLiteral("atarigrp.txt には別の取込（")),
             qPrintable(second.refusal));
    QVERIFY2(second.refusal.contains(QStringLiteral("プロセス番号 ") +
                                     QString::number(QCoreApplication::applicationPid())),
             qPrintable(second.refusal));
    QVERIFY(second.refusal.contains(QStringLiteral("履歴は変更していません")));
    QVERIFY2(second.refusal.endsWith(
                     QStringLiteral("その取込がもう動いていなければ、ロックファイル "
                                    "atarigrp.txt.lock を削除して下さい。\n(") +
                     QDir::toNativeSeparators(importLockPath(f.history)) + QLatin1Char(')')),
             qPrintable(second.refusal));
    QCOMPARE(commitImport(second), second.refusal);
    QCOMPARE(f.bytes(), kOld);
    // The first goes on, then lets the lock go.
    QCOMPARE(commitImport(first), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QVERIFY(!QFileInfo::exists(importLockPath(f.history)));
}

void TestHistoryWrite::lockOfAnEndedImportIsTakenOver()
{
#ifndef Q_OS_UNIX
    QSKIP("the ended import is a child process made the Unix way");
#else
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    // A child takes the lock and ends without letting it go, as on kill -9.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ImportLock lock(f.history);
        ::_exit(lock.acquire(std::chrono::milliseconds(1000)).isEmpty() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFileInfo::exists(importLockPath(f.history)));
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(prepared.refusal, QString());
    QCOMPARE(commitImport(prepared), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QVERIFY(!QFileInfo::exists(importLockPath(f.history)));
#endif
}

void TestHistoryWrite::whatStandsAtTheLocksName_data()
{
    QTest::addColumn<QString>("what");
    // Empty: the lock is taken over and the import writes; else the refusal's
    // cause, said at once.
    QTest::addColumn<int>("refusedFor");
    QTest::newRow("empty file") << "empty" << int(OsError::None);
    QTest::newRow("garbage") << "garbage" << int(OsError::None);
    QTest::newRow("2 GB of nothing") << "huge" << int(OsError::None);
    QTest::newRow("a file no one may read") << "unreadable" << int(OsError::None);
    QTest::newRow("a holder that has ended") << "ended" << int(OsError::None);
    QTest::newRow("named pipe") << "fifo" << int(OsError::NotARegularFile);
    QTest::newRow("folder") << "folder" << int(OsError::IsADirectory);
    QTest::newRow("dangling link") << "dangling" << int(OsError::NotARegularFile);
    QTest::newRow("link to a lock") << "link" << int(OsError::NotARegularFile);
}

void TestHistoryWrite::whatStandsAtTheLocksName()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes, links and process numbers the Unix way");
#else
    QFETCH(QString, what);
    QFETCH(int, refusedFor);
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    const QString lock = importLockPath(f.history);
    const QByteArray native = QFile::encodeName(lock);
    const QString other = f.dir.file(QStringLiteral("elsewhere.lock"));
    if (what == QLatin1String("empty")) {
        QVERIFY(writeBytes(lock, QByteArray()));
    } else if (what == QLatin1String("garbage")) {
        QVERIFY(writeBytes(lock, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)));
    } else if (what == QLatin1String("huge")) {
        // Sparse: no disk is used, and only its first bytes are read.
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
    } else if (what == QLatin1String("unreadable")) {
        QVERIFY(writeBytes(lock, "?"));
        QCOMPARE(::chmod(native.constData(), 0), 0);
    } else if (what == QLatin1String("ended")) {
        QVERIFY(writeBytes(lock, QByteArray::number(endedProcess()) + "\nkazumiru-cli\n" +
                                         QSysInfo::machineHostName().toUtf8() + '\n'));
    } else if (what == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(lock));
    } else if (what == QLatin1String("dangling")) {
        QCOMPARE(::symlink(QFile::encodeName(other).constData(), native.constData()), 0);
    } else {
        QVERIFY(writeBytes(other, QByteArray::number(QCoreApplication::applicationPid()) +
                                          "\nkazumiru\n"));
        QCOMPARE(::symlink(QFile::encodeName(other).constData(), native.constData()), 0);
    }
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    if (refusedFor == int(OsError::None)) {
        QCOMPARE(prepared.refusal, QString());
        QCOMPARE(commitImport(prepared), QString());
        QCOMPARE(f.bytes(), kAfterFirst);
        QStringList names = QDir(f.dir.path())
                                    .entryList(QDir::Files | QDir::Hidden | QDir::System |
                                               QDir::AllDirs | QDir::NoDotAndDotDot);
        QCOMPARE(names,
                 (QStringList{QStringLiteral("atarigrp.txt"), QStringLiteral("atarigrp.txt.bak")}));
        return;
    }
    QCOMPARE(prepared.refusal,
             QStringLiteral("atarigrp.txt.lock の場所にロックファイルではないものがあるため、"
                            "取り込めません。履歴は変更していません。"
                            "それを取り除いてからもう一度お試し下さい。\n") +
                     fileErrorText(OsError(refusedFor), lock));
    QCOMPARE(f.bytes(), kOld);
    // What stood there stays as it was.
    struct stat st = {};
    QCOMPARE(::lstat(native.constData(), &st), 0);
    if (what == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (what == QLatin1String("folder"))
        QVERIFY(S_ISDIR(st.st_mode));
    else
        QVERIFY(S_ISLNK(st.st_mode));
    QVERIFY(!QFileInfo::exists(f.backup));
#endif
}

void TestHistoryWrite::liveHolderIsNamedWithTheLock()
{
#ifndef Q_OS_UNIX
    QSKIP("process numbers the Unix way");
#else
    Folder f;
    QVERIFY(writeBytes(f.history, kOld));
    // The program that started this test still runs.
    const QString lock = importLockPath(f.history);
    const QByteArray held = QByteArray::number(qint64(::getppid())) + "\nkazumiru-cli\n" +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    QVERIFY(writeBytes(lock, held));
    ImportLock second(f.history);
    QCOMPARE(second.acquire(std::chrono::milliseconds(0)),
             QStringLiteral("atarigrp.txt には別の取込（kazumiru-cli、プロセス番号 ") +
                     QString::number(::getppid()) + QStringLiteral("、") +
                     QSysInfo::machineHostName() +
                     QStringLiteral("）が書き込み中のため、取り込めません。履歴は変更していません。"
                                    "その取込が終わってからもう一度お試し下さい。\n"
                                    "その取込がもう動いていなければ、ロックファイル "
                                    "atarigrp.txt.lock を削除して下さい。\n(") +
                     QDir::toNativeSeparators(lock) + QLatin1Char(')'));
    QVERIFY(!second.held());
    QCOMPARE(readBytes(lock), held);
#endif
}

// A kill -9 between the history's rename and the backup's leaves the
// backup's temporary, and the next import has nothing new to write: it
// still removes what the ended import left under its names.
void TestHistoryWrite::importRemovesWhatAKilledImportLeft()
{
#ifndef Q_OS_UNIX
    QSKIP("process numbers the Unix way");
#else
    Folder f;
    QVERIFY(writeBytes(f.history, kAfterFirst));
    const QByteArray ended = QByteArray::number(endedProcess());
    const QByteArray running = QByteArray::number(qint64(::getppid()));
    const QStringList left{QString::fromLatin1(".atarigrp.txt." + ended + "-a1.tmp"),
                           QString::fromLatin1(".atarigrp.txt.bak." + ended + "-b2.tmp"),
                           QString::fromLatin1(".atarigrp.txt.lock." + ended + "-c3.tmp")};
    // Another program's, still running.
    const QString kept = QString::fromLatin1(".atarigrp.txt.bak." + running + "-d4.tmp");
    for (const QString &name : left + QStringList{kept})
        QVERIFY(writeBytes(f.dir.file(name), "left\r\n"));
    QVERIFY(writeBytes(importLockPath(f.history),
                       ended + "\nkazumiru-cli\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
    const PreparedImport prepared =
            prepareImport(f.history, f.csv("import/kaisai_sjis_crlf.csv"), kGame6of43);
    QCOMPARE(prepared.refusal, QString());
    QVERIFY(!prepared.plan.addsDraws());
    QCOMPARE(commitImport(prepared), QString());
    QCOMPARE(f.bytes(), kAfterFirst);
    QStringList names = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    QCOMPARE(names, (QStringList{kept, QStringLiteral("atarigrp.txt")}));
#endif
}

QTEST_GUILESS_MAIN(TestHistoryWrite)
#include "tst_historywrite.moc"
