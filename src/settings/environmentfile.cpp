#include "settings/environmentfile.h"

#include "base/filewrite.h"
#include "base/textfile.h"

#include <QStringList>

namespace kz {

QString environmentFileText(const Settings &s)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("[ Kazumiru の環境ﾌｧｲﾙ ]") + crlf + QStringLiteral("Your editor=") +
           s.editor + crlf + QStringLiteral("Your data dirctory=") + s.dataDir + crlf +
           QStringLiteral("Your calcsoft=") + s.calcSoft + crlf + QStringLiteral("Your browser=") +
           s.browser + crlf;
}

Settings parseEnvironmentLines(const QStringList &lines)
{
    auto value = [&lines](int n) {
        if (n >= lines.size())
            return QString();
        return afterFirstEquals(lines[n]);
    };
    return Settings{value(1), value(2), value(3), value(4)};
}

SettingsRead readEnvironmentFile(const QString &path)
{
    SettingsRead result;
    const TextLines read = readTextLines(path, 6);
    result.error = read.error;
    if (read.ok())
        result.settings = parseEnvironmentLines(read.lines);
    return result;
}

QString environmentNotCreatedMessage(const QString &path, OsError error)
{
    return QStringLiteral("環境ﾌｧｲﾙ ") + environmentFileName() +
           QStringLiteral(" をこのﾌｫﾙﾀﾞｰに作成できません。設定なしで起動します。\n") +
           fileErrorText(error, path);
}

OsError writeEnvironmentFile(const QString &path, const Settings &settings)
{
    // The program chose the name: a link there to the user's own file is
    // written through, but no file is made elsewhere through a link.
    WriteOptions options;
    options.links = WriteOptions::Links::Existing;
    return writeFileBytes(path, encodeFileText(environmentFileText(settings)), options);
}

} // namespace kz
