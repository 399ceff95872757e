#include "base/filebytes.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "fulldisk.h"
#include "testutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

using namespace kz;

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void splitLines_data();
    void splitLines();
    void decodesShiftJisAndUtf8_data();
    void decodesShiftJisAndUtf8();
    void encodesShiftJisUnlessItWouldLoseText();
    void readStopsAfterTheLinesAsked();
    void readReportsMissingFileAndFolder();
    void readBytesNamesTheCause_data();
    void readBytesNamesTheCause();
    void failedWriteKeepsTheOldFile();
    void fixturesReadAlikeWithEveryLineEnd_data();
    void fixturesReadAlikeWithEveryLineEnd();
    void lineEndsOfPastedText_data();
    void lineEndsAsShown_data();
    void lineEndsAsShown();
    void textAfterFirstEquals_data();
    void textAfterFirstEquals();
    void lineEndsOfPastedText();
    void readRefusesWhatIsTooLarge_data();
    void readRefusesWhatIsTooLarge();
    void readRefusesAHugeSparseFileAtOnce();
    void failureAtAnyWriteKeepsTheOldFile_data();
    void failureAtAnyWriteKeepsTheOldFile();
    void fileSizeLimitKeepsTheOldFile_data();
    void fileSizeLimitKeepsTheOldFile();
    void fullFileSystemKeepsTheOldFile();
    void saveWritesThroughLinks_data();
    void saveWritesThroughLinks();
    void saveRefusesWhatIsNoFile_data();
    void saveRefusesWhatIsNoFile();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("no end on last") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone cr") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone lf") << QStringLiteral("a\nb\r\nc\n") << QStringList{"a", "b", "c"};
    QTest::newRow("lf cr is two ends") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("lf lf") << QStringLiteral("\n\nx") << QStringList{"", "", "x"};
    QTest::newRow("empty lines") << QStringLiteral("\r\n\r\nx") << QStringList{"", "", "x"};
    QTest::newRow("cr cr lf") << QStringLiteral("a\r\r\nb") << QStringList{"a", "", "b"};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(kz::splitLines(text), lines);
}

void TestTextFile::decodesShiftJisAndUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString jp = QStringLiteral("第1回= 1, 8,13,25,30,41,22");
    QTest::newRow("ascii") << QByteArray("abc") << QStringLiteral("abc");
    QTest::newRow("shift-jis") << QByteArray("\x91\xe6"
                                             "1\x89\xf1= 1, 8,13,25,30,41,22")
                               << jp;
    QTest::newRow("utf-8") << jp.toUtf8() << jp;
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + jp.toUtf8() << jp;
    QTest::newRow("half-width kana sjis")
            << QByteArray("\xc3\xde\xb0\xc0") << QStringLiteral("ﾃﾞｰﾀ");
}

void TestTextFile::decodesShiftJisAndUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeFileText(bytes), text);
}

void TestTextFile::encodesShiftJisUnlessItWouldLoseText()
{
    QCOMPARE(encodeFileText(QStringLiteral("[ Kazumiru の環境ﾌｧｲﾙ ]")).size(), 23);
    // A folder name Shift-JIS cannot hold is kept by writing UTF-8 instead.
    const QString path = QStringLiteral("/home/josé/データ");
    QCOMPARE(decodeFileText(encodeFileText(path)), path);
}

void TestTextFile::readStopsAfterTheLinesAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.txt"));
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    QVERIFY(writeBytes(path, bytes));
    const TextLines read = readTextLines(path, 10);
    QVERIFY(read.ok());
    QCOMPARE(read.lines.size(), 10);
    QCOMPARE(read.lines.last(), QStringLiteral("line 9"));
    QCOMPARE(readTextLines(path).lines.size(), 200000);

    // A CR LF split between two reads of 64 KB is one line end: the third line
    // is read whole.
    const QByteArray split = QByteArray(65535, 'a') + "\r\nb\n" + QByteArray(70000, 'c') + "\nd";
    QVERIFY(writeBytes(path, split));
    for (const int asked : {3, -1}) {
        const TextLines parts = readTextLines(path, asked);
        QVERIFY(parts.ok());
        QCOMPARE(parts.lines.size(), asked < 0 ? 4 : 3);
        QCOMPARE(parts.lines[0], QString(65535, QLatin1Char('a')));
        QCOMPARE(parts.lines[1], QStringLiteral("b"));
        QCOMPARE(parts.lines[2], QString(70000, QLatin1Char('c')));
    }
}

void TestTextFile::readReportsMissingFileAndFolder()
{
    QTemporaryDir dir;
    QCOMPARE(readTextLines(dir.filePath(QStringLiteral("nothing.txt"))).error,
             OsError::FileNotFound);
    QCOMPARE(readTextLines(dir.path()).error, OsError::IsADirectory);
    QVERIFY(!errorText(OsError::FileNotFound).isEmpty());
}

void TestTextFile::readBytesNamesTheCause_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    QTest::newRow("a file") << "file.txt" << true << int(OsError::None);
    QTest::newRow("missing") << "nothing.txt" << false << int(OsError::None);
    QTest::newRow("under a file, not a folder")
            << "file.txt/inside.txt" << false << int(OsError::PathNotFound);
    QTest::newRow("a folder") << "folder" << true << int(OsError::IsADirectory);
    QTest::newRow("links in a circle") << "loop" << true << int(OsError::LinkLoop);
    QTest::newRow("no permission to read") << "locked.txt" << true << int(OsError::AccessDenied);
}

// The causes come from the system's own errors on real files.
void TestTextFile::readBytesNamesTheCause()
{
#ifndef Q_OS_UNIX
    QSKIP("the causes are those of a POSIX system");
#else
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("file.txt")), "bytes\r\n"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(QStringLiteral("loop"), dir.filePath(QStringLiteral("loop"))));
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QVERIFY(writeBytes(locked, "secret\r\n"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    if (name == QStringLiteral("locked.txt") && QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("the file can be read without permission (running as root)");
    const FileBytes read = readFileBytes(dir.filePath(name), 1024);
    QCOMPARE(int(read.error), error);
    QCOMPARE(read.exists, exists);
    QCOMPARE(read.bytes,
             OsError(error) == OsError::None && exists ? QByteArray("bytes\r\n") : QByteArray());
#endif
}

void TestTextFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QCOMPARE(writeTextFile(path, QStringLiteral("good\r\n")), OsError::None);
    QCOMPARE(readBytes(path), QByteArray("good\r\n"));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const OsError error = writeTextFile(path, QStringLiteral("bad"));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (error == OsError::None)
        QSKIP("the folder could still be written (running as root)");
    QCOMPARE(readBytes(path), QByteArray("good\r\n"));
    QCOMPARE(writeTextFile(dir.path(), QStringLiteral("x")), OsError::IsADirectory);
}

void TestTextFile::fixturesReadAlikeWithEveryLineEnd_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("history") << "history_slips.txt" << -1;
    QTest::newRow("damaged history") << "damaged_history.txt" << -1;
    QTest::newRow("combination file") << "twelve_lines.txt" << 10;
}

void TestTextFile::fixturesReadAlikeWithEveryLineEnd()
{
    QFETCH(QString, fixture);
    QFETCH(int, maxLines);
    const QString path = fixturePath(fixture);
    const QByteArray crlf = readBytes(path);
    QVERIFY(crlf.contains("\r\n"));
    const TextLines asWritten = readTextLines(path, maxLines);
    QVERIFY(asWritten.ok());
    QVERIFY(asWritten.lines.size() >= 3);
    QTemporaryDir dir;
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r")}) {
        // Every line end (CR LF first, then a lone CR or LF) made the other kind.
        QString latin1 = QString::fromLatin1(crlf);
        latin1.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QString::fromLatin1(end));
        const QByteArray other = latin1.toLatin1();
        QVERIFY(other != crlf);
        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        QVERIFY(writeBytes(copy, other));
        const TextLines read = readTextLines(copy, maxLines);
        QVERIFY(read.ok());
        QCOMPARE(read.lines, asWritten.lines);
    }
}

