#include "history/historylint.h"

#include "base/numbertext.h"
#include "base/showntext.h"
#include "history/drawhistory.h"

#include <array>

namespace kz {

namespace {

// The characters number texts are made of. Only these can turn a separator
// into part of a false number text for the count's substring search.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ');
}

bool isSeparator(QChar c)
{
    return !isDigit(c) && !isSpace(c);
}

QString quoted(QStringView text)
{
    return QStringLiteral("「") + shownText(text) + QStringLiteral("」");
}

QString mainName(int p)
{
    return QString::number(p) + QStringLiteral("番目の数字");
}

// Bonus number i of the game's; with one a draw it has no number.
QString bonusName(const Game &game, int i = 1)
{
    const QString name = QStringLiteral("ボーナス数字");
    return game.bonusPerDraw == 1 ? name : name + QString::number(i);
}

// Why a piece is not a number text of 1 to highest (it is known not to be one).
QString pieceProblem(const QString &name, QStringView p, int highest)
{
    const QString top = QString::number(highest);
    if (p.isEmpty())
        return name + QStringLiteral("がありません");
    if (p.size() == 1 && isDigit(p[0]))
        return name + quoted(p) +
               QStringLiteral("は1桁です（1～9 は前に空白を付けて2文字で書きます）");
    if (p.size() == 2 && p[0] == QLatin1Char('0') && isDigit(p[1]) && p[1] != QLatin1Char('0'))
        return name + quoted(p) + QStringLiteral("は") + quoted(numberText(p[1].unicode() - '0')) +
               QStringLiteral("と書きます");
    if (p.size() == 2 && (isDigit(p[0]) || isSpace(p[0])) && isDigit(p[1]))
        return name + quoted(p) + QStringLiteral("が 1～") + top + QStringLiteral(" の範囲外です");
    if (p.size() == 2 && isDigit(p[0]) && isSeparator(p[1]))
        return name + quoted(p) +
               QStringLiteral("が1桁です（1～9 は前に空白を付けて2文字で書きます）");
    return name + quoted(p) + QStringLiteral("が数字の形ではありません（1～9 は空白と数字、10～") +
           top + QStringLiteral(" は2桁）");
}

QString separatorProblem(const QString &where, QChar c)
{
    if (isSpace(c))
        return where + QStringLiteral("の区切りが空白です");
    return where + QStringLiteral("の区切りが数字") + quoted(QStringView(&c, 1)) +
           QStringLiteral("です");
}

// The main numbers and the bonus numbers of a draw text, in that order.
using DrawNumbers = std::array<int, kMaxTicketNumbers + kMaxBonusNumbers>;

// The 0-based index of the separator after piece p.
qsizetype separatorAfter(int p)
{
    return qsizetype(Game::kNumberWidth + 1) * p - 1;
}

// The separator and the bonus of a game of one bonus number a draw, after the
// main numbers: as many separator characters as stand there, then the bonus
// in the last two characters.
QString lastBonusProblem(const QString &d, const Game &game, DrawNumbers &numbers)
{
    const int main = game.numbersPerTicket;
    const QString between =
            mainName(main) + QStringLiteral("と") + bonusName(game) + QStringLiteral("の間");
    const QStringView tail = QStringView(d).mid(game.combinationTextWidth());
    if (tail.isEmpty())
        return bonusName(game) + QStringLiteral("がありません");
    if (isSpace(d.back()))
        return QStringLiteral("行末に余分な空白があります");
    if (!isSeparator(tail[0]))
        return separatorProblem(between, tail[0]);
    if (tail.size() <= Game::kNumberWidth) // a separator and less than a number
        return pieceProblem(bonusName(game), tail.mid(1), game.highestNumber);
    const QStringView bonus = tail.right(Game::kNumberWidth);
    numbers[size_t(main)] = strictNumber(bonus, game.highestNumber);
    if (numbers[size_t(main)] == 0)
        return pieceProblem(bonusName(game), bonus, game.highestNumber);
    for (const QChar c : tail.chopped(Game::kNumberWidth)) {
        if (!isSeparator(c))
            return separatorProblem(between, c);
    }
    return QString();
}

// The bonus numbers of a game of more than one a draw: each after a separator
// of one character, at its place, and nothing after the last.
QString placedBonusProblem(const QString &d, const Game &game, DrawNumbers &numbers)
{
    const int main = game.numbersPerTicket;
    const qsizetype len = d.size();
    for (int i = 1; i <= game.bonusPerDraw; ++i) {
        const int p = main + i;
        const qsizetype sep = separatorAfter(p - 1);
        if (sep >= len)
            return bonusName(game, i) + QStringLiteral("がありません");
        const QString before = i == 1 ? mainName(main) : bonusName(game, i - 1);
        if (!isSeparator(d[sep]))
            return separatorProblem(before + QStringLiteral("と") + bonusName(game, i) +
                                            QStringLiteral("の間"),
                                    d[sep]);
        const QStringView pc = piece(d, p);
        numbers[size_t(p - 1)] = strictNumber(pc, game.highestNumber);
        if (numbers[size_t(p - 1)] == 0)
            return pieceProblem(bonusName(game, i), pc, game.highestNumber);
    }
    if (len > game.drawTextWidth()) {
        if (isSpace(d.back()))
            return QStringLiteral("行末に余分な空白があります");
        return bonusName(game, game.bonusPerDraw) + QStringLiteral("の後に余分な文字") +
               quoted(QStringView(d).mid(game.drawTextWidth())) + QStringLiteral("があります");
    }
    return QString();
}

// The first problem of the layout, reading from the left; empty when every
// number text and separator stands where it belongs. numbers[] receives the
// main numbers and the bonus numbers.
QString layoutProblem(const QString &d, const Game &game, DrawNumbers &numbers)
{
    const int main = game.numbersPerTicket;
    const qsizetype len = d.size();
    for (int p = 1; p <= main; ++p) {
        const QStringView pc = piece(d, p);
        numbers[size_t(p - 1)] = strictNumber(pc, game.highestNumber);
        if (numbers[size_t(p - 1)] == 0)
            return pieceProblem(mainName(p), pc, game.highestNumber);
        const qsizetype sep = separatorAfter(p);
        if (p < main && sep < len && !isSeparator(d[sep]))
            return separatorProblem(mainName(p) + QStringLiteral("と") + mainName(p + 1) +
                                            QStringLiteral("の間"),
                                    d[sep]);
    }
    // Everything after the last main number: the separators and the bonus.
    return game.bonusPerDraw == 1 ? lastBonusProblem(d, game, numbers)
                                  : placedBonusProblem(d, game, numbers);
}

QString valueProblem(const DrawNumbers &n, const Game &game)
{
    const int main = game.numbersPerTicket;
    const int all = game.numbersPerDraw();
    for (int i = 0; i < main; ++i) {
        for (int j = i + 1; j < main; ++j) {
            if (n[size_t(i)] == n[size_t(j)])
                return QStringLiteral("数字 ") + QString::number(n[size_t(i)]) +
                       QStringLiteral(" が2回あります");
        }
    }
    for (int i = 1; i < main; ++i) {
        if (n[size_t(i)] < n[size_t(i - 1)])
            return QStringLiteral("数字が小さい順ではありません（") +
                   QString::number(n[size_t(i - 1)]) + QStringLiteral(" の次が ") +
                   QString::number(n[size_t(i)]) + QStringLiteral("）");
    }
    for (int b = main; b < all; ++b) {
        const QString bonus =
                bonusName(game, b - main + 1) + QStringLiteral(" ") + QString::number(n[size_t(b)]);
        for (int i = 0; i < main; ++i) {
            if (n[size_t(b)] == n[size_t(i)])
                return bonus + QStringLiteral(" が本数字と同じです");
        }
        for (int i = main; i < b; ++i) {
            if (n[size_t(b)] == n[size_t(i)])
                return bonus + QStringLiteral(" が") + bonusName(game, i - main + 1) +
                       QStringLiteral("と同じです");
        }
    }
    for (int b = main + 1; b < all; ++b) {
        if (n[size_t(b)] < n[size_t(b - 1)])
            return QStringLiteral("ボーナス数字が小さい順ではありません（") +
                   QString::number(n[size_t(b - 1)]) + QStringLiteral(" の次が ") +
                   QString::number(n[size_t(b)]) + QStringLiteral("）");
    }
    return QString();
}

} // namespace

