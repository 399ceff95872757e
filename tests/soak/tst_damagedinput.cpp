// Hand-made damaged inputs through every reader of outside text: binary bytes,
// lone carriage returns, lines of 100,000 characters, a file of one line, an
// empty file, a folder, a pipe or a device where the file should be, and files
// that cannot be read. Each gets the program's message or its ordinary
// behaviour; none may crash, hang or lose a file.

#include "base/errortext.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "forminvariants.h"
#include "history/drawhistory.h"
#include "models/form1.h"
#include "settings/environmentfile.h"
#include "sheet/combination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

using namespace kz;

namespace {

// How the damaged file is put where the program looks for it.
enum class Place {
    Bytes,        // a file holding the bytes
    Folder,       // a folder of that name
    NoPermission, // a file the user may not read
    ReadError,    // a file whose reading fails (a link to /proc/self/mem)
    Pipe,         // a named pipe, which no program writes to
    Device,       // a link to /dev/zero, which never ends
};

const QByteArray kLongTail(100000, 'x');

QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
    return bytes;
}

// Puts the damage in place; an empty result, or why this system cannot show it.
QString place(const QString &path, Place how, const QByteArray &bytes)
{
    switch (how) {
    case Place::Bytes:
        return writeBytes(path, bytes) ? QString() : QStringLiteral("cannot write");
    case Place::Folder:
        return QDir().mkpath(path + QStringLiteral("/inside")) ? QString()
                                                               : QStringLiteral("mkdir");
    case Place::NoPermission: {
        if (!writeBytes(path, bytes) || !QFile::setPermissions(path, QFileDevice::Permissions()))
            return QStringLiteral("chmod");
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            return QStringLiteral("the file can still be read (running as root)");
        return QString();
    }
    case Place::ReadError:
        if (!QFileInfo::exists(QStringLiteral("/proc/self/mem")))
            return QStringLiteral("no /proc/self/mem");
        return QFile::link(QStringLiteral("/proc/self/mem"), path) ? QString()
                                                                   : QStringLiteral("link");
    case Place::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? QString()
                                                                        : QStringLiteral("mkfifo");
    case Place::Device:
        if (!QFileInfo::exists(QStringLiteral("/dev/zero")))
            return QStringLiteral("no /dev/zero");
        return QFile::link(QStringLiteral("/dev/zero"), path) ? QString() : QStringLiteral("link");
    }
    return QStringLiteral("unknown");
}

// Registers the rows every reader is tried with: for each, how the file is
// placed, its bytes, and whether the reading fails with which error.
void addDamagedRows(const QByteArray &valid, const QByteArray &longLine)
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error"); // OsError; None when the file is read
    auto row = [](const char *name, Place how, const QByteArray &bytes, OsError error) {
        QTest::newRow(name) << int(how) << bytes << int(error);
    };
    row("valid", Place::Bytes, valid, OsError::None);
    row("binary bytes", Place::Bytes, binaryBytes(), OsError::None);
    QByteArray loneCr = valid;
    loneCr.replace("\r\n", "\r");
    row("lone carriage returns", Place::Bytes, loneCr, OsError::None);
    QByteArray lfOnly = valid;
    lfOnly.replace("\r\n", "\n");
    row("line feeds only", Place::Bytes, lfOnly, OsError::None);
    row("a line of 100,000 characters", Place::Bytes, longLine, OsError::None);
    row("one line", Place::Bytes, valid.left(valid.indexOf('\r')), OsError::None);
    row("empty file", Place::Bytes, QByteArray(), OsError::None);
    row("a folder", Place::Folder, QByteArray(), OsError::IsADirectory);
    row("no permission", Place::NoPermission, valid, OsError::AccessDenied);
    row("read error", Place::ReadError, QByteArray(), OsError::ReadFailed);
    row("a named pipe", Place::Pipe, QByteArray(), OsError::NotARegularFile);
    row("an endless device", Place::Device, QByteArray(), OsError::NotARegularFile);
}

QByteArray validHistory()
{
    return historyBytes({drawText({1, 8, 13, 25, 30, 41}, 22), drawText({3, 11, 17, 25, 38, 43}, 5),
                         drawText({2, 9, 16, 23, 34, 40}, 12)});
}

} // namespace

