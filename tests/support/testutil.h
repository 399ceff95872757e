#pragma once

#include "fakeplatform.h"
#include "history/drawhistory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kz {

// The path of a file under tests/fixtures.
QString fixturePath(const QString &name);
// The path of a golden file under tests/data.
QString dataPath(const QString &name);
QByteArray readBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);
// A history file: a heading line and the given draw texts, "第k回=" before each,
// lines ended by CR LF, Shift-JIS.
QByteArray historyBytes(const QStringList &drawTexts);
// The draw text of six numbers and a bonus in the file's usual form.
QString drawText(std::initializer_list<int> mainNumbers, int bonus);
// The draw table of a history of these draw texts, "第k回=" before each, under
// the heading given.
DrawHistory historyOf(const QStringList &drawTexts,
                      const QString &heading = QStringLiteral("[ テスト用の当選番号 ]"));
// An environment file holding the four settings given (missing ones empty).
QByteArray settingsBytes(const QStringList &values = {});

// Texts from UTF-8 literals, for tables of rows.
QStringList strs(std::initializer_list<const char *> texts);
// The combination text of the numbers in the order given (" 3,11,17,...").
QString combo(std::initializer_list<int> numbers);

// A box about a file names it: its text, then the file's path in brackets on
// a line of its own. withFile(text) marks the place of the path in a table of
// expected texts; namingFile(texts, path) puts the path there.
QString withFile(const QString &text);
QStringList namingFile(QStringList texts, const QString &path);

// The rows given, filled up with empty ones to ten.
QStringList tenRows(QStringList rows);

// A working folder for one test: the current directory is moved into it for
// the lifetime of the object (the program takes its start-up directory from there).
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

#ifdef Q_OS_UNIX
// The number of a process that has ended: a child that exits at once, waited
// for, so that nothing runs under that number until the system gives it again.
qint64 endedProcess();
#endif

} // namespace kz