void TestTextFile::lineEndsOfPastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("lf lines") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("crlf stays") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone cr stays") << QStringLiteral("a\rb\r") << QStringLiteral("a\rb\r");
    QTest::newRow("mixed") << QStringLiteral("\na\r\n\nb\r\r\n")
                           << QStringLiteral("\r\na\r\n\r\nb\r\r\n");
    QTest::newRow("lf after lone cr") << QStringLiteral("a\r\n\n") << QStringLiteral("a\r\n\r\n");
}

void TestTextFile::lineEndsOfPastedText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(crlfLineEnds(text), expected);
}

void TestTextFile::lineEndsAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\nb\n");
    QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("lf stays") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    // CR CR LF is a lone CR and a line break: two breaks, not three.
    QTest::newRow("cr before crlf") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("lf cr") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
}

void TestTextFile::lineEndsAsShown()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(lfLineEnds(text), expected);
}

void TestTextFile::textAfterFirstEquals_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no =") << QStringLiteral(" 1, 2") << QStringLiteral(" 1, 2");
    QTest::newRow("label") << QStringLiteral("第3回= 1, 2") << QStringLiteral(" 1, 2");
    QTest::newRow("second = kept") << QStringLiteral("a=b=c") << QStringLiteral("b=c");
    QTest::newRow("= last") << QStringLiteral("Editor=") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTextFile::textAfterFirstEquals()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(afterFirstEquals(line), expected);
}

void TestTextFile::readRefusesWhatIsTooLarge_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("lines");
    const QByteArray mb(1024 * 1024, 'x');
    QTest::newRow("line of 1 MB") << mb + "\r\nb" << -1 << int(OsError::None) << 2;
    QTest::newRow("line over 1 MB") << mb + "x\r\nb" << -1 << int(OsError::LineTooLong) << 0;
    QTest::newRow("last line over 1 MB, no end")
            << "a\n" + mb + "x" << -1 << int(OsError::LineTooLong) << 0;
    QTest::newRow("lf lines of 1 MB") << mb + "\n" + mb + "\n" << -1 << int(OsError::None) << 2;
    QTest::newRow("line ends do not count") << mb + "\r\n\r\n\n" << -1 << int(OsError::None) << 3;
    // Lines after those asked for are never read, however long.
    QTest::newRow("long line after the lines asked")
            << "a\nb\r\n" + mb + mb << 2 << int(OsError::None) << 2;
    QTest::newRow("long line among the lines asked")
            << "a\n" + mb + mb << 2 << int(OsError::LineTooLong) << 0;
}

void TestTextFile::readRefusesWhatIsTooLarge()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxLines);
    QFETCH(int, error);
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QVERIFY(writeBytes(path, bytes));
    const TextLines read = readTextLines(path, maxLines);
    QCOMPARE(int(read.error), error);
    QCOMPARE(read.lines.size(), lines);
}

void TestTextFile::readRefusesAHugeSparseFileAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file of 3 GB of nothing but zero bytes, no line end in it, taking no
    // room on the disk where the file system keeps holes.
    if (!file.resize(qint64(3) * 1024 * 1024 * 1024))
        QSKIP("this file system holds no file of 3 GB");
    file.close();
    for (const int maxLines : {-1, 6, 10}) {
        const TextLines read = readTextLines(path, maxLines);
        QCOMPARE(read.error, OsError::FileTooLarge);
        QVERIFY(read.lines.isEmpty());
    }
    // Just over the limit is too large; at the limit the file is read and its
    // one line refused as too long.
    QVERIFY(file.resize(kMaxTextFileBytes + 1));
    QCOMPARE(readTextLines(path).error, OsError::FileTooLarge);
    QVERIFY(file.resize(kMaxTextFileBytes));
    QCOMPARE(readTextLines(path).error, OsError::LineTooLong);
}