class TestDamagedInput : public QObject
{
    Q_OBJECT
private slots:
    void historyFile_data();
    void historyFile();
    void environmentFile_data();
    void environmentFile();
    void combinationFile_data();
    void combinationFile();
    void clipboardText_data();
    void clipboardText();
    void semiAutomaticAnswer_data();
    void semiAutomaticAnswer();
    void winLimitAnswer_data();
    void winLimitAnswer();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
};

void TestDamagedInput::historyFile_data()
{
    QByteArray longLine = validHistory();
    longLine.insert(longLine.indexOf("\r\n", longLine.indexOf("\r\n") + 2), kLongTail);
    addDamagedRows(validHistory(), longLine);
}

void TestDamagedInput::historyFile()
{
    FormFixture env;
    QFETCH(int, how);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("Kazumiru.ini")), settingsBytes()));
    const QString path = env.dir.file(QStringLiteral("atarigrp.txt"));
    const QString why = place(path, Place(how), bytes);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    QVERIFY(env.form.Form_Load());
    QVERIFY(env.fake.boxes.isEmpty());
    setSheet(env.form, {QStringLiteral(" 3,11,17,25,38,43"), QStringLiteral(" 1, 8,13,25,30,41")});
    env.form.MSFlexGrid2.setRow(1);
    env.form.MSFlexGrid2.setCol(1);

    // A file with no line is as unreadable as a missing one.
    const bool empty = Place(how) == Place::Bytes && bytes.isEmpty();
    const OsError expected = empty ? OsError::EmptyFile : OsError(error);
    const bool read = env.form.tdataread();
    QCOMPARE(read, expected == OsError::None);
    if (read) {
        QVERIFY(env.fake.boxes.isEmpty());
        QCOMPARE(env.form.maxn(), splitLines(decodeFileText(bytes)).size() - 1);
    } else {
        QCOMPARE(env.fake.boxTexts(),
                 namingFile({withFile(errorText(expected)), historyPlacingMessage(kGame6of43)},
                            env.dir.file(QStringLiteral("atarigrp.txt"))));
        QVERIFY(!env.form.hasTable());
    }

    // The commands that read the history go on or stop, and leave the window whole.
    env.fake.clearRecords();
    env.form.HScroll1_Change(1);
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    if (read && env.form.maxn() > 0)
        QCOMPARE(env.form.Label4.caption, QStringLiteral("第%1回:").arg(env.form.maxn()) +
                                                  env.form.tdata.drawText(env.form.maxn()));
    else
        QCOMPARE(env.form.Label4.caption, QString());
    env.form.MnuYdatachk_Click();
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    if (!read)
        QVERIFY(!env.form.MSFlexGrid1.visible());
    // Where draw 1 came through whole, row B (its six numbers) wins the first prize in it.
    const QStringList lines = splitLines(decodeFileText(bytes));
    if (read && lines.size() > 1 &&
        drawTextOf(lines[1]).startsWith(QStringLiteral(" 1, 8,13,25,30,41"))) {
        QVERIFY(env.form.MSFlexGrid1.visible());
        QCOMPARE(env.form.MSFlexGrid1.textMatrix(2, 1), QStringLiteral("1=1"));
    }

    // The program never writes the history: whatever stood there still does.
    if (Place(how) == Place::Bytes)
        QCOMPARE(readBytes(path), bytes);
    else
        QVERIFY(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestDamagedInput::environmentFile_data()
{
    const QByteArray valid("[ Kazumiru ]\r\nYour editor=/usr/bin/ed\r\nYour data dirctory=/d\r\n"
                           "Your calcsoft=c\r\nYour browser=b\r\n");
    QByteArray longLine = valid;
    longLine.insert(longLine.indexOf("\r\nYour data"), kLongTail);
    addDamagedRows(valid, longLine);
}

void TestDamagedInput::environmentFile()
{
    FormFixture env;
    QFETCH(int, how);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const QString path = env.dir.file(QStringLiteral("Kazumiru.ini"));
    const QString why = place(path, Place(how), bytes);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    QVERIFY(env.form.Form_Load());
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    const QStringList values{env.form.editdir, env.form.datadir, env.form.calcdir,
                             env.form.browsdir};
    if (OsError(error) == OsError::None) {
        QVERIFY(env.fake.boxes.isEmpty());
        const Settings s = parseEnvironmentLines(splitLines(decodeFileText(bytes), 6));
        QCOMPARE(values, (QStringList{s.editor, s.dataDir, s.calcSoft, s.browser}));
        QCOMPARE(readBytes(path), bytes);
    } else {
        // The user is told, start-up goes on with empty settings, and the file
        // that could not be read is not written over: it may hold the settings.
        // The box names the file; only a missing one, made anew, is not named.
        const QString told = OsError(error) == OsError::FileNotFound
                                     ? errorText(OsError(error))
                                     : fileErrorText(OsError(error), path);
        QCOMPARE(env.fake.boxTexts(), QStringList{told});
        QCOMPARE(values, QStringList(4, QString()));
        QVERIFY(!QFileInfo(path).isFile() || QFileInfo(path).isSymLink() ||
                Place(how) == Place::NoPermission);
        if (Place(how) == Place::Folder)
            QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (Place(how) == Place::NoPermission)
        QCOMPARE(readBytes(path), bytes);
}

void TestDamagedInput::combinationFile_data()
{
    const QByteArray valid(" 3,11,17,25,38,43\r\n\r\n10,20,30,40,41,42\r\n 1, 2, 3, 4, 5, 6\r\n");
    QByteArray longLine = valid;
    longLine.insert(longLine.indexOf("\r\n"), kLongTail);
    addDamagedRows(valid, longLine);
}

void TestDamagedInput::combinationFile()
{
    FormFixture env;
    QFETCH(int, how);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("Kazumiru.ini")), settingsBytes()));
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("atarigrp.txt")), validHistory()));
    const QString path = env.dir.file(QStringLiteral("rows.txt"));
    const QString why = place(path, Place(how), bytes);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    QVERIFY(env.form.Form_Load());
    setSheet(env.form, {QStringLiteral("kept until the file is read")});
    env.fake.boxAnswers << AnswerOk; // erase the sheet
    env.fake.openAnswers << path;
    env.form.MnuDopen_Click();
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    QCOMPARE(env.fake.boxes.first().text, QStringLiteral("ﾃﾞｰﾀを消去しますか？"));
    const QStringList others = env.fake.boxTexts().mid(1);
    if (OsError(error) == OsError::None) {
        // Read as it stands: the first ten lines, unchanged and untested.
        QVERIFY(others.isEmpty());
        QStringList expected = splitLines(decodeFileText(bytes), 10);
        while (expected.size() < 10)
            expected << QString();
        QCOMPARE(sheetRows(env.form), expected);
    } else {
        // The user is told, and the sheet stays empty as the erase left it.
        QCOMPARE(others, namingFile({withFile(errorText(OsError(error)))}, path));
        QCOMPARE(env.fake.boxes.last().style, int(MsgExclamation));
        QCOMPARE(sheetRows(env.form), QStringList(10, QString()));
    }

    // The check names the first faulty row, or runs over whatever was read.
    env.fake.clearRecords();
    env.form.MnuYdatachk_Click();
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    const QStringList rows = sheetRows(env.form);
    int faulty = 0;
    for (int k = 1; k <= 10 && faulty == 0; ++k) {
        if (!rows[k - 1].isEmpty() && !isCombinationText(rows[k - 1], kGame6of43))
            faulty = k;
    }
    const bool hasData =
            std::any_of(rows.begin(), rows.end(), [](const QString &t) { return !t.isEmpty(); });
    if (faulty > 0) {
        QCOMPARE(env.fake.boxTexts(),
                 QStringList{QStringLiteral(" データ %1 に、入力ミスがあります。")
                                     .arg(QChar(u'A' + faulty - 1))});
        QVERIFY(!env.form.MSFlexGrid1.visible());
    } else {
        QVERIFY(env.fake.boxes.isEmpty());
        QCOMPARE(env.form.MSFlexGrid1.visible(), hasData);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestDamagedInput::clipboardText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // the sheet afterwards, from row A on; null: any
    QString binary;
    for (int b = 0; b < 256; ++b)
        binary += QChar(char16_t(b));
    QTest::newRow("binary") << binary << QStringList();
    QTest::newRow("lone carriage returns")
            << QStringLiteral("\r 1, 2, 3, 4, 5, 6\r 7, 8, 9,10,11,12")
            << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6"),
                           QStringLiteral(" 7, 8, 9,10,11,12")};
    QTest::newRow("a line of 100,000 characters")
            << QStringLiteral(" 1, 2, 3, 4, 5, 6") + QString::fromLatin1(kLongTail)
            << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6") + QString::fromLatin1(kLongTail)};
    QTest::newRow("100,000 line ends")
            << QStringLiteral("\r\n").repeated(100000) << QStringList(10, QString());
    QTest::newRow("one line without a comma")
            << QStringLiteral("heading") << QStringList(10, QString());
    QTest::newRow("empty") << QString() << QStringList(10, QString());
}

