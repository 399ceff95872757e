#pragma once

#include "wheels/guarantee.h"

#include <QtGlobal>

#include <optional>

namespace kz::wheels {

// The Schönheim bound L(v, k, t) = ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1)))):
// no set of tickets of k numbers over v numbers holds every t of them with
// fewer.
qint64 schonheimBound(int v, int k, int t);

// The fewest tickets of k numbers any wheel of v numbers keeping g can have,
// as far as it can be proved simply. For "t if t" the Schönheim bound. For
// "t if m" with m > t: from each of b tickets take k + 1 - t numbers away;
// every ticket keeps at most t - 1 numbers among those left, so if m numbers
// are left the m-subset they form meets no ticket in t. A wheel therefore
// needs b (k + 1 - t) > v - m. Also the counting bound: each ticket keeps the
// m-subsets it meets in t numbers or more, and the m-subsets through each
// number must all be kept (see bounds.cpp; 133 tickets for 5if6 over 16
// numbers). For "2 if m" also the bound of splitting the pool into the
// neighbourhoods of m - 1 numbers (see bounds.cpp): 13 tickets for 2if6 over 43
// numbers, 7 over 31 to 33. The largest of them.
qint64 wheelLowerBound(int v, int k, Guarantee g);

// The smallest wheel of tickets of k numbers published for v numbers and g,
// from the covering tables (C(v, k, t) for "t if t"), the lotto-design tables
// (L(v, k, m, t) for "t if m") and the full wheel for "k if k"; nothing where
// the tables have no entry.
std::optional<qint64> bestKnownSize(int v, int k, Guarantee g);

// The best known size the searches aim at, ending as soon as they reach it and
// spending the larger record effort on it: one of bestKnownSize's that the
// program reaches with its default effort; nothing for the others.
std::optional<qint64> aimedSize(int v, int k, Guarantee g);

} // namespace kz::wheels
