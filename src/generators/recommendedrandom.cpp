// Recommended random: per start number, the average of each later place over
// the past draws that opened with it, two to five places then drawn anew.
#include "generators/makers.h"

#include <algorithm>
#include <array>

namespace kz {

namespace {

// How many draws opened with each number, and the sums of their places 2 to
// the game's count of numbers.
struct StartAverages
{
    const Game &game;
    int count[kMaxHighestNumber + 1] = {};
    double sums[kMaxHighestNumber + 1][kMaxTicketNumbers + 1] = {};

    explicit StartAverages(const DrawHistory &history)
        : game(history.game())
    {
        const int maxn = history.isEmpty() ? 0 : history.maxn();
        for (int d = 1; d <= maxn; ++d) {
            const int s = leadingNumber(history.drawPiece(d, 1));
            if (s < 1 || s > game.highestNumber)
                continue;
            ++count[s];
            for (int p = 2; p <= game.numbersPerTicket; ++p)
                sums[s][p] += leadingNumber(history.drawPiece(d, p));
        }
    }
    // Place p of the template of s: the whole part of 0.4 plus the average.
    int place(int s, int p) const { return int(0.4 + sums[s][p] / count[s]); }
    // A start number needs a past draw to average over, and a free number above
    // the later places (the highest start number has none: its only draw is
    // the highest numbers).
    bool usable(int s) const { return s >= 1 && s < game.highestStartNumber() && count[s] > 0; }
};

// The ten start numbers, or nothing when ten usable ones cannot be had.
std::optional<std::array<int, 10>> chooseStarts(const StartTable &table, RandomSource &rnd,
                                                const StartAverages &avg, RecommendedMode mode,
                                                int &usableFound)
{
    std::array<int, 10> s{};
    if (mode == RecommendedMode::TopTen) {
        // The next usable entry of the ranking stands in for an unusable one.
        int found = 0;
        for (int e = 1; e <= avg.game.highestNumber && found < 10; ++e)
            if (avg.usable(table.number[e]))
                s[size_t(found++)] = table.number[e];
        usableFound = found;
        if (found < 10)
            return std::nullopt;
        return s;
    }
    usableFound = 0;
    for (int e = 1; e <= 20; ++e)
        usableFound += avg.usable(table.number[e]);
    if (usableFound < 10)
        return std::nullopt;
    // Slot i draws from entries 1 to 21 - i, again while the entry's number is
    // taken or unusable. The shrinking range can run dry after unlucky early
    // draws; the choice then begins anew, a bounded number of times.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        bool dry = false;
        for (int i = 1; i <= 10 && !dry; ++i) {
            const auto open = [&](int e) {
                const int n = table.number[e];
                return avg.usable(n) &&
                       std::find(s.begin(), s.begin() + (i - 1), n) == s.begin() + (i - 1);
            };
            int choices = 0;
            for (int e = 1; e <= 21 - i; ++e)
                choices += open(e);
            if (choices == 0) {
                dry = true;
                break;
            }
            int e;
            do
                e = rnd.upTo(21 - i);
            while (!open(e));
            s[size_t(i - 1)] = table.number[e];
        }
        if (!dry)
            return s;
    }
    return std::nullopt;
}

// One combination of start number s: the template of averages, m places drawn anew.
Candidate recommended(RandomSource &rnd, const StartAverages &avg, int s)
{
    const int last = avg.game.numbersPerTicket, highest = avg.game.highestNumber;
    // The later places, 2 to last: two of them to all of them drawn anew.
    const int later = last - 1;
    int place[kMaxTicketNumbers + 1] = {};
    for (int p = 2; p <= last; ++p)
        place[p] = avg.place(s, p);
    bool replaced[kMaxTicketNumbers + 1] = {};
    const auto holds = [&](int x) {
        for (int p = 2; p <= last; ++p)
            if (place[p] == x)
                return true;
        return false;
    };
    const auto replace = [&](int q) {
        int x;
        do
            x = rnd.upTo(highest);
        while (x <= s || holds(x));
        place[q] = x;
        replaced[q] = true;
    };
    const int m = int((later - 1) * rnd.next() + 2);
    for (int i = 0; i < m; ++i) {
        int q;
        do
            q = int(later * rnd.next() + 2);
        while (replaced[q]);
        replace(q);
    }
    // Averages over draws whose numbers stand out of order can repeat, or lie
    // outside s + 1 to the highest number; such template places are drawn anew
    // like the others, so that the combination still holds different numbers
    // above s.
    for (int p = 2; p <= last; ++p) {
        if (replaced[p])
            continue;
        bool repeats = false;
        for (int o = 2; o <= last; ++o)
            if (o != p && place[o] == place[p] && (o < p || replaced[o]))
                repeats = true;
        if (place[p] <= s || place[p] > highest || repeats)
            replace(p);
    }
    Candidate c;
    c.n[0] = s;
    for (int p = 2; p <= last; ++p)
        c.n[p - 1] = place[p];
    c.settle();
    return c;
}

} // namespace

bool recommendedTemplate(const DrawHistory &history, int s, std::span<int> places)
{
    const StartAverages avg(history);
    if (s < 1 || s > avg.game.highestNumber || avg.count[s] == 0)
        return false;
    for (int p = 2; p <= avg.game.numbersPerTicket && size_t(p - 2) < places.size(); ++p)
        places[size_t(p - 2)] = avg.place(s, p);
    return true;
}

GenOutcome makeRecommendedTen(const GenInput &in, const StartTable &table, RecommendedMode mode)
{
    GenOutcome out;
    out.maxn = in.history.isEmpty() ? 0 : in.history.maxn();
    out.mode = mode;
    const StartAverages avg(in.history);
    const std::optional<std::array<int, 10>> starts =
            chooseStarts(table, in.rnd, avg, mode, out.usable);
    if (!starts) {
        out.kind = GenOutcome::FewStartNumbers;
        return out;
    }
    Candidate made[10];
    for (int i = 0; i < 10; ++i)
        made[i] = recommended(in.rnd, avg, (*starts)[size_t(i)]);
    out.rows = tenTexts(made);
    return out;
}

} // namespace kz
