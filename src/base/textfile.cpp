#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kz {

QString lfLineEnds(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString afterFirstEquals(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

namespace {

const char *const kShiftJis = "windows-31j";

bool hasNonAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

QString decodeFileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The mark is taken off here; a second one belongs to the text.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(QByteArrayView(bytes).sliced(3));
    }
    if (!hasNonAscii(bytes))
        return QString::fromLatin1(bytes);
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    QStringDecoder sjis(kShiftJis);
    if (sjis.isValid())
        return sjis.decode(bytes);
    return QString::fromLatin1(bytes);
}

QByteArray encodeFileText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toLatin1();
    // Every choice is checked against the reader's own detection: Shift-JIS
    // half-width kana can form valid UTF-8 ("ﾃｱ" is C3 B1, "ñ" in UTF-8), and
    // such a file would come back as other characters.
    QStringEncoder sjis(kShiftJis);
    if (sjis.isValid()) {
        QByteArray bytes = sjis.encode(text);
        if (!sjis.hasError() && decodeFileText(bytes) == text)
            return bytes;
    }
    QByteArray utf8 = text.toUtf8();
    if (decodeFileText(utf8) == text)
        return utf8;
    // A text that begins with a byte-order mark of its own keeps it only
    // behind a second one.
    return QByteArray("\xEF\xBB\xBF") + utf8;
}

QStringList splitLines(const QString &text, qsizetype maxLines)
{
    QStringList lines;
    const qsizetype n = text.size();
    // The next CR and the next LF, each searched for again only once passed.
    auto next = [&text, n](QChar c, qsizetype from) {
        const qsizetype at = text.indexOf(c, from);
        return at < 0 ? n : at;
    };
    qsizetype nextCr = next(QLatin1Char('\r'), 0);
    qsizetype nextLf = next(QLatin1Char('\n'), 0);
    qsizetype start = 0;
    while (start < n && (maxLines < 0 || lines.size() < maxLines)) {
        if (nextCr < start)
            nextCr = next(QLatin1Char('\r'), start);
        if (nextLf < start)
            nextLf = next(QLatin1Char('\n'), start);
        const qsizetype end = std::min(nextCr, nextLf);
        lines.append(text.mid(start, end - start));
        if (end == n)
            break;
        start = end + 1;
        // CR LF is one line end.
        if (end == nextCr && nextLf == start)
            ++start;
    }
    return lines;
}

QString crlfLineEnds(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.count(QLatin1Char('\n')));
    QChar previous;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            out += QLatin1Char('\r');
        out += c;
        previous = c;
    }
    return out;
}

namespace {

// Reads the bytes of the first maxLines lines (all with maxLines < 0), refusing
// a line or a file over the limits before it is held whole. A CR or LF byte
// never occurs inside a Shift-JIS or UTF-8 character, so lines can be told
// apart before decoding.
OsError readLineBytes(QFile &file, qsizetype maxLines, QByteArray &bytes)
{
    constexpr qint64 chunk = 64 * 1024;
    // Room for the whole file and the read that finds its end, so that the
    // bytes are never copied on the way.
    if (maxLines < 0)
        bytes.reserve(qsizetype(std::min(file.size(), kMaxTextFileBytes) + chunk));
    qsizetype ends = 0;
    qint64 lineBytes = 0;
    // Read until a read gives nothing: files that report no size (and some
    // that fail on reading) look at their end before the first read.
    while (maxLines < 0 || ends < maxLines) {
        const qsizetype from = bytes.size();
        // One byte over the limit tells a file that is too large.
        const qint64 want = std::min(chunk, kMaxTextFileBytes + 1 - from);
        bytes.resize(from + qsizetype(want));
        const qint64 got = file.read(bytes.data() + from, want);
        bytes.resize(from + qsizetype(std::max<qint64>(got, 0)));
        if (got < 0)
            return OsError::ReadFailed;
        if (got == 0)
            break;
        if (bytes.size() > kMaxTextFileBytes)
            return OsError::FileTooLarge;
        // From line end to line end, each found by a search of its own. The
        // bytes read before stay in place, so the byte before a LF is at hand.
        const char *base = bytes.constData();
        const qsizetype n = bytes.size();
        auto next = [base, n](char c, qsizetype from) {
            const void *at = std::memchr(base + from, c, size_t(n - from));
            return at ? qsizetype(static_cast<const char *>(at) - base) : n;
        };
        qsizetype i = from;
        qsizetype nextCr = next('\r', i);
        qsizetype nextLf = next('\n', i);
        while (true) {
            const qsizetype end = std::min(nextCr, nextLf);
            lineBytes += end - i;
            if (lineBytes > kMaxLineBytes)
                return OsError::LineTooLong;
            if (end == n)
                break;
            lineBytes = 0;
            const bool cr = end == nextCr;
            // A LF right after a CR belongs to the line end the CR began.
            if ((cr || end == 0 || base[end - 1] != '\r') && ++ends == maxLines)
                break;
            i = end + 1;
            if (cr)
                nextCr = next('\r', i);
            else
                nextLf = next('\n', i);
        }
    }
    return file.error() == QFileDevice::NoError ? OsError::None : OsError::ReadFailed;
}

} // namespace

