#include "testutil.h"

#include "base/numbertext.h"
#include "base/textfile.h"
#include "settings/environmentfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kz {

#ifdef Q_OS_UNIX
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
#endif

QString fixturePath(const QString &name)
{
    return QStringLiteral(KZ_FIXTURES) + QLatin1Char('/') + name;
}

QString dataPath(const QString &name)
{
    return QStringLiteral(KZ_TESTDATA) + QLatin1Char('/') + name;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray historyBytes(const QStringList &drawTexts)
{
    QString text = QStringLiteral("[ テスト用の当選番号 ]\r\n");
    for (int k = 0; k < drawTexts.size(); ++k)
        text += QStringLiteral("第") + QString::number(k + 1) + QStringLiteral("回=") +
                drawTexts[k] + QStringLiteral("\r\n");
    return encodeFileText(text);
}

QString drawText(std::initializer_list<int> mainNumbers, int bonus)
{
    QString text;
    for (int n : mainNumbers)
        text += numberText(n) + QLatin1Char(',');
    return text + numberText(bonus);
}

DrawHistory historyOf(const QStringList &drawTexts, const QString &heading)
{
    QStringList lines{heading};
    for (qsizetype k = 0; k < drawTexts.size(); ++k)
        lines << QStringLiteral("第") + QString::number(k + 1) + QStringLiteral("回=") +
                         drawTexts[k];
    return DrawHistory::fromLines(lines, kGame6of43);
}

QByteArray settingsBytes(const QStringList &values)
{
    // Spelled out here, not made by the program's writer, so that a test of
    // the writer compares it with the file's own form.
    const QString crlf = QStringLiteral("\r\n");
    return encodeFileText(QStringLiteral("[ Kazumiru の環境ﾌｧｲﾙ ]") + crlf +
                          QStringLiteral("Your editor=") + values.value(0) + crlf +
                          QStringLiteral("Your data dirctory=") + values.value(1) + crlf +
                          QStringLiteral("Your calcsoft=") + values.value(2) + crlf +
                          QStringLiteral("Your browser=") + values.value(3) + crlf);
}

QStringList tenRows(QStringList rows)
{
    while (rows.size() < 10)
        rows << QString();
    return rows;
}

QStringList strs(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QString combo(std::initializer_list<int> numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << numberText(n);
    return parts.join(QLatin1Char(','));
}

QString withFile(const QString &text)
{
    return text + QStringLiteral("\n(\x01)");
}

QStringList namingFile(QStringList texts, const QString &path)
{
    for (QString &text : texts)
        text.replace(QLatin1Char('\x01'), QDir::toNativeSeparators(path));
    return texts;
}

WorkDir::WorkDir()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
}

QString WorkDir::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

} // namespace kz