QString lintLine(const QString &line, const Game &game)
{
    if (line.isEmpty())
        return QStringLiteral("空行です（これより後の回数が1つずれます）");
    const QString d = drawTextOf(line);
    if (d.isEmpty())
        return QStringLiteral("「=」の後に当選番号がありません");
    DrawNumbers numbers{};
    QString problem = layoutProblem(d, game, numbers);
    if (problem.isEmpty())
        problem = valueProblem(numbers, game);
    if (problem.isEmpty())
        return problem;
    // The explanations below only name a likely cause; whether the line is a
    // finding has been decided above.
    if (!line.contains(QLatin1Char('=')))
        problem += QStringLiteral("（「=」がないため行全体を当選番号として読みます）");
    return problem;
}

bool isWellFormedDraw(const QString &drawText, const Game &game)
{
    if (drawText.isEmpty())
        return false;
    DrawNumbers numbers{};
    return layoutProblem(drawText, game, numbers).isEmpty() &&
           valueProblem(numbers, game).isEmpty();
}

QList<LintFinding> lintHistory(const QStringList &lines, const Game &game)
{
    QList<LintFinding> findings;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QString problem = lintLine(lines[k], game);
        if (!problem.isEmpty())
            findings.append({int(k), std::move(problem), lines[k]});
    }
    return findings;
}

QString shownLine(const QString &line)
{
    QString shown = line;
    shown.replace(QLatin1Char('\n'), QStringLiteral("↵"));
    return shown;
}

QString noDrawsMessage(const Game &game)
{
    return historyFileName(game) +
           QStringLiteral(" に抽せん結果の行がありません。"
                          "(1 行目は見出しで、2 行目から第1回、第2回…と読みます)");
}

QString cleanHistoryMessage(int maxn, Figures figures)
{
    return QStringLiteral("履歴に問題はありません。(全 ") + figure(maxn, figures) +
           QStringLiteral(" 回)");
}

} // namespace kz
