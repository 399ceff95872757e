#include "base/textfile.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <QtTest>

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
    void failedWriteKeepsTheOldFile();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("no end on last") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone cr") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone lf joins") << QStringLiteral("a\nb\r\nc") << QStringList{"a\nb", "c"};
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
}

void TestTextFile::readReportsMissingFileAndFolder()
{
    QTemporaryDir dir;
    QCOMPARE(readTextLines(dir.filePath(QStringLiteral("nothing.txt"))).error,
             OsError::FileNotFound);
    QCOMPARE(readTextLines(dir.path()).error, OsError::IsADirectory);
    QVERIFY(!errorText(OsError::FileNotFound).isEmpty());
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

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
