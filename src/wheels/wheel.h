#pragma once

#include "base/grouping.h"
#include "wheels/guarantee.h"
#include "wheels/verify.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kz::wheels {

struct WheelRequest
{
    // The game whose tickets the wheel is made of: their numbers, and those of
    // the pool.
    Game game = kGame6of43;
    QList<int> pool; // one more than a ticket holds, up to every number of the game
    Guarantee guarantee;
    quint64 seed = 1;
    // The work the searches may do together, in millions of subsets visited
    // (the constructions count too); 0 takes defaultEffort.
    qint64 effort = 0;
    // The threads the searches share; 0 for every core the program may use.
    // The tickets never depend on it.
    int threads = 0;
};

// Told how far the work is, in thousandths; answers false to stop it.
using WheelProgress = std::function<bool(int permille)>;

// What a wheel is worth, beside its tickets: the fewest any wheel of its
// pool and guarantee can have, the smallest one published, and how many
// m-subsets of the pool the exhaustive check found held.
struct WheelCertificate
{
    qint64 lowerBound = 0;
    std::optional<qint64> bestKnown;
    qint64 checkedSubsets = 0;
};

struct Wheel
{
    std::vector<Ticket> tickets; // each ascending, the list in ascending order
    qint64 fullWheel = 0;        // C(v, k): every combination of the pool
    WheelCertificate certificate;
    bool cancelled = false;
    QString failure; // empty unless the request could not be served
    bool ok() const { return !cancelled && failure.isEmpty(); }
};

// An effort that scales with the pool and the guarantee: 3 v / 7 per subset
// of the pool the guarantee speaks of, so that the small pools end soon, and a
// ceiling that bounds the largest.
constexpr qint64 kMaxEffort = 1'000'000'000;
qint64 defaultEffort(int poolSize, int ticketNumbers, Guarantee g);

// The number of combinations of the pool.
qint64 fullWheelSize(int poolSize, int ticketNumbers);

// The number of independent searches a wheel is the best of.
constexpr int kSearchRuns = 12;

// Builds a wheel: a known design where one fits the pool and is as small as
// the best known, else kSearchRuns searches from seeds made from the request's
// (see runSearch), on as many threads as asked, ending as soon as one has the
// lower bound or the best known size. The search that reaches that size with
// the least work (the first in order among equals) gives the tickets, else the
// smallest wheel found (the first in order among equals), so the same request
// gives the same tickets whatever the number of threads. The wheel returned
// has been checked exhaustively; a request that breaks the pool or guarantee
// rules is refused. The progress is told from the calling thread.
Wheel makeWheel(const WheelRequest &request, const WheelProgress &progress = {});

// "ﾎｲｰﾙ 15 口 (ﾌﾙﾎｲｰﾙ 924 口)": the count beside the full wheel's, its
// figures in the style of the front end that shows it.
QString wheelCountText(qint64 tickets, qint64 fullWheel, Figures figures);

// The certificate as tab-separated lines: "tickets", "lower", "best" ("-" when
// none is published) and "checked", each with its figure.
QStringList certificateLines(const Wheel &wheel);
// The certificate in a line for the window:
// "下限 77 口・既知の最良 77 口・全 1,540 通りを確認済み".
QString certificateText(const Wheel &wheel);

// A count with its thousands marked: 1540 as "1,540".
QString figureText(qint64 n);

// The tickets as combination texts, in order.
QStringList ticketTexts(const std::vector<Ticket> &tickets);

} // namespace kz::wheels
