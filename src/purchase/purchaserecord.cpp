/*
 * Turns the bytes of a purchase record into checked lines and turns lines back into bytes. On
 * reading, each field loses its quotes and goes through a range or combination check, and a line
 * either joins the record or leaves one problem under its line number. On writing, the lines are
 * sorted by draw and joined without being checked again, so they must already be in the form the
 * reader accepts. The functions share nothing but the heading text.
 */
#include "purchase/purchaserecord.h"

#include "base/numbertext.h"
#include "base/textfile.h"
#include "sheet/combination.h"

#include <QDir>

#include <algorithm>

namespace kz {

namespace {

// Both the reader and the writer use this text, so changing it would make every record already on
// disk report a heading problem.
const QString kHeading = QStringLiteral("draw\tunits\tcombination");

// A whole number of digits only, 1 to most; 0 for anything else.
int plainCount(const QString &field, int most)
{
    // Six characters at most keep toInt far from overflowing: "000012" is read as 12, while a
    // seventh character gives 0 whatever the value.
    if (field.isEmpty() || field.size() > 6)
        return 0;
    for (const QChar c : field) {
        // The comparison takes ASCII digits only, so a sign, a space inside or a full-width digit
        // makes the field invalid.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const int n = field.toInt();
    // The range starts at 1, which leaves 0 free to mean failure.
    return n >= 1 && n <= most ? n : 0;
}

// A field as a spreadsheet may save it: in double quotes, with spaces around.
QString unquoted(const QString &field)
{
    const QString t = field.trimmed();
    // A lone quote mark would pass as both the opening and the closing one, hence the two
    // characters. Spaces inside the quotes are kept.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

QString quoted(const QString &text)
{
    return QStringLiteral("「") + text + QStringLiteral("」");
}

} // namespace

QString purchaseFileName(const Game &game)
{
    if (game == kGame6of43)
        return QStringLiteral("kounyu.txt");
    return QStringLiteral("kounyu") + QString::number(game.numbersPerTicket) +
           QStringLiteral(".txt");
}

QString purchaseFilePath(const QString &dataDir, const Game &game)
{
    return QDir(dataDir).filePath(purchaseFileName(game));
}

QString purchaseHeading()
{
    return kHeading;
}

qint64 PurchaseRecord::tickets(int draw) const
{
    qint64 sum = 0;
    for (const PurchaseLine &l : lines) {
        // No line that was read can have draw 0, so 0 is free to mean every draw.
        if (draw == 0 || l.draw == draw)
            sum += l.units;
    }
    return sum;
}

QList<int> PurchaseRecord::draws() const
{
    QList<int> out;
    for (const PurchaseLine &l : lines)
        out.append(l.draw);
    // std::unique drops equal neighbours only, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString purchaseCombination(const QString &field, const Game &game)
{
    const QStringList pieces = field.split(QLatin1Char(','));
    // split keeps empty pieces, so a trailing comma counts as one number too many and is refused
    // here.
    if (pieces.size() != game.numbersPerTicket)
        return QString();
    QStringList texts;
    for (const QString &piece : pieces) {
        const int n = plainCount(piece.trimmed(), game.highestNumber);
        if (n == 0)
            return QString();
        texts << numberText(n);
    }
    const QString text = texts.join(QLatin1Char(','));
    // The loop has checked each number by itself; the ticket as a whole, such as a number given
    // twice, is judged on the rebuilt text.
    return isCombinationText(text, game) ? text : QString();
}

// A damaged line does not stop the reading: the sound lines around it still reach record.lines.
// That list may therefore be incomplete, and ok() must be asked before it is written back.
PurchaseRecord parsePurchaseRecord(const QByteArray &bytes, const Game &game,
                                   const QString &fileName)
{
    PurchaseRecord record;
    record.game = &game;
    const QStringList lines = splitLines(decodeFileText(bytes));
    const auto problem = [&](int line, const QString &text) {
        record.problems.append(fileName + QLatin1Char(' ') + QString::number(line) +
                               QStringLiteral("行目: ") + text);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i + 1);
        const QString &text = lines[i];
        // The first line is used up as the heading even when it is wrong, so a purchase standing
        // there is reported and not recorded.
        if (i == 0) {
            if (text.trimmed() != kHeading)
                problem(number, QStringLiteral("見出しの行 (draw<TAB>units<TAB>combination) "
                                               "がありません"));
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        // The line is split untrimmed and empty fields are kept, so an empty cell holds its place
        // and the later ones do not shift.
        QStringList fields = text.split(QLatin1Char('\t'));
        // A spreadsheet may save empty cells after the last one.
        while (fields.size() > 3 && unquoted(fields.last()).isEmpty())
            fields.removeLast();
        if (fields.size() != 3) {
            problem(number, QStringLiteral("タブで区切った 3 つの項目 (回、口数、組合せ) "
                                           "ではありません"));
            continue;
        }
        PurchaseLine line;
        line.line = number;
        line.draw = plainCount(unquoted(fields[0]), kMostPurchaseDraw);
        line.units = plainCount(unquoted(fields[1]), kMostPurchaseUnits);
        line.combination = purchaseCombination(unquoted(fields[2]), game);
        // The chain reports only the first fault of a line, in the order draw, units, combination.
        if (line.draw == 0)
            problem(number, QStringLiteral("回") + quoted(unquoted(fields[0])) +
                                    QStringLiteral("は 1～") + QString::number(kMostPurchaseDraw) +
                                    QStringLiteral(" の数字ではありません"));
        else if (line.units == 0)
            problem(number, QStringLiteral("口数") + quoted(unquoted(fields[1])) +
                                    QStringLiteral("は 1～") + QString::number(kMostPurchaseUnits) +
                                    QStringLiteral(" の数字ではありません"));
        else if (line.combination.isEmpty())
            problem(number, QStringLiteral("組合せ") + quoted(unquoted(fields[2])) +
                                    QStringLiteral("は 1～") + QString::number(game.highestNumber) +
                                    QStringLiteral(" の異なる ") +
                                    QString::number(game.numbersPerTicket) +
                                    QStringLiteral(" 個の数字ではありません"));
        else
            record.lines.append(line);
    }
    return record;
}

QByteArray purchaseRecordBytes(const QList<PurchaseLine> &lines)
{
    QList<PurchaseLine> sorted = lines;
    // Stable, so lines for draws 12, 10, 12 come out as 10 and then the two 12s in their given
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PurchaseLine &a, const PurchaseLine &b) { return a.draw < b.draw; });
    QByteArray bytes = kHeading.toLatin1() + "\r\n";
    for (const PurchaseLine &l : sorted)
        bytes += QByteArray::number(l.draw) + '\t' + QByteArray::number(l.units) + '\t' +
                 l.combination.toLatin1() + "\r\n";
    return bytes;
}

QString purchaseDrawRefusal(int draw, int maxn)
{
    // With maxn 2098, draw 2099 is accepted and 2100 refused. The third test matters at the top:
    // after 99999 the next draw would be one the reader rejects.
    if (draw >= 1 && draw <= maxn + 1 && draw <= kMostPurchaseDraw)
        return QString();
    return QStringLiteral("第") + QString::number(draw) +
           QStringLiteral("回は記録できません。記録できるのは第1回～第") +
           QString::number(qMin(maxn + 1, kMostPurchaseDraw)) +
           QStringLiteral("回 (履歴の次の回まで) です。");
}

} // namespace kz
