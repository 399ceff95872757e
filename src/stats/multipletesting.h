#pragma once

#include <vector>

namespace kz {

// The Benjamini-Hochberg adjusted p-values of several tests run on the same
// data, in the order given: the i-th smallest p times m / i, made monotone from
// the largest down and capped at 1. An adjusted p below a level keeps the
// expected share of false findings among the findings at that level.
std::vector<double> benjaminiHochberg(const std::vector<double> &p);

} // namespace kz
