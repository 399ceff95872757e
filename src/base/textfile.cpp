#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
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
    LineEndScan lines;
    // Read until a read gives nothing: files that report no size (and some
    // that fail on reading) look at their end before the first read.
    while (maxLines < 0 || lines.ends() < maxLines) {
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
        if (const OsError error = lines.scan(QByteArrayView(bytes).sliced(from), maxLines);
            error != OsError::None)
            return error;
    }
    return file.error() == QFileDevice::NoError ? OsError::None : OsError::ReadFailed;
}

} // namespace

OsError LineEndScan::scan(QByteArrayView piece, qint64 until)
{
    // From line end to line end, each found by a search of its own.
    const char *base = piece.data();
    const qsizetype n = piece.size();
    if (n == 0)
        return OsError::None;
    const auto next = [base, n](char c, qsizetype from) {
        const void *at = std::memchr(base + from, c, size_t(n - from));
        return at ? qsizetype(static_cast<const char *>(at) - base) : n;
    };
    qsizetype nextCr = next('\r', 0), nextLf = next('\n', 0);
    for (qsizetype i = 0;;) {
        const qsizetype end = std::min(nextCr, nextLf);
        m_lineBytes += end - i;
        if (m_lineBytes > kMaxLineBytes)
            return OsError::LineTooLong;
        if (end == n)
            break;
        m_lineBytes = 0;
        // A LF right after a CR belongs to the line end the CR began.
        const bool cr = end == nextCr;
        if ((cr || (end > 0 ? base[end - 1] : m_last) != '\r') && ++m_ends == until)
            break;
        i = end + 1;
        if (cr)
            nextCr = next('\r', i);
        else
            nextLf = next('\n', i);
    }
    m_last = base[n - 1];
    return OsError::None;
}

OsError openForReading(QFile &file, qint64 limit)
{
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    // Links that lead round in a circle are no missing file.
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP)
        return OsError::LinkLoop;
#endif
    const QFileInfo info(path);
    if (info.isDir())
        return OsError::IsADirectory;
    // A pipe, a device or a socket in the file's place: opening it can wait
    // for a writer for ever, and reading it may never end.
    if (info.exists() && !info.isFile())
        return OsError::NotARegularFile;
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

} // namespace kz
