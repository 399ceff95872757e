#include "sheet/sheetgrid.h"

#include "base/numbertext.h"

#include <algorithm>

namespace kz {

namespace {

constexpr int kTextColumn = 1;

} // namespace

QString rowLetter(int row)
{
    return QString(QChar(u'A' + row - 1));
}

QString sheetRow(const Grid &sheet, int row)
{
    return sheet.textMatrix(row, kTextColumn);
}

void setSheetRow(Grid &sheet, int row, const QString &text)
{
    sheet.setTextMatrix(row, kTextColumn, text);
}

QStringList sheetTexts(const Grid &sheet)
{
    QStringList texts;
    for (int row = 1; row <= kSheetRows; ++row)
        texts << sheetRow(sheet, row);
    return texts;
}

void setSheetTexts(Grid &sheet, const QStringList &texts)
{
    for (int row = 1; row <= kSheetRows; ++row)
        setSheetRow(sheet, row, texts.value(row - 1));
}

void clearSheetRows(Grid &sheet)
{
    setSheetTexts(sheet, {});
}

bool sheetIsEmpty(const Grid &sheet)
{
    for (int row = 1; row <= kSheetRows; ++row) {
        if (!sheetRow(sheet, row).isEmpty())
            return false;
    }
    return true;
}

QString sheetHeading()
{
    return QStringLiteral("組合せデータ");
}

void labelRows(Grid &grid)
{
    for (int row = 1; row <= kSheetRows; ++row)
        grid.setTextMatrix(row, 0, rowLetter(row));
}

void labelSheet(Grid &sheet)
{
    sheet.setColAlignment(0, AlignCenterCenter);
    sheet.setColAlignment(kTextColumn, AlignCenterCenter);
    sheet.setTextMatrix(0, kTextColumn, sheetHeading());
    labelRows(sheet);
}

int sheetTextColumnWidth(const Game &game)
{
    constexpr int kCharacterWidth = 120;
    return std::max(kSheetTextColumnWidth, (game.combinationTextWidth() + 1) * kCharacterWidth);
}

void layOutSheet(Grid &sheet, const Game &game)
{
    sheet.setColWidth(0, 340);
    sheet.setColWidth(kTextColumn, sheetTextColumnWidth(game));
    labelSheet(sheet);
}

int numberBoardColumns(const Game &game)
{
    return (game.highestNumber + kBoardKeys + kBoardRows - 1) / kBoardRows;
}

void layOutNumberBoard(Grid &board, const Game &game)
{
    const int columns = numberBoardColumns(game);
    board.setCols(columns);
    for (int c = 0; c < columns; ++c) {
        board.setColWidth(c, kBoardWidth / columns);
        board.setColAlignment(c, AlignCenterCenter);
        for (int r = 0; r < kBoardRows; ++r) {
            const int n = kBoardRows * c + r + 1;
            board.setTextMatrix(r, c, n <= game.highestNumber ? numberText(n) : QString());
        }
    }
}

QString eraseQuestion()
{
    return QStringLiteral("ﾃﾞｰﾀを消去しますか？");
}

} // namespace kz
