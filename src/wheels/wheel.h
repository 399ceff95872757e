#pragma once

#include "wheels/guarantee.h"
#include "wheels/verify.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kz::wheels {

struct WheelRequest
{
    QList<int> pool; // 7 to 43 different numbers from 1 to 43
    Guarantee guarantee;
    quint64 seed = 1;
    // The work the search may do, in millions of subsets visited (the
    // construction and the check count too); 0 takes defaultEffort.
    qint64 effort = 0;
};

// Told how far the work is, in thousandths; answers false to stop it.
using WheelProgress = std::function<bool(int permille)>;

struct Wheel
{
    std::vector<Ticket> tickets; // each ascending, the list in ascending order
    qint64 fullWheel = 0;        // C(v, 6): every combination of the pool
    bool cancelled = false;
    QString failure; // empty unless the request could not be served
    bool ok() const { return !cancelled && failure.isEmpty(); }
};

// An effort that scales with the pool and the guarantee: v / 14 per subset of
// the pool the guarantee speaks of, so that the small pools end soon, and a
// ceiling that bounds the largest to about half a minute.
constexpr qint64 kMaxEffort = 1'000'000'000;
qint64 defaultEffort(int poolSize, Guarantee g);

// The number of combinations of the pool.
qint64 fullWheelSize(int poolSize);

// Builds a wheel, then searches for smaller ones: with the number of tickets
// fixed, moves that change one number of one ticket look for a set of tickets
// leaving no subset uncovered; each success drops a ticket and searches again.
// The same request gives the same tickets. The wheel returned has been checked
// exhaustively; a request that breaks the pool or guarantee rules is refused.
Wheel makeWheel(const WheelRequest &request, const WheelProgress &progress = {});

// "ﾎｲｰﾙ 15 口 (ﾌﾙﾎｲｰﾙ 924 口)": the count beside the full wheel's.
QString wheelCountText(qint64 tickets, qint64 fullWheel);

// The tickets as combination texts, in order.
QStringList ticketTexts(const std::vector<Ticket> &tickets);

} // namespace kz::wheels
