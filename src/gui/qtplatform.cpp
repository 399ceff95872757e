#include "gui/qtplatform.h"

#include "base/errortext.h"
#include "base/textfile.h"
#include "gui/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace kz {

QString boxText(const QString &text)
{
    return lfLineEnds(text);
}

QString boxRichText(const QString &text)
{
    static const QRegularExpression drawLine(QStringLiteral("^第\\d+回="));
    const QStringList lines = boxText(text).split(QLatin1Char('\n'));
    if (std::none_of(lines.begin(), lines.end(),
                     [](const QString &line) { return drawLine.match(line).hasMatch(); }))
        return QString();
    // Draw lines in the fixed-width gothic, so that their columns stand
    // under each other.
    const QStringList families = gothicFont(9).families();
    QStringList quoted;
    for (const QString &family : families)
        quoted << QLatin1Char('\'') + family.toHtmlEscaped() + QLatin1Char('\'');
    QStringList html;
    for (const QString &line : lines) {
        if (drawLine.match(line).hasMatch())
            html << QStringLiteral("<span style=\"font-family: %1, monospace; white-space: pre;\">")
                                    .arg(quoted.join(QStringLiteral(", "))) +
                            line.toHtmlEscaped() + QStringLiteral("</span>");
        else
            html << line.toHtmlEscaped();
    }
    return html.join(QStringLiteral("<br>"));
}

int QtPlatform::messageBox(const QString &text, int style)
{
    if (beforeModal)
        beforeModal();
    QMessageBox box(parentWidget);
    box.setWindowTitle(QStringLiteral("Kazumiru"));
    const QString rich = boxRichText(text);
    if (rich.isEmpty()) {
        box.setText(boxText(text));
    } else {
        box.setTextFormat(Qt::RichText);
        box.setText(rich);
    }
    switch (style & 0x70) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    switch (style & 7) {
    case 1:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        break;
    case 3:
        yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        break;
    case 4:
        yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        break;
    default:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    }
    box.setDefaultButton(ok ? ok : yes);
    box.setEscapeButton(cancel ? cancel : (ok ? ok : no));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == ok)
        return AnswerOk;
    if (clicked && clicked == yes)
        return AnswerYes;
    if (clicked && clicked == no)
        return AnswerNo;
    if (cancel)
        return AnswerCancel;
    return ok ? AnswerOk : AnswerNo;
}

QString QtPlatform::inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText)
{
    if (beforeModal)
        beforeModal();
    QInputDialog dialog(parentWidget);
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Kazumiru") : title);
    dialog.setLabelText(boxText(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    // Plain buttons, as on the message boxes: the dialog lays its buttons out
    // when asked for its size, and the style may have given them icons.
    dialog.adjustSize();
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        button->setIcon(QIcon());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

std::optional<QString> QtPlatform::fileDialog(const FileDialogSpec &spec, bool save)
{
    if (beforeModal)
        beforeModal();
    QFileDialog dialog(parentWidget);
    dialog.setWindowTitle(save ? QStringLiteral("名前を付けて保存") : QStringLiteral("開く"));
    // Qt's own dialog, so it speaks Japanese through Qt's translations everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name, also for opening: the program itself answers a name that does
    // not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save && !spec.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QString dir = !spec.initDir.isEmpty() ? spec.initDir : m_lastDir;
    if (!dir.isEmpty())
        dialog.setDirectory(dir);
    dialog.setNameFilters(spec.filters);
    if (spec.filterIndex >= 0 && spec.filterIndex < spec.filters.size())
        dialog.selectNameFilter(spec.filters[spec.filterIndex]);
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    m_lastDir = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtPlatform::openFileName(const FileDialogSpec &spec)
{
    return fileDialog(spec, false);
}

std::optional<QString> QtPlatform::saveFileName(const FileDialogSpec &spec)
{
    return fileDialog(spec, true);
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

StartResult QtPlatform::startProgram(const QString &program, const QStringList &arguments)
{
    const QFileInfo info(program);
    if (!info.exists())
        return {false, errorText(OsError::FileNotFound, program)};
    if (info.isDir() || !info.isExecutable())
        return {false, errorText(OsError::NotAProgram, program)};
    if (!QProcess::startDetached(program, arguments))
        return {false, errorText(OsError::NotAProgram, program)};
    return {};
}

StartResult QtPlatform::openDocument(const QString &pathOrUrl)
{
    const QUrl url = pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl)
                                                               : QUrl::fromLocalFile(pathOrUrl);
    const QString shown =
            url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : pathOrUrl;
    // Say what is wrong before blaming the default application.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return {false, QStringLiteral("ファイルが見つかりません。\n") + shown};
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return {false, QStringLiteral("xdg-open が見つからないため開けません"
                                      "（xdg-utils を入れて下さい）。\n") +
                               shown};
#endif
    if (!QDesktopServices::openUrl(url))
        return {false, QStringLiteral("既定のアプリケーションで開けませんでした。\n") + shown};
    return {};
}

int QtPlatform::popupMenu(Popup menu)
{
    if (beforeModal)
        beforeModal();
    return showPopup ? showPopup(menu) : -1;
}

void QtPlatform::showSettingsDialog(Dialog &dialog)
{
    if (beforeModal)
        beforeModal();
    if (showDialog)
        showDialog(dialog);
}

void QtPlatform::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace kz
