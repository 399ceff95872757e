#pragma once

// The best 25 numbers of a history as the best-25 panel lists them after a
// fresh count.

#include <QList>

namespace kz {

class DrawHistory;

struct NumberCount
{
    int number = 0;
    int count = 0;
};

// The 25 most drawn numbers over all draws (window 0), the latest 20 (1) or
// the latest 10 (2), most first.
QList<NumberCount> best25(const DrawHistory &history, int window);

} // namespace kz
