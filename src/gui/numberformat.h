#pragma once

// The analysis windows show counts grouped by three with commas, as the rest
// of the program does.
#include "base/grouping.h"
