#include "fuzzsupport.h"

#include "base/numbertext.h"
#include "base/textfile.h"
#include "forminvariants.h"
#include "settings/environmentfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace kz::fuzz {

uint8_t Input::byte()
{
    if (m_size == 0)
        return 0;
    const uint8_t b = *m_data;
    ++m_data;
    --m_size;
    return b;
}

QByteArray Input::rest()
{
    QByteArray bytes(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
    m_data += m_size;
    m_size = 0;
    return bytes;
}

QString Input::restAsText()
{
    const int mode = below(4);
    const QByteArray bytes = rest();
    switch (mode) {
    case 0:
        return decodeFileText(bytes);
    case 1:
        return QString::fromUtf8(bytes);
    case 2:
        return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    default:
        return QString::fromLatin1(bytes);
    }
}

QByteArray inflate(const QByteArray &bytes, int kb)
{
    if (bytes.isEmpty() || kb <= 0)
        return bytes;
    const qsizetype target = qsizetype(kb) * 1024;
    QByteArray out;
    out.reserve(target + bytes.size());
    while (out.size() < target)
        out += bytes;
    return out;
}

namespace {

const QString &scratch()
{
    static const QString path = [] {
        // In memory where there is such a folder: writing a file whole ends
        // with a flush to the disk, which would otherwise set the pace of the run.
        const QDir base(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                ? QStringLiteral("/dev/shm")
                                : QDir::tempPath());
        // libFuzzer leaves without running destructors, so the folder is named
        // after the process and the folders of ended processes are removed here.
        const QString prefix = QStringLiteral("kazumiru-fuzz-pid");
        for (const QString &name : base.entryList({prefix + QLatin1Char('*')}, QDir::Dirs)) {
            bool number = false;
            const qint64 pid = name.mid(prefix.size()).toLongLong(&number);
            if (number && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
                QDir(base.filePath(name)).removeRecursively();
        }
        const QString own =
                base.filePath(prefix + QString::number(QCoreApplication::applicationPid()));
        QDir(own).removeRecursively();
        if (!QDir().mkpath(own))
            fail("cannot make the scratch folder", own);
        std::atexit([] { QDir(scratch()).removeRecursively(); });
        return own;
    }();
    return path;
}

} // namespace

QString workspace()
{
    return scratch();
}

QString workspaceFile(const QString &name)
{
    return QDir(workspace()).filePath(name);
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
}

void removePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

QByteArray wellFormedHistory(int draws, quint64 seed)
{
    std::mt19937_64 engine(seed);
    QString text = QStringLiteral("[ 当選番号 ]\r\n");
    for (int k = 1; k <= draws; ++k) {
        int numbers[7];
        for (int i = 0; i < 7; ++i) {
            bool again = true;
            while (again) {
                numbers[i] = int(engine() % 43) + 1;
                again = false;
                for (int j = 0; j < i; ++j)
                    again = again || numbers[j] == numbers[i];
            }
        }
        std::sort(numbers, numbers + 6);
        text += QStringLiteral("第%1回=").arg(k);
        for (int i = 0; i < 7; ++i)
            text += numberText(numbers[i]) + (i < 6 ? QStringLiteral(",") : QStringLiteral("\r\n"));
    }
    return encodeFileText(text);
}

Session::Session(int draws)
    : m_previousDir(QDir::currentPath())
{
    if (draws >= 0) {
        // Written once per size: the generators and the check read it many times.
        static int written = -1;
        const QString history = workspaceFile(QStringLiteral("atarigrp.txt"));
        if (written != draws || !QFileInfo(history).isFile()) {
            removePath(history);
            putFile(history, wellFormedHistory(draws, 20240601));
            written = draws;
        }
    }
    const QString ini = workspaceFile(environmentFileName());
    if (!QFileInfo(ini).isFile()) {
        removePath(ini);
        if (writeEnvironmentFile(ini, Settings{}) != OsError::None)
            fail("cannot write the environment file of the workspace");
    }
    QDir::setCurrent(workspace());
    m_form = std::make_unique<Form1>(platform);
    m_form->fixedSeed = 1;
    // Where damaged lines put the exact tables out of reach, the random search
    // ends at its bound of work; a fuzz run meets many and keeps them short.
    m_form->searchLimits.comparisons = 20'000'000;
    if (!m_form->Form_Load())
        fail("start-up failed in the workspace");
    if (!platform.boxes.isEmpty())
        fail("start-up showed a box", platform.boxes.first().text);
}

Session::~Session()
{
    m_form.reset();
    QDir::setCurrent(m_previousDir);
}

QStringList sheetRowsOf(const Form1 &form)
{
    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    return rows;
}

QString shown(const QString &text)
{
    QString out;
    const qsizetype n = std::min<qsizetype>(text.size(), 200);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0x7F)
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    if (n < text.size())
        out += QStringLiteral("...(%1 characters)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString shown(const QStringList &lines)
{
    QStringList parts;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 12); ++i)
        parts << shown(lines[i]);
    if (lines.size() > 12)
        parts << QStringLiteral("...(%1 lines)").arg(lines.size());
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "    %s\n", detail.toLocal8Bit().constData());
    std::fflush(stderr);
    QDir::setCurrent(QDir::rootPath());
    QDir(workspace()).removeRecursively();
    std::abort();
}

void requireInvariants(Session &session, const char *after)
{
    requireInvariants(session.form(), session.platform, after);
}

void requireInvariants(const Form1 &form, const FakePlatform &platform, const char *after)
{
    const QString fault = formInvariantFault(form, platform);
    if (!fault.isEmpty())
        fail(after, fault);
}

} // namespace kz::fuzz
