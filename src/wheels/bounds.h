#pragma once

#include "wheels/guarantee.h"

#include <QtGlobal>

#include <optional>

namespace kz::wheels {

// The Schönheim bound L(v, 6, t) = ceil(v/6 ceil((v-1)/5 ... ceil((v-t+1)/(7-t)))):
// no set of six-number tickets over v numbers holds every t of them with fewer.
qint64 schonheimBound(int v, int t);

// The fewest tickets any wheel of v numbers keeping g can have, as far as it
// can be proved simply. For "t if t" the Schönheim bound. For "t if m" with
// m > t: from each of b tickets take 7 - t numbers away; every ticket keeps at
// most t - 1 numbers among those left, so if m numbers are left the m-subset
// they form meets no ticket in t. A wheel therefore needs b (7 - t) > v - m.
qint64 wheelLowerBound(int v, Guarantee g);

// The smallest wheel of six-number tickets published for v numbers and g, from
// the covering tables (C(v, 6, t) for "t if t") and the full wheel for "6 if
// 6"; nothing where the table has no entry.
std::optional<qint64> bestKnownSize(int v, Guarantee g);

} // namespace kz::wheels