void TestDamagedInput::clipboardText()
{
    FormFixture env;
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("Kazumiru.ini")), settingsBytes()));
    QVERIFY(env.form.Form_Load());
    env.form.MSFlexGrid2.setRow(1);
    env.form.MSFlexGrid2.setCol(1);
    env.fake.clipboard = text;
    env.form.mnupaste1_Click();
    QVERIFY2(formInvariantFault(env.form, env.fake).isEmpty(),
             qPrintable(formInvariantFault(env.form, env.fake)));
    QVERIFY(env.fake.boxes.isEmpty());
    if (!rows.isEmpty()) {
        while (rows.size() < 10)
            rows << QString();
        QCOMPARE(sheetRows(env.form), rows);
    }
    // The memo takes the text whole, in front of what it held, a line feed
    // alone made a CR LF.
    env.form.mnupaste2_Click();
    QString pasted = text;
    pasted.replace(QRegularExpression(QStringLiteral("(?<!\r)\n")), QStringLiteral("\r\n"));
    QCOMPARE(env.form.Text1.text, pasted + QStringLiteral("\r\n簡易メモ\r\n"));
}

QString binaryText()
{
    QString text;
    for (int b = 0; b < 256; ++b)
        text += QChar(char16_t(b));
    return text;
}

// A started window over a well-formed history of 60 draws, in its own folder.
struct Started : FormFixture
{
    Started()
        : FormFixture(BeforeStart{})
    {
        QStringList draws;
        for (int k = 0; k < 60; ++k)
            draws << drawText(
                    {1 + k % 7, 9 + k % 5, 15 + k % 9, 25 + k % 3, 30 + k % 6, 37 + k % 7},
                    8 + k % 6 * 4);
        writeBytes(dir.file(QStringLiteral("Kazumiru.ini")), settingsBytes());
        writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws));
        form.fixedSeed = 7;
        ok = form.Form_Load();
    }
    bool ok = false;
};

