#include "generators/texts/generatortexts.h"

#include <QStringList>

#include <cmath>

namespace kz::gentext {

namespace {

const QString CR = QStringLiteral("\r");

// A number as the win-limit prompt writes it: a space before a number that
// is not negative, the minus sign before one that is.
QString signedText(int v)
{
    return v >= 0 ? QLatin1Char(' ') + QString::number(v) : QString::number(v);
}

} // namespace

QString making()
{
    return QStringLiteral("ﾃﾞｰﾀ作成中");
}

QString made()
{
    return QStringLiteral("ﾃﾞｰﾀ作成終了");
}

QString madeToolTip()
{
    return QStringLiteral("当選回数を確認しましょう");
}

QString tryAgain()
{
    return QStringLiteral("Try again !");
}

QString inputMistake()
{
    return QStringLiteral("入力ミスです。");
}

QString fixedNumbersPrompt()
{
    return QStringList{QStringLiteral("例のように、固定数字を入力して下さい。"),
                       QStringLiteral("ただし、9以下の入力は、"),
                       QStringLiteral("　　　半角ｽﾍﾟｰｽ＋9以下の数字"),
                       QStringLiteral("となりますので、注意して下さい。"),
                       QStringLiteral("　<例1>  13, 1,22"),
                       QStringLiteral("　<例2>  27, 7, 3")}
            .join(CR);
}

QString fixedNumbersTitle()
{
    return QStringLiteral("固定数字入力");
}

QString fixedNumbersDefault()
{
    return QStringLiteral(" 7,17");
}

QString winLimitPrompt(Generator generator, int n)
{
    const QString example = generator == Generator::Strong2
                                    ? QStringLiteral("<例 1>  x,y  （ただし、 0<x<≦y≦")
                                    : QStringLiteral("<例 1>  x,y  （ただし、 0<x≦y≦");
    return QStringList{QStringLiteral("当選回数の制限をします。例のように入力して下さい。"),
                       example + signedText(n) + QStringLiteral(")"),
                       QStringLiteral("<例 2>　3,5"),
                       QStringLiteral("注意 1：x は") + signedText(n - 2) +
                               QStringLiteral(" 以下にして下さい。"),
                       QStringLiteral("注意 2：x=y でも良いが、その場合には") + signedText(n - 3) +
                               QStringLiteral(" 以下を入力"),
                       QStringLiteral("　　　　   して下さい。(それ以外は、危険です。)")}
            .join(CR);
}

QString winLimitTitle()
{
    return QStringLiteral("当選回数の制限");
}

QString winLimitDefault()
{
    return QStringLiteral("0,7");
}

QString recommendedQuestion()
{
    return QStringList{QStringLiteral("各データのスタート番号の選択"),
                       QStringLiteral("　　はい(Y)   ： 上位１０ を選出"),
                       QStringLiteral("　　いいえ(N) ： 上位２１ から任意選出")}
            .join(CR);
}

QString oneOrTwoQuestion()
{
    return QStringList{QStringLiteral("貴方は次回の当選番号の"),
                       QStringLiteral("   『 スタート(最小番号)は 奇数 である 』 "),
                       QStringLiteral("と予想しますか？")}
            .join(CR);
}

QString name(Generator generator)
{
    switch (generator) {
    case Generator::SemiAuto:
        return QStringLiteral("半自動");
    case Generator::Strong1:
        return QStringLiteral("強ランダム１");
    case Generator::Strong2:
        return QStringLiteral("強ランダム２");
    case Generator::Weak1:
        return QStringLiteral("弱ランダム１");
    case Generator::Weak2:
        return QStringLiteral("弱ランダム２");
    case Generator::Amazing:
        return QStringLiteral("驚異のﾗﾝﾀﾞﾑ");
    case Generator::Recommended:
        return QStringLiteral("推奨ﾗﾝﾀﾞﾑ");
    case Generator::OneOrTwo:
        return QStringLiteral("1or2ﾗﾝﾀﾞﾑ");
    }
    return QString();
}

QString recentCondition()
{
    return QStringLiteral("最近3回の当選番号との一致数が合計3個以上");
}

// The rules between the ten combinations of a generator.
QString mutualCondition(Generator g)
{
    switch (g) {
    case Generator::Strong1:
    case Generator::Strong2:
        return QStringLiteral("スタート番号がすべて異なり、どの2つも共通の番号が2個以下");
    case Generator::Amazing:
        return QStringLiteral("スタート番号がすべて異なり、どの2つも共通の番号が1個以下");
    case Generator::SemiAuto:
        return QStringLiteral("10個がすべて異なる");
    default:
        return QStringLiteral("どの2つも共通の番号が2個以下");
    }
}

} // namespace kz::gentext
