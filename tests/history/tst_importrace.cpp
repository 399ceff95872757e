// Imports that race each other and an editor's saves, each in a process of its
// own, on a history of 100,000 draws: nothing reported as done may be lost.
#include "base/textfile.h"
#include "history/importrun.h"
#include "testutil.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <array>
#include <cstdio>

using namespace kz;

namespace {

constexpr int kDraws = 100000;

// Six different numbers and a bonus, different from draw to draw.
std::array<int, 7> numbersOf(int draw)
{
    std::array<int, 7> n{};
    quint32 x = quint32(draw) * 2654435761u + 12345u;
    for (int k = 0; k < 7;) {
        x = x * 1103515245u + 12345u;
        const int v = int((x >> 16) % 43) + 1;
        bool seen = false;
        for (int j = 0; j < k; ++j)
            seen = seen || n[size_t(j)] == v;
        if (!seen)
            n[size_t(k++)] = v;
    }
    std::sort(n.begin(), n.begin() + 6);
    return n;
}

QString drawLine(int draw)
{
    const std::array<int, 7> n = numbersOf(draw);
    return QStringLiteral("第%1回=").arg(draw) +
           drawText({n[0], n[1], n[2], n[3], n[4], n[5]}, n[6]);
}

QByteArray csvOf(int first, int last)
{
    QByteArray csv = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\r\n";
    for (int d = first; d <= last; ++d) {
        csv += QByteArray::number(d);
        for (const int v : numbersOf(d))
            csv += ',' + QByteArray::number(v);
        csv += "\r\n";
    }
    return csv;
}

// How a child ended: 0 done, 3 nothing new, 1 refused.
enum ChildExit { Done = 0, Refused = 1, NothingNew = 3 };

int runImport(const QString &history, const QString &csv)
{
    const PreparedImport prepared = prepareImport(history, csv, kGame6of43);
    if (!prepared.ok()) {
        fprintf(stderr, "%s\n", qPrintable(prepared.refusal));
        return Refused;
    }
    if (!prepared.plan.addsDraws())
        return NothingNew;
    if (const QString problem = commitImport(prepared); !problem.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(problem));
        return Refused;
    }
    return Done;
}

// An editor's save: after a pause, the file read, its heading changed, and
// the text saved to a file of its own that is renamed over the history. The
// number of lines read goes to the standard output.
int runEditor(const QString &history, const QByteArray &marker, int pauseMs)
{
    QThread::msleep(ulong(pauseMs));
    const QByteArray read = readBytes(history);
    const qsizetype headingEnd = read.indexOf("\r\n");
    if (headingEnd < 0)
        return 2;
    const QByteArray saved = "[ " + marker + " ]" + read.mid(headingEnd);
    const QString temporary = history + QStringLiteral(".edit-") + QString::fromLatin1(marker);
    // Renamed the way editors do, over the old file.
    if (!writeBytes(temporary, saved) || std::rename(QFile::encodeName(temporary).constData(),
                                                     QFile::encodeName(history).constData()) != 0)
        return 2;
    printf("%lld\n", qlonglong(read.count('\n')));
    return 0;
}

struct Child
{
    QProcess process;
    void start(const QStringList &arguments)
    {
        process.setProgram(QCoreApplication::applicationFilePath());
        process.setArguments(arguments);
        process.start();
    }
    int finish()
    {
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }
};

} // namespace

class TestImportRace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void concurrentImportsLoseNothing();
    void editorSavesDuringImportsAreKept();

private:
    QTemporaryDir m_dir;
    QByteArray m_history;
    QString m_csvOne;
    QString m_csvTwo;
    QString fresh(int run) const;
};

void TestImportRace::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QStringList texts;
    for (int d = 1; d <= kDraws; ++d)
        texts << drawLine(d).section(QLatin1Char('='), 1);
    m_history = historyBytes(texts);
    QVERIFY(m_history.size() > 2000000);
    m_csvOne = m_dir.filePath(QStringLiteral("one.csv"));
    m_csvTwo = m_dir.filePath(QStringLiteral("two.csv"));
    QVERIFY(writeBytes(m_csvOne, csvOf(kDraws + 1, kDraws + 1)));
    QVERIFY(writeBytes(m_csvTwo, csvOf(kDraws + 1, kDraws + 2)));
}