OsError openForReading(QFile &file, qint64 limit)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (info.isDir())
        return OsError::IsADirectory;
    // A pipe, a device or a socket in the file's place: opening it can wait
    // for a writer for ever, and reading it may never end.
    if (info.exists() && !info.isFile())
        return OsError::ReadFailed;
    // Refused before anything is read, however large the file says it is.
    if (info.size() > limit)
        return OsError::FileTooLarge;
    if (!file.open(QIODevice::ReadOnly)) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::ReadFailed : error;
    }
    return OsError::None;
}

TextLines readTextLines(const QString &path, qsizetype maxLines)
{
    TextLines result;
    QFile file(path);
    result.error = openForReading(file, kMaxTextFileBytes);
    if (!result.ok())
        return result;
    try {
        QString text;
        {
            QByteArray bytes;
            result.error = readLineBytes(file, maxLines, bytes);
            if (!result.ok())
                return result;
            text = decodeFileText(bytes);
        }
        result.lines = splitLines(text, maxLines);
    } catch (const std::bad_alloc &) {
        // A file within the limits can still be more than this machine holds.
        result.lines.clear();
        result.error = OsError::OutOfMemory;
    }
    return result;
}

namespace {

#ifdef Q_OS_WIN
std::filesystem::path toFsPath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}
QString fromFsPath(const std::filesystem::path &path)
{
    return QString::fromStdWString(path.wstring());
}
#else
std::filesystem::path toFsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
QString fromFsPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}
#endif

OsError errorOfErrno(int code)
{
    switch (code) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return OsError::DiskFull;
    case EACCES:
    case EPERM:
#ifdef EROFS
    case EROFS:
#endif
        return OsError::AccessDenied;
    default:
        return OsError::WriteFailed;
    }
}

FileWriteCalls systemWriteCalls()
{
    FileWriteCalls calls;
#ifdef Q_OS_WIN
    calls.write = [](int fd, const char *data, qint64 size) -> qint64 {
        return ::_write(fd, data, unsigned(std::min<qint64>(size, 1 << 30)));
    };
    calls.sync = [](int fd) { return ::_commit(fd); };
#else
    calls.write = [](int fd, const char *data, qint64 size) -> qint64 {
        return ::write(fd, data, size_t(size));
    };
    calls.sync = [](int fd) { return ::fsync(fd); };
#endif
    return calls;
}

FileWriteCalls &writeCalls()
{
    static FileWriteCalls calls = systemWriteCalls();
    return calls;
}

// Puts every byte into the open temporary file and onto the disk. The bytes
// go straight to the descriptor: a write kept in a buffer would show its
// failure only when the file is closed, and would be renamed into place.
OsError putBytes(QSaveFile &file, const QByteArray &bytes)
{
    const int fd = file.handle();
    if (fd < 0) {
        // A file without a descriptor of its own: Qt's writes, each checked,
        // the last flush included.
        if (file.write(bytes) != bytes.size() || !file.flush())
            return OsError::WriteFailed;
        return OsError::None;
    }
    const FileWriteCalls &calls = writeCalls();
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = calls.write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errorOfErrno(errno);
        // Nothing written and no cause given: the disk takes no more.
        if (n == 0)
            return OsError::DiskFull;
        done += n;
    }
    errno = 0;
    if (calls.sync(fd) != 0)
        return errorOfErrno(errno);
    return OsError::None;
}

constexpr int kMaxLinkHops = 40;

} // namespace

SaveTarget saveTarget(const QString &path)
{
    namespace fs = std::filesystem;
    fs::path p = toFsPath(path);
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(p, ec);
        switch (status.type()) {
        case fs::file_type::not_found:
            // A name not taken yet, or a missing folder the writer reports.
            return {OsError::None, fromFsPath(p)};
        case fs::file_type::regular:
            return {OsError::None, fromFsPath(p)};
        case fs::file_type::directory:
            return {OsError::IsADirectory, QString()};
        case fs::file_type::symlink: {
            if (hops == kMaxLinkHops)
                return {OsError::LinkLoop, QString()};
            const fs::path target = fs::read_symlink(p, ec);
            if (ec)
                return {OsError::AccessDenied, QString()};
            p = target.is_absolute() ? target : p.parent_path() / target;
            break;
        }
        case fs::file_type::none:
            if (ec == std::errc::too_many_symbolic_link_levels)
                return {OsError::LinkLoop, QString()};
            if (ec == std::errc::permission_denied)
                return {OsError::AccessDenied, QString()};
            if (ec == std::errc::not_a_directory)
                return {OsError::PathNotFound, QString()};
            return {OsError::Other, QString()};
        default:
            return {OsError::NotARegularFile, QString()};
        }
    }
}

OsError writeFileBytes(const QString &path, const QByteArray &bytes)
{
    const SaveTarget target = saveTarget(path);
    if (!target.ok())
        return target.error;
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly)) {
        const OsError error = classifyFileError(file.error(), target.path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    if (const OsError error = putBytes(file, bytes); error != OsError::None) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        const OsError error = classifyFileError(file.error(), target.path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    return OsError::None;
}

OsError writeTextFile(const QString &path, const QString &text)
{
    return writeFileBytes(path, encodeFileText(text));
}

ScopedFileWriteCalls::ScopedFileWriteCalls(FileWriteCalls calls)
    : m_previous(writeCalls())
{
    FileWriteCalls &current = writeCalls();
    if (calls.write)
        current.write = std::move(calls.write);
    if (calls.sync)
        current.sync = std::move(calls.sync);
}

ScopedFileWriteCalls::~ScopedFileWriteCalls()
{
    writeCalls() = std::move(m_previous);
}

} // namespace kz
