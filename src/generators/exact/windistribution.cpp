#include "generators/exact/windistribution.h"

#include <map>

namespace kz {

namespace {

std::vector<WinDistribution::Row> rowsOf(const ExactTable &table, const std::vector<int> &starts)
{
    std::map<std::uint32_t, WinDistribution::Row> rows;
    for (int s : starts) {
        for (const auto &[w, n] : table.histogram(s, false)) {
            rows[w].wins = w;
            rows[w].combinations += n;
        }
        for (const auto &[w, n] : table.histogram(s, true))
            rows[w].recent += n;
    }
    std::vector<WinDistribution::Row> out;
    for (const auto &[w, r] : rows)
        out.push_back(r);
    return out;
}

} // namespace

std::uint64_t WinDistribution::total(const std::vector<Row> &of, bool recentOnly) const
{
    std::uint64_t sum = 0;
    for (const Row &r : of)
        sum += recentOnly ? r.recent : r.combinations;
    return sum;
}

WinDistribution winDistribution(const DrawHistory &history, int start,
                                const std::vector<int> &weakStarts)
{
    WinDistribution d;
    d.done = true;
    d.maxn = history.isEmpty() ? 0 : history.maxn();
    d.start = start;
    d.weakStarts = weakStarts;
    const std::shared_ptr<const ExactTable> table = ExactTable::of(history);
    if (!table) {
        d.reachable = false;
        return d;
    }
    std::vector<int> starts;
    for (int s = 1; s <= history.game().highestStartNumber(); ++s)
        if (start == 0 || s == start)
            starts.push_back(s);
    d.rows = rowsOf(*table, starts);
    d.weakRows = rowsOf(*table, weakStarts);
    return d;
}

} // namespace kz
