#pragma once

namespace kz {

// The number frequency table: entry i (1 to 43) is one column of four numbers
// that always move together: row 0 the lottery number, row 1 its appearances
// in all draws, row 2 in the last 20 draws, row 3 in the last 10.
struct FreqTable
{
    int v[4][44] = {};
};

// The start-number table: entry i (1 to 43) holds a lottery number and how
// many draws it opened.
struct StartTable
{
    int number[44] = {};
    int count[44] = {};
};

} // namespace kz