namespace {

const QByteArray kOld = QByteArrayLiteral(" 1, 2, 3, 4, 5, 6\r\n\r\n");

// The names in a folder, hidden ones included: a failed save leaves no
// temporary file behind.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TestTextFile::failureAtAnyWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("failAfter"); // bytes taken before the write fails, -1 never
    QTest::addColumn<int>("writeErrno");
    QTest::addColumn<int>("syncErrno"); // 0: the sync succeeds
    QTest::addColumn<int>("error");
    QTest::newRow("small file, disk full at once")
            << 190 << 0 << ENOSPC << 0 << int(OsError::DiskFull);
    QTest::newRow("small file, disk full midway")
            << 190 << 100 << ENOSPC << 0 << int(OsError::DiskFull);
    QTest::newRow("large file, disk full midway")
            << 100000 << 70000 << ENOSPC << 0 << int(OsError::DiskFull);
    QTest::newRow("file-size limit") << 190 << 50 << EFBIG << 0 << int(OsError::FileSizeLimit);
    QTest::newRow("input/output error") << 190 << 10 << EIO << 0 << int(OsError::WriteFailed);
    QTest::newRow("a write takes nothing") << 190 << 0 << 0 << 0 << int(OsError::DiskFull);
    QTest::newRow("every byte written, the sync fails")
            << 190 << -1 << 0 << ENOSPC << int(OsError::DiskFull);
    QTest::newRow("sync input/output error") << 190 << -1 << 0 << EIO << int(OsError::WriteFailed);
}

void TestTextFile::failureAtAnyWriteKeepsTheOldFile()
{
    QFETCH(int, newSize);
    QFETCH(int, failAfter);
    QFETCH(int, writeErrno);
    QFETCH(int, syncErrno);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QVERIFY(writeBytes(path, kOld));
    qint64 taken = 0;
    int writes = 0;
    FileWriteCalls calls;
    // Writes of at most 4096 bytes each, the way a disk may take them, until
    // the failure point; there a write fails (or takes nothing).
    calls.write = [&](int fd, const char *data, qint64 size) -> qint64 {
        ++writes;
        if (failAfter >= 0 && taken >= failAfter) {
            if (writeErrno == 0)
                return 0;
            errno = writeErrno;
            return -1;
        }
        qint64 n = std::min<qint64>(size, 4096);
        if (failAfter >= 0)
            n = std::min<qint64>(n, failAfter - taken);
        n = ::write(fd, data, size_t(n));
        taken += std::max<qint64>(n, 0);
        return n;
    };
    calls.sync = [&](int) {
        if (syncErrno == 0)
            return 0;
        errno = syncErrno;
        return -1;
    };
    {
        ScopedFileWriteCalls failing(calls);
        QCOMPARE(int(writeFileBytes(path, QByteArray(newSize, 'n'))), error);
    }
    QVERIFY(writes > 0);
    QCOMPARE(readBytes(path), kOld);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("keep.txt")});
    // With the calls given back, the same save goes through.
    QCOMPARE(writeFileBytes(path, QByteArray(newSize, 'n')), OsError::None);
    QCOMPARE(readBytes(path), QByteArray(newSize, 'n'));
}

void TestTextFile::fileSizeLimitKeepsTheOldFile_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("newSize");
    QTest::newRow("small file over a small limit") << 100 << 190;
    QTest::newRow("under the write buffer") << 4096 << 16000;
    QTest::newRow("over the write buffer") << 16384 << 100000;
}

