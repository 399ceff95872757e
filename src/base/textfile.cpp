#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kz {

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
    qsizetype start = 0;
    while (start < n && (maxLines < 0 || lines.size() < maxLines)) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, cr - start));
        start = cr + 1;
        if (start < n && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

TextLines readTextLines(const QString &path, qsizetype maxLines)
{
    TextLines result;
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        result.error = OsError::IsADirectory;
        return result;
    }
    // A pipe, a device or a socket in the file's place: opening it can wait
    // for a writer for ever, and reading it may never end.
    if (info.exists() && !info.isFile()) {
        result.error = OsError::ReadFailed;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = classifyFileError(file.error(), path);
        if (result.error == OsError::None)
            result.error = OsError::ReadFailed;
        return result;
    }
    QByteArray bytes;
    if (maxLines < 0) {
        bytes = file.readAll();
    } else {
        // A CR byte never occurs inside a Shift-JIS or UTF-8 character, so the
        // line ends can be counted before decoding.
        qsizetype ends = 0;
        constexpr qint64 chunk = 64 * 1024;
        // Read until a read gives nothing: files that report no size (and
        // some that fail on reading) look at their end before the first read.
        while (ends <= maxLines) {
            const QByteArray part = file.read(chunk);
            if (part.isEmpty())
                break;
            const qsizetype from = bytes.size();
            bytes += part;
            for (qsizetype i = from; i < bytes.size(); ++i) {
                if (bytes.at(i) == '\r')
                    ++ends;
            }
        }
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = OsError::ReadFailed;
        return result;
    }
    result.lines = splitLines(decodeFileText(bytes), maxLines);
    return result;
}

OsError writeFileBytes(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo(path).isDir())
        return OsError::IsADirectory;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return OsError::WriteFailed;
    }
    if (!file.commit()) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    return OsError::None;
}

OsError writeTextFile(const QString &path, const QString &text)
{
    return writeFileBytes(path, encodeFileText(text));
}

} // namespace kz
