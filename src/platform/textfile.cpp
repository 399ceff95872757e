#include "platform/textfile.h"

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
        QStringDecoder utf8(QStringDecoder::Utf8);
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
    QStringEncoder sjis(kShiftJis);
    if (sjis.isValid()) {
        QByteArray bytes = sjis.encode(text);
        QStringDecoder back(kShiftJis);
        if (!sjis.hasError() && back.decode(bytes) == text)
            return bytes;
    }
    return text.toUtf8();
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
    if (QFileInfo(path).isDir()) {
        result.error = OsError::IsADirectory;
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
        while (!file.atEnd() && ends <= maxLines) {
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

OsError writeTextFile(const QString &path, const QString &text)
{
    if (QFileInfo(path).isDir())
        return OsError::IsADirectory;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const OsError error = classifyFileError(file.error(), path);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    const QByteArray bytes = encodeFileText(text);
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

} // namespace kz