void TestTextFile::fileSizeLimitKeepsTheOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("file-size limits are a Unix feature");
#else
    QFETCH(int, limit);
    QFETCH(int, newSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QVERIFY(writeBytes(path, kOld));
    // A child process under a file-size limit writes as on a full disk; the
    // signal such a write raises is ignored, so the write itself fails.
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--write-child"), path, QString::number(newSize)});
    child.setChildProcessModifier([limit] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &rl);
    });
    child.start();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), int(OsError::FileSizeLimit));
    QCOMPARE(readBytes(path), kOld);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("keep.txt")});
#endif
}

void TestTextFile::fullFileSystemKeepsTheOldFile()
{
    QTemporaryDir dir;
    FullDisk disk(dir.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        QSKIP("no right to mount a file system here");
    const QString path = disk.file(QStringLiteral("keep.txt"));
    QCOMPARE(writeFileBytes(path, kOld), OsError::None);
    QVERIFY(disk.fill());
    for (const int size : {1, 190, 20000}) {
        QCOMPARE(writeFileBytes(path, QByteArray(size, 'n')), OsError::DiskFull);
        QCOMPARE(readBytes(path), kOld);
    }
    QCOMPARE(namesIn(disk.file(QString())),
             (QStringList{QStringLiteral(".filler"), QStringLiteral("keep.txt")}));
    QVERIFY(QFile::remove(disk.file(QStringLiteral(".filler"))));
    QCOMPARE(writeFileBytes(path, QByteArray(190, 'n')), OsError::None);
    QCOMPARE(readBytes(path), QByteArray(190, 'n'));
}

void TestTextFile::saveWritesThroughLinks_data()
{
    QTest::addColumn<QStringList>("links"); // "name>target", made in order
    QTest::addColumn<QString>("saved");     // the name saved onto
    QTest::addColumn<QString>("written");   // the file that receives the bytes
    QTest::newRow("relative link") << QStringList{"link.txt>real.txt"} << "link.txt"
                                   << "real.txt";
    QTest::newRow("link into a sub-folder") << QStringList{"link.txt>sub/real.txt"} << "link.txt"
                                            << "sub/real.txt";
    QTest::newRow("link out of a sub-folder")
            << QStringList{"sub/link.txt>../real.txt"} << "sub/link.txt"
            << "real.txt";
    QTest::newRow("absolute link") << QStringList{"link.txt>/real.txt"} << "link.txt"
                                   << "real.txt";
    QTest::newRow("chain of links") << QStringList{"b.txt>real.txt", "a.txt>b.txt"} << "a.txt"
                                    << "real.txt";
    QTest::newRow("link to a name not yet taken") << QStringList{"link.txt>new.txt"} << "link.txt"
                                                  << "new.txt";
}

void TestTextFile::saveWritesThroughLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, saved);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("real.txt")), kOld));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("sub/real.txt")), kOld));
    for (const QString &link : links) {
        const QStringList parts = link.split(QLatin1Char('>'));
        // An absolute target names the file in the test's own folder.
        const QString target =
                parts[1].startsWith(QLatin1Char('/')) ? dir.path() + parts[1] : parts[1];
        QVERIFY(QFile::link(target, dir.filePath(parts[0])));
    }
    const QString path = dir.filePath(saved);
    QCOMPARE(writeTextFile(path, QStringLiteral("new\r\n")), OsError::None);
    QCOMPARE(readBytes(dir.filePath(written)), QByteArray("new\r\n"));
    for (const QString &link : links) {
        const QFileInfo info(dir.filePath(link.section(QLatin1Char('>'), 0, 0)));
        QVERIFY2(info.isSymLink(), qPrintable(info.filePath()));
    }
    // The other file of the same name is untouched.
    const QString other = written == QLatin1String("real.txt") ? QStringLiteral("sub/real.txt")
                                                               : QStringLiteral("real.txt");
    QCOMPARE(readBytes(dir.filePath(other)), kOld);
}

