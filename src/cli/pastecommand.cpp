// kazumiru-cli paste: what pasting a text into an empty sheet gives. The only
// command that reads standard input.
#include "base/textfile.h"
#include "cli/clicommand.h"
#include "sheet/combinationfile.h"
#include "sheet/sheetpaste.h"

namespace kz {

namespace {

const QString kRow = QStringLiteral("row");

// Far more than any clipboard text of ten rows; a larger input is a mistake
// (a file given in place of another), not something to hold in memory.
constexpr qint64 kInputLimit = 1024 * 1024;

int runPaste(CliRun &run)
{
    int row = 1;
    if (run.isSet(kRow)) {
        bool ok = false;
        row = run.value(kRow).toInt(&ok);
        if (!ok || row < 1 || row > 10)
            return run.usageError(QStringLiteral("--row は 1 から 10 で指定して下さい。"));
    }
    const std::optional<QByteArray> input = run.readInput(kInputLimit);
    if (!input)
        return ExitRefused;
    // An empty sheet as the window holds it: the heading cell and rows A to J.
    SheetColumn column = emptySheetColumn();
    pasteIntoSheet(crlfLineEnds(decodeFileText(*input)), row, column);
    run.write(combinationFileBytes(QStringList(column.begin() + 1, column.end())));
    return ExitOk;
}

} // namespace

CliCommand pasteCommand()
{
    return {QStringLiteral("paste"),
            {},
            QStringLiteral("[--row N]"),
            QStringLiteral("標準入力のテキストを貼付けた結果"),
            QStringLiteral("使い方: kazumiru-cli paste [--row N]\n"
                           "標準入力のテキストを空のシートの N 行目 (既定 1) から貼付けた結果を"
                           "出力します。\n"
                           "標準入力は 1 MB までです。\n"),
            {QCommandLineOption(kRow, QString(), QStringLiteral("N"))},
            runPaste};
}

} // namespace kz
