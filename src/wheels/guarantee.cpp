#include "wheels/guarantee.h"

#include <QRegularExpression>

#include <algorithm>

namespace kz::wheels {

QList<Guarantee> allGuarantees(const Game &game)
{
    QList<Guarantee> all;
    for (int t = 2; t <= game.numbersPerTicket; ++t)
        for (int m = t; m <= game.numbersPerTicket; ++m)
            all.append({t, m});
    return all;
}

bool isValidGuarantee(Guarantee g, int ticketNumbers)
{
    return g.t >= 2 && g.t <= g.m && g.m <= ticketNumbers && ticketNumbers <= kMaxTicketNumbers;
}

std::optional<Guarantee> parseGuarantee(const QString &text, const Game &game)
{
    static const QRegularExpression form(QStringLiteral("^([0-9])if([0-9])$"));
    const auto match = form.match(text.trimmed().toLower());
    if (!match.hasMatch())
        return std::nullopt;
    const Guarantee g{match.captured(1).toInt(), match.captured(2).toInt()};
    if (!isValidGuarantee(g, game.numbersPerTicket))
        return std::nullopt;
    return g;
}

QString guaranteeText(Guarantee g)
{
    return QStringLiteral("%1if%2").arg(g.t).arg(g.m);
}

namespace {

QString notANumberOfTheGame(const Game &game, const QString &text)
{
    return QStringLiteral("1 から %1 までの数字ではありません: %2")
            .arg(game.highestNumber)
            .arg(text);
}

} // namespace

PoolReading checkPool(const QList<int> &numbers, const Game &game)
{
    PoolReading reading;
    QList<int> seen;
    for (int n : numbers) {
        if (n < 1 || n > game.highestNumber) {
            reading.refusal = notANumberOfTheGame(game, QString::number(n));
            return reading;
        }
        if (seen.contains(n)) {
            reading.refusal = QStringLiteral("同じ数字が二度あります: %1").arg(n);
            return reading;
        }
        seen.append(n);
    }
    if (seen.size() < minPoolSize(game)) {
        reading.refusal = QStringLiteral("数字が %1 個しかありません (%2 個以上必要です)")
                                  .arg(seen.size())
                                  .arg(minPoolSize(game));
        return reading;
    }
    std::sort(seen.begin(), seen.end());
    reading.numbers = seen;
    return reading;
}

PoolReading readPool(const QString &text, const Game &game)
{
    static const QRegularExpression separators(QStringLiteral("[,、，\\s\\x{3000}]+"));
    QList<int> numbers;
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        bool ok = false;
        const int n = piece.toInt(&ok);
        // Digits only: "+5", "0x10" or "5a" are not numbers of a pool.
        const bool digits =
                std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); });
        if (!ok || !digits || piece.size() > Game::kNumberWidth) {
            PoolReading reading;
            reading.refusal = QStringLiteral("数字ではありません: %1").arg(piece);
            if (ok && digits)
                reading.refusal = notANumberOfTheGame(game, piece);
            return reading;
        }
        numbers.append(n);
    }
    return checkPool(numbers, game);
}

QList<int> firstNumbers(int v)
{
    QList<int> pool;
    for (int n = 1; n <= v; ++n)
        pool.append(n);
    return pool;
}

} // namespace kz::wheels