void TestDamagedInput::semiAutomaticAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("fixed"); // the numbers every row holds; empty: nothing is made
    QTest::newRow("binary") << binaryText() << QString();
    // The separator is not examined, and without a comma only the first field counts.
    QTest::newRow("lone carriage return") << QStringLiteral(" 7\r17") << QStringLiteral(" 7");
    QTest::newRow("a line of 100,000 characters")
            << QStringLiteral(" 7,17,") + QString(99994, QLatin1Char('1')) << QString();
    QTest::newRow("one line") << QStringLiteral(" 7,17") << QStringLiteral(" 7,17");
    QTest::newRow("empty") << QString() << QString();
}

void TestDamagedInput::semiAutomaticAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, fixed);
    Started s;
    QVERIFY(s.ok);
    s.fake.inputAnswers << answer;
    s.form.MnuSemiatmk_Click();
    QVERIFY2(formInvariantFault(s.form, s.fake).isEmpty(),
             qPrintable(formInvariantFault(s.form, s.fake)));
    QVERIFY(s.fake.boxes.isEmpty());
    const QStringList rows = sheetRows(s.form);
    if (fixed.isEmpty()) {
        // Nothing or too much typed: the command ends without a word.
        QVERIFY(!s.form.Label2.visible);
        QCOMPARE(rows, QStringList(10, QString()));
        return;
    }
    QCOMPARE(s.form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
    for (const QString &row : rows) {
        QVERIFY2(isCombinationText(row, kGame6of43), qPrintable(row));
        for (const QString &n : fixed.split(QLatin1Char(',')))
            QVERIFY2(row.contains(n), qPrintable(row));
    }
}

