#include "history/historylint.h"

#include "base/numbertext.h"
#include "base/showntext.h"
#include "history/drawhistory.h"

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

QString bonusName()
{
    return QStringLiteral("ボーナス数字");
}

// Why a piece is not a number text (it is known not to be one).
QString pieceProblem(const QString &name, QStringView p)
{
    if (p.isEmpty())
        return name + QStringLiteral("がありません");
    if (p.size() == 1 && isDigit(p[0]))
        return name + quoted(p) +
               QStringLiteral("は1桁です（1～9 は前に空白を付けて2文字で書きます）");
    if (p.size() == 2 && p[0] == QLatin1Char('0') && isDigit(p[1]) && p[1] != QLatin1Char('0'))
        return name + quoted(p) + QStringLiteral("は") + quoted(numberText(p[1].unicode() - '0')) +
               QStringLiteral("と書きます");
    if (p.size() == 2 && (isDigit(p[0]) || isSpace(p[0])) && isDigit(p[1]))
        return name + quoted(p) + QStringLiteral("が 1～43 の範囲外です");
    if (p.size() == 2 && isDigit(p[0]) && isSeparator(p[1]))
        return name + quoted(p) +
               QStringLiteral("が1桁です（1～9 は前に空白を付けて2文字で書きます）");
    return name + quoted(p) +
           QStringLiteral("が数字の形ではありません（1～9 は空白と数字、10～43 は2桁）");
}

QString separatorProblem(const QString &where, QChar c)
{
    if (isSpace(c))
        return where + QStringLiteral("の区切りが空白です");
    return where + QStringLiteral("の区切りが数字") + quoted(QStringView(&c, 1)) +
           QStringLiteral("です");
}

// The first problem of the layout, reading from the left; empty when every
// number text and separator stands where it belongs. numbers[] receives the six
// main numbers and the bonus.
QString layoutProblem(const QString &d, int (&numbers)[7])
{
    const qsizetype len = d.size();
    for (int p = 1; p <= 6; ++p) {
        const QStringView pc = piece(d, p);
        numbers[p - 1] = strictNumber(pc);
        if (numbers[p - 1] == 0)
            return pieceProblem(mainName(p), pc);
        const qsizetype sep = 3 * p - 1; // 0-based index of the separator after it
        if (p < 6 && sep < len && !isSeparator(d[sep]))
            return separatorProblem(mainName(p) + QStringLiteral("と") + mainName(p + 1) +
                                            QStringLiteral("の間"),
                                    d[sep]);
    }
    // Everything after the sixth number: the separator, then the bonus.
    const QStringView tail = QStringView(d).mid(17);
    if (tail.isEmpty())
        return bonusName() + QStringLiteral("がありません");
    if (isSpace(d.back()))
        return QStringLiteral("行末に余分な空白があります");
    if (!isSeparator(tail[0]))
        return separatorProblem(mainName(6) + QStringLiteral("とボーナス数字の間"), tail[0]);
    if (tail.size() < 3) // a separator and fewer than two characters
        return pieceProblem(bonusName(), tail.mid(1));
    const QStringView bonus = tail.right(2);
    numbers[6] = strictNumber(bonus);
    if (numbers[6] == 0)
        return pieceProblem(bonusName(), bonus);
    const QStringView between = tail.chopped(2);
    for (const QChar c : between) {
        if (!isSeparator(c))
            return separatorProblem(mainName(6) + QStringLiteral("とボーナス数字の間"), c);
    }
    return QString();
}

QString valueProblem(const int (&n)[7])
{
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            if (n[i] == n[j])
                return QStringLiteral("数字 ") + QString::number(n[i]) +
                       QStringLiteral(" が2回あります");
        }
    }
    for (int i = 1; i < 6; ++i) {
        if (n[i] < n[i - 1])
            return QStringLiteral("数字が小さい順ではありません（") + QString::number(n[i - 1]) +
                   QStringLiteral(" の次が ") + QString::number(n[i]) + QStringLiteral("）");
    }
    for (int i = 0; i < 6; ++i) {
        if (n[6] == n[i])
            return bonusName() + QStringLiteral(" ") + QString::number(n[6]) +
                   QStringLiteral(" が本数字と同じです");
    }
    return QString();
}

} // namespace

QString lintLine(const QString &line)
{
    if (line.isEmpty())
        return QStringLiteral("空行です（これより後の回数が1つずれます）");
    const QString d = drawTextOf(line);
    if (d.isEmpty())
        return QStringLiteral("「=」の後に当選番号がありません");
    int numbers[7] = {};
    QString problem = layoutProblem(d, numbers);
    if (problem.isEmpty())
        problem = valueProblem(numbers);
    if (problem.isEmpty())
        return problem;
    // The explanations below only name a likely cause; whether the line is a
    // finding has been decided above.
    if (!line.contains(QLatin1Char('=')))
        problem += QStringLiteral("（「=」がないため行全体を当選番号として読みます）");
    return problem;
}

bool isWellFormedDraw(const QString &drawText)
{
    if (drawText.isEmpty())
        return false;
    int numbers[7] = {};
    return layoutProblem(drawText, numbers).isEmpty() && valueProblem(numbers).isEmpty();
}

QList<LintFinding> lintHistory(const QStringList &lines)
{
    QList<LintFinding> findings;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QString problem = lintLine(lines[k]);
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

QString noDrawsMessage()
{
    return QStringLiteral("atarigrp.txt に抽せん結果の行がありません。"
                          "(1 行目は見出しで、2 行目から第1回、第2回…と読みます)");
}

QString cleanHistoryMessage(int maxn)
{
    return QStringLiteral("履歴に問題はありません。(全 ") + QString::number(maxn) +
           QStringLiteral(" 回)");
}

} // namespace kz
