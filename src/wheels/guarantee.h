#pragma once

#include "base/game.h"

#include <QList>
#include <QString>

#include <optional>

namespace kz::wheels {

// "t if m": whenever m of the numbers drawn (as many as a ticket holds) lie in
// the pool, some ticket holds at least t of them.
struct Guarantee
{
    int t = 3;
    int m = 3;
    bool operator==(const Guarantee &) const = default;
};

// The guarantees a wheel of tickets of k numbers can give: t from 2 to k and
// t <= m <= k.
QList<Guarantee> allGuarantees(const Game &game);
bool isValidGuarantee(Guarantee g, int ticketNumbers);
// "3if4" and the like; nothing for any other text, 4if3 among them, or 7if7
// for tickets of six numbers.
std::optional<Guarantee> parseGuarantee(const QString &text, const Game &game);
QString guaranteeText(Guarantee g);

// A pool is one number more than a ticket holds, up to every number of the
// game, each once.
constexpr int minPoolSize(const Game &game)
{
    return game.numbersPerTicket + 1;
}

struct PoolReading
{
    QList<int> numbers; // ascending
    QString refusal;    // empty for a good pool
    bool ok() const { return refusal.isEmpty(); }
};

// Reads numbers separated by commas, spaces or other non-digits' runs of
// commas and blanks; anything that is not a whole number is refused.
PoolReading readPool(const QString &text, const Game &game);
// The same rules over numbers already read.
PoolReading checkPool(const QList<int> &numbers, const Game &game);
// The pool of the numbers 1 to v, the one the designs are built over.
QList<int> firstNumbers(int v);

} // namespace kz::wheels