QString TestImportRace::fresh(int run) const
{
    const QString folder = m_dir.filePath(QStringLiteral("run%1").arg(run));
    QDir().mkpath(folder);
    const QString history = folder + QStringLiteral("/atarigrp.txt");
    return writeBytes(history, m_history) ? history : QString();
}

void TestImportRace::concurrentImportsLoseNothing()
{
    for (int run = 0; run < 12; ++run) {
        const QString history = fresh(run);
        QVERIFY(!history.isEmpty());
        Child a;
        Child b;
        a.start({QStringLiteral("--import"), history, m_csvOne});
        b.start({QStringLiteral("--import"), history, m_csvTwo});
        const int endA = a.finish();
        const int endB = b.finish();
        QVERIFY2(endA == Done || endA == NothingNew || endA == Refused,
                 qPrintable(a.process.readAllStandardError()));
        QVERIFY2(endB == Done || endB == NothingNew || endB == Refused,
                 qPrintable(b.process.readAllStandardError()));
        QVERIFY2(endA == Done || endB == Done, "neither import wrote");
        const FileBytes after = readFileBytes(history, kMaxTextFileBytes);
        QVERIFY(after.ok());
        const QString text = decodeFileText(after.bytes);
        // Every byte of before stays, then the draws added, each once.
        QVERIFY(after.bytes.startsWith(m_history));
        const QStringList added = splitLines(text.mid(decodeFileText(m_history).size()));
        QStringList expected{drawLine(kDraws + 1)};
        if (endB == Done)
            expected << drawLine(kDraws + 2);
        QCOMPARE(added, expected);
        QVERIFY(!QFileInfo::exists(importLockPath(history)));
    }
}

void TestImportRace::editorSavesDuringImportsAreKept()
{
    // The editor's pauses are spread over the time an import takes here.
    QElapsedTimer timer;
    timer.start();
    {
        Child probe;
        const QString history = fresh(100);
        probe.start({QStringLiteral("--import"), history, m_csvOne});
        QCOMPARE(probe.finish(), int(Done));
    }
    const int span = int(std::max<qint64>(timer.elapsed(), 20));
    const QString added = drawLine(kDraws + 1);
    for (int run = 0; run < 20; ++run) {
        const QString history = fresh(200 + run);
        QVERIFY(!history.isEmpty());
        const QByteArray marker = "edit " + QByteArray::number(run);
        Child import;
        Child editor;
        import.start({QStringLiteral("--import"), history, m_csvOne});
        editor.start({QStringLiteral("--edit"), history, QString::fromLatin1(marker),
                      QString::number(span * run / 20)});
        const int importEnd = import.finish();
        QCOMPARE(editor.finish(), 0);
        const int editorRead = editor.process.readAllStandardOutput().trimmed().toInt();
        QVERIFY2(importEnd == Done || importEnd == Refused,
                 qPrintable(import.process.readAllStandardError()));
        const QString text = decodeFileText(readBytes(history));
        const QStringList lines = splitLines(text);
        // The edit is never lost: the import either read it or refused.
        QCOMPARE(lines.value(0),
                 QStringLiteral("[ ") + QString::fromLatin1(marker) + QStringLiteral(" ]"));
        QCOMPARE(lines.value(kDraws), drawLine(kDraws));
        // The draw reported added is there, unless the editor read the file
        // before the import wrote it and saved after: the editor's own doing.
        if (importEnd == Done && lines.size() != kDraws + 2)
            QVERIFY2(editorRead == kDraws + 1, "an import reported done, and its draw is gone");
        if (lines.size() == kDraws + 2)
            QCOMPARE(lines.last(), added);
        QVERIFY(!QFileInfo::exists(importLockPath(history)));
    }
}

int main(int argc, char *argv[])
{
    // The children: one import, or one editor's save.
    if (argc == 4 && qstrcmp(argv[1], "--import") == 0) {
        QCoreApplication app(argc, argv);
        return runImport(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--edit") == 0)
        return runEditor(QFile::decodeName(argv[2]), argv[3], QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    TestImportRace test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_importrace.moc"
