// 1-or-2 random: ten start numbers all odd or all even, each completed like
// weak random.
#include "generators/exact/exacttable.h"
#include "generators/makers.h"

#include <algorithm>

namespace kz {

namespace {

// The start numbers of a kind: the nine always used, and those the tenth is
// drawn from.
struct StartSeries
{
    std::vector<int> fixed, tenths;
    TenthStarts range;
    StartSeries(const Game &game, bool odd)
        : range(oneOrTwoTenths(game, odd ? StartParity::Odd : StartParity::Even))
    {
        for (int i = 1; i <= 9; ++i)
            fixed.push_back(odd ? 2 * i - 1 : 2 * i);
        for (int v = range.first; v <= range.last; v += 2)
            tenths.push_back(v);
    }
};

// Whether a start number has no combination that meets the tests of its own
// row: too few recent hits within reach, or (where the exact tables can be had)
// none of those with enough hits has a win count within the limits. The
// tables are asked for only when the recent draws leave the answer open; where
// they are out of reach (or may not be built), a start number with enough
// hits counts as working.
class StartCheck
{
public:
    StartCheck(const DrawHistory &history, int x, int y, bool tables)
        : m_history(history)
        , m_measures(history)
        , m_x(x)
        , m_y(y)
        , m_tables(tables)
    {}

    bool fails(int s)
    {
        if (m_measures.recentHitsBound(s) < 3)
            return true;
        if (!m_asked) {
            m_asked = true;
            if (m_tables && ExactTable::withinReach(m_history))
                m_table = ExactTable::of(m_history);
        }
        if (!m_table)
            return false;
        // Found alone where few can be members, so no start is listed whole.
        std::vector<NumberMask> own;
        return m_table->membersWithin(s, m_x, m_y, own).empty();
    }
    bool anyFails(const std::vector<int> &starts)
    {
        return std::any_of(starts.begin(), starts.end(), [&](int s) { return fails(s); });
    }
    bool allFail(const std::vector<int> &starts)
    {
        return std::all_of(starts.begin(), starts.end(), [&](int s) { return fails(s); });
    }

private:
    const DrawHistory &m_history;
    DrawMeasures m_measures;
    int m_x, m_y;
    bool m_tables; // whether the tables may be built
    bool m_asked = false;
    std::shared_ptr<const ExactTable> m_table;
};

// Whether the failure lies with the tenth start number alone: it was refused
// before the search, or it is the only one with nothing within the limits.
bool tenthFailed(const GenOutcome &out, int tenth)
{
    if (out.kind == GenOutcome::RecentUnreachable)
        return out.start == tenth;
    return out.kind == GenOutcome::Impossible && out.figures.emptyStarts == std::vector<int>{tenth};
}

} // namespace

TenthStarts oneOrTwoTenths(const Game &game, StartParity parity)
{
    // The tenth start number stays this far below the game's highest number
    // less its count of numbers, so that its row has room above it.
    constexpr int kTenthMargin = 6;
    const int top = game.highestNumber - game.numbersPerTicket - kTenthMargin;
    const bool odd = parity == StartParity::Odd;
    // The first of the kind above the nine always used, the last at most top.
    constexpr int kAlwaysUsed = 9;
    TenthStarts t;
    t.first = 2 * kAlwaysUsed + (odd ? 1 : 2);
    t.last = (top % 2 == 1) == odd ? top : top - 1;
    return t;
}

GenOutcome makeOneOrTwoTen(const GenInput &in, StartParity parity, int x, int y)
{
    const bool odd = parity == StartParity::Odd;
    const StartSeries series(in.history.game(), odd);
    int starts[10];
    std::copy(series.fixed.begin(), series.fixed.end(), starts);
    // The tenth: a random number of the same kind above the other nine (drawn
    // from 10 to the last odd one, or 11 to the last even one). Each draw
    // succeeds with a chance of about one in three, so this ends at once.
    const int last = series.range.last;
    for (;;) {
        const int v = odd ? in.rnd.upTo(last - 9) + 9 : in.rnd.upTo(last - 10) + 10;
        if ((v % 2 == 1) != odd)
            continue;
        if (std::find(starts, starts + 9, v) != starts + 9)
            continue;
        starts[9] = v;
        break;
    }
    GenOutcome out = makeAnchoredTen(in, starts, x, y);
    out.parity = parity;
    // A caller that leaves out the figures of a refusal shows no advice either.
    if (!in.limits.refusalFigures ||
        (out.kind != GenOutcome::RecentUnreachable && out.kind != GenOutcome::Impossible))
        return out;
    // What the refusal may advise: drawing the tenth anew helps only where
    // another tenth can work, the other kind only where none of its nine
    // always used and not all of its tenths fail.
    StartCheck check(in.history, x, y, in.limits.exactTables);
    out.redrawHopeless = tenthFailed(out, starts[9]) && check.allFail(series.tenths);
    const StartSeries other(in.history.game(), !odd);
    out.otherParityHopeless = check.anyFails(other.fixed) || check.allFail(other.tenths);
    return out;
}

} // namespace kz