void TestTextFile::saveRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("folder") << "folder" << int(OsError::IsADirectory);
    QTest::newRow("link to a folder") << "link to a folder" << int(OsError::IsADirectory);
    QTest::newRow("named pipe") << "named pipe" << int(OsError::NotARegularFile);
    QTest::newRow("link to a named pipe")
            << "link to a named pipe" << int(OsError::NotARegularFile);
    QTest::newRow("link to a device") << "link to a device" << int(OsError::NotARegularFile);
    QTest::newRow("device") << "device" << int(OsError::NotARegularFile);
    QTest::newRow("link to itself") << "link to itself" << int(OsError::LinkLoop);
    QTest::newRow("two links round") << "two links round" << int(OsError::LinkLoop);
    QTest::newRow("loop in the folder") << "loop in the folder" << int(OsError::LinkLoop);
}

void TestTextFile::saveRefusesWhatIsNoFile()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes, devices and links are made the Unix way here");
#else
    QFETCH(QString, kind);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QByteArray native = QFile::encodeName(target);
    // Devices and pipes are nodes of the test's own folder, never the
    // machine's: a fault here must not replace /dev/null for everyone.
    const QByteArray node = QFile::encodeName(dir.filePath(QStringLiteral("node")));
    auto makeDevice = [](const QByteArray &at) {
        return ::mknod(at.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0; // as /dev/full
    };
    QString path = target;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (kind == QLatin1String("link to a folder")) {
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
        QVERIFY(QFile::link(QStringLiteral("folder"), target));
    } else if (kind == QLatin1String("named pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    } else if (kind == QLatin1String("link to a named pipe")) {
        QCOMPARE(::mkfifo(node.constData(), 0644), 0);
        QVERIFY(QFile::link(QStringLiteral("node"), target));
    } else if (kind == QLatin1String("device")) {
        if (!makeDevice(native))
            QSKIP("no right to make a device node here");
    } else if (kind == QLatin1String("link to a device")) {
        if (!makeDevice(node))
            QSKIP("no right to make a device node here");
        QVERIFY(QFile::link(QStringLiteral("node"), target));
    } else if (kind == QLatin1String("link to itself")) {
        QVERIFY(QFile::link(QStringLiteral("target"), target));
    } else if (kind == QLatin1String("two links round")) {
        QVERIFY(QFile::link(QStringLiteral("other"), target));
        QVERIFY(QFile::link(QStringLiteral("target"), dir.filePath(QStringLiteral("other"))));
    } else if (kind == QLatin1String("loop in the folder")) {
        QVERIFY(QFile::link(QStringLiteral("target"), target));
        path = dir.filePath(QStringLiteral("target/keep.txt"));
    }
    struct stat before = {};
    struct stat nodeBefore = {};
    QCOMPARE(::lstat(native.constData(), &before), 0);
    ::lstat(node.constData(), &nodeBefore);
    const QStringList names = namesIn(dir.path());
    QCOMPARE(int(writeTextFile(path, QStringLiteral("x\r\n"))), error);
    struct stat after = {};
    struct stat nodeAfter = {};
    QCOMPARE(::lstat(native.constData(), &after), 0);
    ::lstat(node.constData(), &nodeAfter);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(nodeAfter.st_mode, nodeBefore.st_mode);
    QCOMPARE(nodeAfter.st_ino, nodeBefore.st_ino);
    QCOMPARE(namesIn(dir.path()), names);
    QVERIFY(!errorText(OsError(error)).isEmpty());
#endif
}

int main(int argc, char *argv[])
{
    // The child of fileSizeLimitKeepsTheOldFile: one save under the limit its
    // parent set, the outcome as the exit status.
    if (argc == 4 && qstrcmp(argv[1], "--write-child") == 0)
        return int(writeFileBytes(QFile::decodeName(argv[2]),
                                  QByteArray(QByteArray(argv[3]).toInt(), 'n')));
    QCoreApplication app(argc, argv);
    TestTextFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textfile.moc"