void TestDamagedInput::winLimitAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("lowest"); // the win limits the rows must meet; -1: nothing is made
    QTest::addColumn<int>("highest");
    // Before the comma nothing that reads as a number; after it "-./0..." reads 0.
    QTest::newRow("binary") << binaryText() << 0 << 0;
    QTest::newRow("lone carriage return") << QStringLiteral("0\r,7") << 0 << 6;
    // With 60 draws the prompt shows 5, and y is held at one more.
    QTest::newRow("a line of 100,000 characters")
            << QStringLiteral("0,") + QString(99998, QLatin1Char('7')) << 0 << 6;
    QTest::newRow("one line") << QStringLiteral("1,3") << 1 << 3;
    QTest::newRow("empty") << QString() << -1 << -1;
}

void TestDamagedInput::winLimitAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    for (const bool weak : {false, true}) {
        Started s;
        QVERIFY(s.ok);
        s.fake.inputAnswers << answer;
        if (weak)
            s.form.mkjrnd2_Click();
        else
            s.form.mkrnd2_Click();
        QVERIFY2(formInvariantFault(s.form, s.fake).isEmpty(),
                 qPrintable(formInvariantFault(s.form, s.fake)));
        const QStringList rows = sheetRows(s.form);
        if (lowest < 0) {
            QVERIFY(s.fake.boxes.isEmpty());
            QVERIFY(!s.form.Label2.visible);
            QCOMPARE(rows, QStringList(10, QString()));
            continue;
        }
        if (rows == QStringList(10, QString())) {
            // Limits no combination meets here: one message says so.
            QCOMPARE(s.fake.boxes.size(), 1);
            continue;
        }
        QVERIFY(s.fake.boxes.isEmpty());
        const DrawHistory &history = s.form.tdata;
        for (const QString &row : rows) {
            QVERIFY2(isCombinationText(row, kGame6of43), qPrintable(row));
            int wins = 0;
            for (int j = 1; j <= history.maxn(); ++j)
                wins += numbersInCommon(history, j, row,
                                        occurrenceMask(row, kGame6of43.highestNumber)) >= 3
                                ? 1
                                : 0;
            QVERIFY2(wins >= lowest && wins <= highest,
                     qPrintable(QStringLiteral("%1 wins %2 times").arg(row).arg(wins)));
        }
    }
}

void TestDamagedInput::writtenTextReadsBack_data()
{
    QTest::addColumn<QString>("text");
    // Shift-JIS half-width kana whose bytes also form valid UTF-8.
    QTest::newRow("ﾃｱ") << QStringLiteral("ﾃｱ");
    QTest::newRow("ﾟ｢ repeated") << QStringLiteral("ﾟ｢+ﾟ｢+ﾟ｢+");
    QTest::newRow("kana with digits") << QStringLiteral(" 1, 2,ﾃｱ,ｶｷ, 5, 6");
    QTest::newRow("kana and kanji") << QStringLiteral("ﾃｱ 当選番号");
    QTest::newRow("not in Shift-JIS") << QStringLiteral("ñ €");
    QTest::newRow("leading byte-order mark") << QStringLiteral("\uFEFFtext");
    QTest::newRow("ascii") << QStringLiteral(" 3,11,17,25,38,43");
}

void TestDamagedInput::writtenTextReadsBack()
{
    QFETCH(QString, text);
    WorkDir dir;
    const QString path = dir.file(QStringLiteral("rows.txt"));
    QCOMPARE(writeTextFile(path, text + QStringLiteral("\r\n")), OsError::None);
    const TextLines read = readTextLines(path);
    QVERIFY(read.ok());
    QCOMPARE(read.lines, QStringList{text});
    QCOMPARE(decodeFileText(encodeFileText(text)), text);
}

QTEST_GUILESS_MAIN(TestDamagedInput)
#include "tst_damagedinput.moc"
