// Saving the sheet to a combination file and loading it back.
#include "base/textfile.h"
#include "models/form1.h"

#include <QFileInfo>

namespace kz {

namespace {

FileDialogSpec combinationDialog(const QString &datadir)
{
    FileDialogSpec dialog;
    dialog.initDir = datadir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("ﾃｷｽﾄ (*.txt)"), QStringLiteral("全て (*.*)")};
    dialog.filterIndex = 0;
    dialog.defaultSuffix = QStringLiteral("txt");
    return dialog;
}

constexpr int kRows = 10;

} // namespace

void Form1::MnuDopen_Click()
{
    if (sheethasdata()) {
        if (m_platform.messageBox(QStringLiteral("ﾃﾞｰﾀを消去しますか？"), MsgOkCancelQuestion) !=
            AnswerOk)
            return;
        for (int k = 1; k <= kRows; ++k)
            MSFlexGrid2.setTextMatrix(k, 1, QString());
    }
    hidepanels();
    FileDialogSpec dialog = combinationDialog(datadir);
    dialog.readOnlyChecked = true;
    const std::optional<QString> path = m_platform.openFileName(dialog);
    if (!path)
        return;
    const QFileInfo info(*path);
    const QString title = info.fileName();
    if (title.isEmpty())
        return;
    if (!info.exists() || info.isDir()) {
        m_platform.messageBox(title + QStringLiteral(" は存在しないﾌｧｲﾙです。"), MsgExclamation);
        return;
    }
    // Only a plain file is read: a pipe or a device could block or never end.
    const TextLines read = info.isFile() ? readTextLines(*path, kRows)
                                         : TextLines{OsError::ReadFailed, QStringList()};
    if (!read.ok()) {
        m_platform.messageBox(errorText(read.error), MsgExclamation);
        return;
    }
    MSFlexGrid2.clear();
    MSFlexGrid2.setColAlignment(0, 4);
    MSFlexGrid2.setColAlignment(1, 4);
    MSFlexGrid2.setTextMatrix(0, 1, QStringLiteral("組合せデータ"));
    for (int k = 1; k <= kRows; ++k)
        MSFlexGrid2.setTextMatrix(k, 0, QString(QChar(64 + k)));
    for (qsizetype i = 0; i < read.lines.size() && i < kRows; ++i)
        MSFlexGrid2.setTextMatrix(int(i) + 1, 1, read.lines[i]);
}

void Form1::MnuDsave_Click()
{
    if (!sheethasdata())
        return;
    hidepanels();
    FileDialogSpec dialog = combinationDialog(datadir);
    dialog.overwritePrompt = true;
    const std::optional<QString> path = m_platform.saveFileName(dialog);
    if (!path || QFileInfo(*path).fileName().isEmpty())
        return;
    QString text;
    for (int k = 1; k <= kRows; ++k)
        text += MSFlexGrid2.textMatrix(k, 1) + QStringLiteral("\r\n");
    const OsError written = writeTextFile(*path, text);
    if (written != OsError::None)
        m_platform.messageBox(errorText(written), MsgExclamation);
}

} // namespace kz
