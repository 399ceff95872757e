#include "generators/texts/failuretexts.h"

#include "generators/texts/generatortexts.h"
#include "history/drawhistory.h"

#include "base/grouping.h"

#include <QStringList>

namespace kz::gentext {

namespace {

const QString CR = QStringLiteral("\r");

QString num(long long v)
{
    return QString::number(v);
}

bool fixedLimits(Generator g)
{
    return g == Generator::Strong1 || g == Generator::Weak1 || g == Generator::OneOrTwo;
}

// 1-or-2 random cannot be given limits, and only its tenth start number is
// drawn anew: trying again can help only when none of the nine it always uses
// (1 to 17 odd, 2 to 18 even) is among the start numbers that failed and some
// other tenth could work; the other kind of start numbers only when the maker
// found nothing that rules it out (o, where known, says what it found).
QString retryOneOrTwo(const Game &game, const std::vector<int> &failing,
                      const GenOutcome *o = nullptr)
{
    QStringList fixed;
    for (int s : failing) {
        if (s >= 1 && s <= 18)
            fixed << num(s);
    }
    const bool otherHopeless = o && o->otherParityHopeless;
    const QString otherKind =
            otherHopeless ? QStringLiteral("奇数・偶数の予想を変えても作れません。") +
                                    QStringLiteral("「番号登録」で当選番号を追加してから、") +
                                    QStringLiteral("もう一度お試し下さい。")
                          : QStringLiteral("奇数・偶数の予想を変えてお試し下さい。");
    if (!fixed.isEmpty())
        return QStringLiteral("スタート番号 ") + fixed.join(QStringLiteral("・")) +
               QStringLiteral(" は毎回使う9個に入っていますので、もう一度試しても同じです。") +
               otherKind;
    if (o && o->redrawHopeless) {
        const TenthStarts t = oneOrTwoTenths(game, o->parity);
        const QString tenths = num(t.first) + QStringLiteral("～") + num(t.last) +
                               (o->parity == StartParity::Odd ? QStringLiteral(" の奇数")
                                                              : QStringLiteral(" の偶数"));
        return QStringLiteral("10番目のスタート番号（") + tenths +
               QStringLiteral("）は、どれになっても作れませんので、もう一度試しても同じです。") +
               otherKind;
    }
    if (otherHopeless)
        return QStringLiteral(
                       "10番目のスタート番号は毎回選び直されますので、もう一度お試し下さい") +
               QStringLiteral("（奇数・偶数の予想を変えても作れません）。");
    return QStringLiteral(
                   "10番目のスタート番号は毎回選び直されますので、もう一度お試しになるか、") +
           QStringLiteral("奇数・偶数の予想を変えてお試し下さい。");
}

QString condition(Generator g, const ExactFigures &f, Figures fig)
{
    QString text = QStringLiteral("条件：");
    if (f.hasLimits)
        text += QStringLiteral("当選回数が ") + figure(f.x, fig) + QStringLiteral("～") +
                figure(f.y, fig) + QStringLiteral(" 回、");
    return text + recentCondition() + QStringLiteral("、") + mutualCondition(g);
}

QString startList(const std::vector<int> &starts)
{
    QStringList parts;
    for (int s : starts)
        parts << num(s);
    return parts.join(QStringLiteral("、"));
}

// How many combinations meet the tests of one combination, over which start numbers.
QString counts(const Game &game, Generator g, const ExactFigures &f, Figures fig)
{
    QString of = f.hasLimits ? QStringLiteral("当選回数の制限と最近3回の条件に合う組合せは")
                             : QStringLiteral("最近3回の条件に合う組合せは");
    if (!f.fixedStarts.empty()) {
        QString line = of + QStringLiteral("、スタート番号 ") + startList(f.fixedStarts) +
                       QStringLiteral(" で合わせて ") + figure(qint64(f.candidates), fig) +
                       QStringLiteral(" 個です");
        // Which start numbers have none, unless none has any.
        if (!f.emptyStarts.empty() && f.emptyStarts.size() < f.fixedStarts.size())
            line += QStringLiteral("（スタート番号 ") + startList(f.emptyStarts) +
                    QStringLiteral(" では 0 個）");
        return line + QStringLiteral("。");
    }
    Q_UNUSED(g);
    return of + QStringLiteral("、全 ") + figure(game.combinations(), fig) +
           QStringLiteral(" 通りのうち ") + figure(qint64(f.candidates), fig) +
           QStringLiteral(" 個で、スタート番号は ") + figure(f.starts, fig) +
           QStringLiteral(" 種類です。");
}

QString range(const ExactFigures &f, Figures fig)
{
    if (!f.rangeKnown)
        return QStringLiteral("この履歴（当選番号 ") + figure(f.maxn, fig) +
               QStringLiteral(" 回分）では、最近3回の条件に合う組合せがありません。");
    QString of = f.fixedStarts.empty() ? QString() : QStringLiteral("これらのスタート番号で");
    return QStringLiteral("この履歴（当選番号 ") + figure(f.maxn, fig) +
           QStringLiteral(" 回分）では、") + of +
           QStringLiteral("最近3回の条件に合う組合せの当選回数は ") + figure(f.least, fig) +
           QStringLiteral("～") + figure(f.most, fig) + QStringLiteral(" 回です。");
}

// The limits are written as the win-limit input takes them ("0,7"), whatever
// the style of the other figures.
QStringList nearest(const Game &game, Generator g, const ExactFigures &f, int cap,
                    const GenOutcome *o, Figures fig)
{
    QStringList lines;
    if (!f.hasLimits)
        return lines;
    if (f.noLimitsGiveTen) {
        lines << QStringLiteral("この履歴では、どのような当選回数の制限でも10個はそろいません。");
        if (g == Generator::OneOrTwo)
            lines << retryOneOrTwo(game, f.emptyStarts, o);
        return lines;
    }
    QStringList limits;
    bool beyondCap = false;
    if (f.raisedY) {
        limits << num(f.x) + QStringLiteral(",") + num(*f.raisedY);
        beyondCap |= *f.raisedY > cap;
    }
    if (f.loweredX)
        limits << num(*f.loweredX) + QStringLiteral(",") + num(f.y);
    if (limits.isEmpty())
        return lines;
    const QString joined = limits.join(QStringLiteral(" または "));
    if (fixedLimits(g) && g != Generator::OneOrTwo) {
        const Generator other = g == Generator::Strong1 ? Generator::Strong2 : Generator::Weak2;
        lines << QStringLiteral("10個そろう最も近い制限は ") + joined + QStringLiteral(" です（") +
                         name(other) + QStringLiteral(" で指定できます）。");
    } else if (g == Generator::OneOrTwo) {
        lines << QStringLiteral("（10個そろう最も近い制限は ") + joined +
                         QStringLiteral(" です。）")
              << retryOneOrTwo(game, f.emptyStarts, o);
        return lines;
    } else {
        lines << QStringLiteral("10個そろう最も近い制限は ") + joined +
                         QStringLiteral(" です。当選回数の制限を入力し直して下さい。");
    }
    if (beyondCap)
        lines << QStringLiteral("ただし、当選回数の上限は ") + figure(cap, fig) +
                         QStringLiteral(" 回までしか指定できません。");
    return lines;
}

// Why limits exclude every win count, where they do so by themselves.
QStringList limitsWhy(const ExactFigures &f, int cap, Figures fig)
{
    QStringList lines;
    if (!f.hasLimits)
        return lines;
    if (f.y < 0) {
        lines << QStringLiteral("当選回数が 0 回より少なくなることはありません。");
    } else if (f.x > f.y) {
        QString why = QStringLiteral("下限 ") + figure(f.x, fig) + QStringLiteral(" が上限 ") +
                      figure(f.y, fig) + QStringLiteral(" を超えています");
        if (f.x > cap)
            why += QStringLiteral("（上限は ") + figure(cap, fig) +
                   QStringLiteral(" 回までに切り詰められます）");
        lines << why + QStringLiteral("。");
    }
    return lines;
}

} // namespace

namespace {

QString impossibleLines(const Game &game, Generator g, const ExactFigures &f, int cap,
                        const GenOutcome *o, Figures fig)
{
    QStringList lines;
    lines << QStringLiteral("条件に合う組合せを10個そろえることはできません。")
          << condition(g, f, fig) << limitsWhy(f, cap, fig) << counts(game, g, f, fig);
    if (f.hasLimits)
        lines << range(f, fig);
    lines << nearest(game, g, f, cap, o, fig);
    return lines.join(CR);
}

} // namespace

QString impossibleMessage(const Game &game, Generator g, const ExactFigures &f, int cap,
                          Figures figures)
{
    return impossibleLines(game, g, f, cap, nullptr, figures);
}

QString undecidedMessage(const Game &game, Generator g, const ExactFigures &f, Figures figures)
{
    QStringList lines;
    lines << QStringLiteral("条件に合う組合せを10個そろえられるかどうか、探索の範囲内では") +
                     QStringLiteral("決まりませんでした。")
          << condition(g, f, figures);
    if (f.candidates > 0)
        lines << counts(game, g, f, figures);
    if (f.hasLimits)
        lines << QStringLiteral("当選回数の制限の幅を広げると、10個そろいやすくなります。");
    else
        lines << historyFileName(game) +
                         QStringLiteral(" の当選番号の行を確かめて、もう一度お試し下さい。");
    return lines.join(CR);
}

namespace {

QString condition(Generator g, const GenOutcome &o, bool mutual, Figures fig)
{
    QString text = QStringLiteral("条件：");
    if (o.start > 0)
        text += QStringLiteral("スタート番号が ") + num(o.start) + QStringLiteral("、");
    if (o.hasLimits)
        text += QStringLiteral("当選回数が ") + figure(o.x, fig) + QStringLiteral("～") +
                figure(o.y, fig) + QStringLiteral(" 回、");
    text += recentCondition();
    if (mutual)
        text += QStringLiteral("、") + mutualCondition(g);
    return text;
}

// The largest upper limit the win-limit input lets through.
int inputCap(int maxn)
{
    return int(std::floor(double(maxn) * 0.09)) + 1;
}

QString startAdvice(const Game &game, Generator g, const GenOutcome &o)
{
    if (g == Generator::OneOrTwo)
        return retryOneOrTwo(game, {o.start}, &o);
    return QStringLiteral("スタート番号はスタート番号の出現回数の上位10個です。") +
           name(Generator::Strong1) + QStringLiteral(" や ") + name(Generator::Strong2) +
           QStringLiteral(" をお試し下さい。");
}

} // namespace

QString failureMessage(const Game &game, Generator g, const GenOutcome &o, Figures figures)
{
    QStringList lines;
    switch (o.kind) {
    case GenOutcome::None:
    case GenOutcome::InputRefused:
        break;
    case GenOutcome::FewDraws:
        lines << name(g) + QStringLiteral(" でデータを作るには、当選番号が3回分以上必要です。")
              << QStringLiteral("（最近3回の当選番号との一致数を調べるためです。）")
              << QStringLiteral("今の ") + historyFileName(game) + QStringLiteral(" には ") +
                         num(o.maxn) + QStringLiteral(" 回分しかありません。")
              << QStringLiteral("「番号登録」で当選番号を追加してから、もう一度お試し下さい。");
        break;
    case GenOutcome::RecentUnreachable:
        if (o.start > 0) {
            lines << QStringLiteral("スタート番号 ") + num(o.start) +
                             QStringLiteral(" で始まる組合せは作れません。")
                  << condition(g, o, false, figures)
                  << QStringLiteral("最近3回の当選番号には、") + num(o.start) +
                             QStringLiteral(" 以上の番号がこの条件に足りるほどありません。")
                  << startAdvice(game, g, o);
        } else {
            lines << QStringLiteral("条件に合う組合せは作れません。")
                  << condition(g, o, false, figures)
                  << QStringLiteral("最近3回の当選番号の行から、番号が十分に読み取れません。")
                  << historyFileName(game) + QStringLiteral(" の最後の3行を確かめて下さい。");
        }
        break;
    case GenOutcome::StartTooHigh:
        lines << QStringLiteral("スタート番号 ") + num(o.start) +
                         QStringLiteral(" で始まる組合せは作れません。")
              << num(o.start) + QStringLiteral(" より大きい番号が") +
                         num(game.numbersPerTicket - 1) +
                         QStringLiteral("個ないためです（スタート番号は ") +
                         num(game.highestStartNumber()) + QStringLiteral(" 以下です）。")
              << startAdvice(game, g, o);
        break;
    case GenOutcome::Impossible:
        return impossibleLines(game, g, o.figures, inputCap(o.maxn), &o, figures);
    case GenOutcome::Undecided: {
        ExactFigures f = o.figures;
        f.hasLimits = o.hasLimits;
        f.x = o.x;
        f.y = o.y;
        f.maxn = o.maxn;
        return undecidedMessage(game, g, f, figures);
    }
    case GenOutcome::TenNotFound:
        lines << QStringLiteral("条件に合う組合せを10個そろえることができませんでした（") +
                         num(o.filled) + QStringLiteral(" 個まで作成）。")
              << condition(g, o, true, figures) << QStringLiteral("もう一度お試し下さい。");
        break;
    case GenOutcome::FewStartNumbers:
        lines << QStringLiteral("スタート番号に使える番号が10個そろいません（") + num(o.usable) +
                         QStringLiteral(" 個）。")
              << QStringLiteral("スタート番号には、過去の当選番号で最小の番号になったことがある ") +
                         num(game.highestStartNumber() - 1) +
                         QStringLiteral(" 以下の番号を、その回数の多い順に使います。");
        if (o.mode == RecommendedMode::FromTopTwenty)
            lines << QStringLiteral("「いいえ(N)」では上位20位までから選びますので、「はい(Y)」") +
                             QStringLiteral(
                                     "（上位１０ "
                                     "を選出）を選ぶか、当選番号を追加してからお試し下さい。");
        else
            lines << QStringLiteral("「番号登録」で当選番号を追加してから、もう一度お試し下さい。");
        break;
    }
    return lines.join(CR);
}

} // namespace kz::gentext
