#include "generators/exact/exactten.h"

#include "generators/tenassembly.h"

#include <algorithm>
#include <bit>

namespace kz {

namespace {

// Members of the tables drawn at one slot before those that fit are counted.
constexpr int kSlotTries = 4096;

int startOf(NumberMask m)
{
    return std::countr_zero(m);
}

// The candidates of a slot: runs of table members, drawn from as one list.
struct Pool
{
    std::vector<std::span<const NumberMask>> parts;
    std::vector<std::uint64_t> before; // members in the parts before each
    std::uint64_t total = 0;

    void add(std::span<const NumberMask> part)
    {
        parts.push_back(part);
        before.push_back(total);
        total += part.size();
    }
    NumberMask at(std::uint64_t i) const
    {
        const size_t p =
                size_t(std::upper_bound(before.begin(), before.end(), i) - before.begin()) - 1;
        return parts[p][size_t(i - before[p])];
    }
    int startsWith() const
    {
        int n = 0;
        for (const auto &p : parts)
            n += !p.empty();
        return n;
    }
};

// A uniformly random member of the pool that fits beside made[0..k-1]: drawn
// until one fits, and where that takes long, one of those that fit, counted
// exactly. Nothing when none fits.
template<typename Fits>
std::optional<NumberMask> drawSlot(const Pool &pool, RandomSource &rnd, const NumberMask *made,
                                   int k, const Fits &fits)
{
    if (pool.total == 0)
        return std::nullopt;
    for (int t = 0; t < kSlotTries; ++t) {
        const NumberMask c = pool.at(std::uint64_t(rnd.upTo(int(pool.total)) - 1));
        if (fits(c, made, k))
            return c;
    }
    std::uint64_t count = 0;
    for (const auto &part : pool.parts)
        for (NumberMask c : part)
            count += fits(c, made, k);
    if (count == 0)
        return std::nullopt;
    std::uint64_t j = std::uint64_t(rnd.upTo(int(count)) - 1);
    for (const auto &part : pool.parts)
        for (NumberMask c : part)
            if (fits(c, made, k) && j-- == 0)
                return c;
    return std::nullopt;
}

bool fitStrong(NumberMask c, const NumberMask *made, int k)
{
    for (int i = 0; i < k; ++i)
        if (startOf(made[i]) == startOf(c) || !fitsBeside(made[i], c, 2))
            return false;
    return true;
}

bool fitAnchored(NumberMask c, const NumberMask *made, int k)
{
    for (int i = 0; i < k; ++i)
        if (!fitsBeside(made[i], c, 2))
            return false;
    return true;
}

bool fitAmazing(NumberMask c, const NumberMask *made, int k)
{
    for (int i = 0; i < k; ++i)
        if (startOf(made[i]) == startOf(c) || !fitsBeside(made[i], c, 1))
            return false;
    return true;
}

// The groups of a search: every start number, or the ten fixed ones.
using StartList = std::vector<int>;

// The members of each start number with a win count from x to y, and what
// holds those the table did not list.
struct Groups
{
    std::vector<std::vector<NumberMask>> own;
    std::vector<std::span<const NumberMask>> of;

    Groups(const ExactTable &table, const StartList &starts, long long x, long long y)
        : own(starts.size())
    {
        for (size_t i = 0; i < starts.size(); ++i)
            of.push_back(table.membersWithin(starts[i], x, y, own[i]));
    }
    Groups() = default;

    // The groups when they hold at most `most` members in all; found at the
    // cost of about that many, else nothing.
    static std::optional<Groups> ifFew(const ExactTable &table, const StartList &starts,
                                       long long x, long long y, size_t most)
    {
        std::optional<Groups> g(std::in_place);
        g->own.resize(starts.size());
        size_t total = 0;
        for (size_t i = 0; i < starts.size(); ++i) {
            const std::optional<std::span<const NumberMask>> in =
                    table.membersWithinIfFew(starts[i], x, y, g->own[i], most - total);
            if (!in)
                return std::nullopt;
            g->of.push_back(*in);
            total += in->size();
        }
        return g;
    }
};

// Whether the groups leave room for ten: every fixed group has a member, or
// ten groups of different start numbers have.
bool roomForTen(const std::vector<std::span<const NumberMask>> &groups, bool fixed)
{
    size_t filled = 0;
    for (const auto &g : groups) {
        if (fixed && g.empty())
            return false;
        filled += !g.empty();
    }
    return filled >= 10;
}

// Members within the limits beyond which the candidates are measured rather
// than looked up among them.
constexpr size_t kMostLookedUp = 4096;

// Whether the bounds of the win counts alone show that no ten exist: a fixed
// start number, or all but nine of them, with no member within the limits.
bool surelyNoTen(const ExactTable &table, const StartList &starts, bool fixed, long long x,
                 long long y)
{
    size_t open = starts.size();
    for (int s : starts)
        if (x > y || table.surelyAbove(s, y)) {
            if (fixed)
                return true;
            --open;
        }
    return open < 10;
}

StartList everyStart(const Game &game)
{
    StartList all;
    for (int s = 1; s <= game.highestStartNumber(); ++s)
        all.push_back(s);
    return all;
}

// The exact figures of a condition under win limits, and the nearest limits
// that give ten (the searches for those use a random source of their own, so
// they leave the generator's untouched).
ExactFigures limitFigures(const ExactTable &table, const StartList &starts, bool fixed, long long x,
                          long long y)
{
    ExactFigures f;
    f.hasLimits = true;
    f.x = x;
    f.y = y;
    f.maxn = table.maxn();
    if (fixed)
        f.fixedStarts = starts;
    // The figures look at every member of these start numbers.
    table.list(starts);
    const Groups limited(table, starts, x, y);
    for (size_t i = 0; i < starts.size(); ++i) {
        const int s = starts[i];
        const std::span<const NumberMask> in = limited.of[i];
        f.candidates += in.size();
        f.starts += !in.empty();
        if (fixed && in.empty())
            f.emptyStarts.push_back(s);
        std::uint32_t least = 0, most = 0;
        if (table.winRange(s, least, most)) {
            f.least = f.rangeKnown ? std::min(f.least, least) : least;
            f.most = f.rangeKnown ? std::max(f.most, most) : most;
            f.rangeKnown = true;
        }
    }
    if (!f.rangeKnown) {
        f.noLimitsGiveTen = true;
        return f;
    }
    RandomSource own;
    own.seed(20240613);
    const auto hasTen = [&](long long lo, long long hi) {
        const Groups within(table, starts, lo, hi);
        const std::vector<std::span<const NumberMask>> &groups = within.of;
        // Ten drawn slot by slot settle it at once where there are many.
        NumberMask made[10];
        int k = 0;
        if (fixed) {
            for (; k < 10; ++k) {
                Pool pool;
                pool.add(groups[size_t(k)]);
                const std::optional<NumberMask> c = drawSlot(pool, own, made, k, fitAnchored);
                if (!c)
                    break;
                made[k] = *c;
            }
        } else {
            Pool pool;
            for (const auto &g : groups)
                pool.add(g);
            for (; k < 10; ++k) {
                const std::optional<NumberMask> c = drawSlot(pool, own, made, k, fitStrong);
                if (!c)
                    break;
                made[k] = *c;
            }
        }
        return k == 10 || searchTen(groups, fixed, 2, own).kind == TenSearch::Found;
    };
    const long long least = f.least, most = f.most;
    if (!hasTen(least, most)) {
        f.noLimitsGiveTen = true;
        return f;
    }
    // Widening the limits only adds combinations, so the smallest upper limit
    // (and the largest lower one) that gives ten is found by halving.
    if (y < most && x <= most && hasTen(x, most)) {
        long long lo = std::max({y, x, least}), hi = most; // hasTen(x, hi) holds
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (hasTen(x, mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        f.raisedY = hi;
    }
    if (x > least && y >= least && hasTen(least, y)) {
        long long lo = least, hi = std::min({x, y, most}); // hasTen(lo, y) holds
        while (lo < hi) {
            const long long mid = hi - (hi - lo) / 2;
            if (hasTen(mid, y))
                lo = mid;
            else
                hi = mid - 1;
        }
        f.loweredX = lo;
    }
    return f;
}

ExactTen fromSearch(const TenSearch &s)
{
    ExactTen out;
    out.kind = s.kind == TenSearch::Found        ? ExactTen::Made
               : s.kind == TenSearch::Impossible ? ExactTen::Impossible
                                                 : ExactTen::Undecided;
    std::copy(s.made, s.made + 10, out.made);
    return out;
}

// Fills slots k to 9 with the maker's candidates, at most `tries` for each;
// gives the slot at which they ran out (10 when all are filled).
// With `members` (sorted), a candidate passes its own tests when it is one
// of them.
template<typename Fits>
int byCandidates(const MakerCandidates &maker, NumberMask *made, int k, const Fits &fits,
                 std::uint64_t tries, const std::vector<NumberMask> *members = nullptr)
{
    if (!maker.make)
        return k;
    const auto candidate = [&](int slot) -> std::optional<NumberMask> {
        if (!members)
            return maker.make(slot);
        const NumberMask c = maker.untested(slot);
        if (std::binary_search(members->begin(), members->end(), c))
            return c;
        return std::nullopt;
    };
    for (; k < 10; ++k) {
        bool got = false;
        for (std::uint64_t t = 0; t < tries && !got; ++t) {
            const std::optional<NumberMask> c = candidate(k);
            if (c && fits(*c, made, k)) {
                made[k] = *c;
                got = true;
            }
        }
        if (!got)
            return k;
    }
    return 10;
}

// Where the maker's candidates ran out at slot k: the tables, or, where they
// are out of reach, more candidates within the bound. Nothing when the ten
// are complete or undecided (out says which).
template<typename Fits>
std::shared_ptr<const ExactTable> tablesFor(const MakerCandidates &maker, ExactTen &out, int &k,
                                            const Fits &fits)
{
    std::shared_ptr<const ExactTable> table = maker.table ? maker.table() : nullptr;
    if (table)
        return table;
    k = byCandidates(maker, out.made, k, fits, maker.triesWithoutTable);
    if (k < 10)
        out.kind = ExactTen::Undecided;
    return nullptr;
}

// Calls visit(c) for every combination of the game, in ascending order of
// text, that fits beside made[0..k-1] as amazing random's slots must: it
// opens with a start number none of them opens with and shares at most one
// number with each.
template<typename Visit>
void forAmazingFits(const Game &game, const NumberMask *made, int k, const Visit &visit)
{
    NumberMask takenStarts = 0;
    for (int i = 0; i < k; ++i)
        takenStarts |= made[i] & (~made[i] + 1);
    const int numbers = game.numbersPerTicket, highest = game.highestNumber;
    const auto step = [&](const auto &self, int depth, int from, NumberMask c) -> void {
        if (depth == numbers) {
            visit(c);
            return;
        }
        for (int v = from; v <= highest - (numbers - depth - 1); ++v) {
            const NumberMask with = c | (NumberMask(1) << v);
            if (depth == 0 && (takenStarts & (NumberMask(1) << v)))
                continue;
            bool fits = true;
            for (int i = 0; i < k && fits; ++i)
                fits = std::popcount(with & made[i]) <= 1;
            if (fits)
                self(self, depth + 1, v + 1, with);
        }
    };
    step(step, 0, 1, 0);
}

} // namespace

MakerCandidates fromTable(std::shared_ptr<const ExactTable> table)
{
    MakerCandidates m;
    m.game = table ? &table->game() : nullptr;
    m.table = [table]() { return table; };
    return m;
}

// The ten of a maker under win limits: its own random candidates while they
// come, then uniform members of the exact tables, then the exact search.
// Strong random draws every slot from one pool of all its start numbers; an
// anchored maker gives slot k a pool of starts[k] alone.
template<typename Fits>
ExactTen tenWithinLimits(const MakerCandidates &maker, RandomSource &rnd, const Fits &fits,
                         const StartList &starts, bool anchored, long long x, long long y)
{
    ExactTen out;
    // Where the tables are at hand: when they show at once that no ten exist,
    // the candidates could only fail; when they hold few members within the
    // limits, a candidate passes its tests when it is one of them.
    const std::shared_ptr<const ExactTable> kept = maker.keptTable ? maker.keptTable() : nullptr;
    std::optional<Groups> few;
    std::vector<NumberMask> members;
    if (kept) {
        if (!surelyNoTen(*kept, starts, anchored, x, y) && maker.untested)
            few = Groups::ifFew(*kept, starts, x, y, kMostLookedUp);
        if (surelyNoTen(*kept, starts, anchored, x, y) || (few && !roomForTen(few->of, anchored))) {
            out.kind = ExactTen::Impossible;
            if (maker.refusalFigures)
                out.figures = limitFigures(*kept, starts, anchored, x, y);
            return out;
        }
        if (few) {
            for (const auto &g : few->of)
                members.insert(members.end(), g.begin(), g.end());
            std::sort(members.begin(), members.end());
        }
    }
    int k = byCandidates(maker, out.made, 0, fits, maker.tries, few ? &members : nullptr);
    if (k == 10)
        return out;
    const std::shared_ptr<const ExactTable> table = tablesFor(maker, out, k, fits);
    if (!table)
        return out;
    const Groups limited = few && table == kept ? std::move(*few) : Groups(*table, starts, x, y);
    std::vector<Pool> pools(anchored ? starts.size() : 1);
    for (size_t i = 0; i < starts.size(); ++i)
        pools[anchored ? i : 0].add(limited.of[i]);
    std::vector<std::span<const NumberMask>> groups;
    for (const Pool &pool : pools)
        groups.insert(groups.end(), pool.parts.begin(), pool.parts.end());
    for (; k < 10; ++k) {
        const std::optional<NumberMask> c =
                drawSlot(pools[anchored ? size_t(k) : 0], rnd, out.made, k, fits);
        if (!c)
            break;
        out.made[k] = *c;
    }
    if (k == 10)
        return out;
    out = fromSearch(searchTen(groups, anchored, 2, rnd));
    if (out.kind != ExactTen::Made && maker.refusalFigures)
        out.figures = limitFigures(*table, starts, anchored, x, y);
    return out;
}

ExactTen strongTen(const MakerCandidates &maker, RandomSource &rnd, long long x, long long y)
{
    return tenWithinLimits(maker, rnd, fitStrong, everyStart(*maker.game), false, x, y);
}

ExactTen anchoredTen(const MakerCandidates &maker, RandomSource &rnd, const int (&starts)[10],
                     long long x, long long y)
{
    return tenWithinLimits(maker, rnd, fitAnchored, StartList(starts, starts + 10), true, x, y);
}

ExactTen amazingTen(const MakerCandidates &maker, const DrawHistory &history, RandomSource &rnd)
{
    ExactTen out;
    int k = byCandidates(maker, out.made, 0, fitAmazing, maker.tries);
    if (k == 10)
        return out;
    const BorrowWeights weights(history);
    // Where the maker measures single combinations and the tables could be
    // built, the slots are filled from those measures, and the tables are
    // built only for the search at the end.
    const bool measured = maker.winCountOf && maker.isMember && maker.table &&
                          weights.withinReach() && ExactTable::withinReach(history);
    std::shared_ptr<const ExactTable> table;
    if (!measured) {
        table = weights.withinReach() ? tablesFor(maker, out, k, fitAmazing) : nullptr;
        if (!weights.withinReach()) {
            k = byCandidates(maker, out.made, k, fitAmazing, maker.triesWithoutTable);
            if (k < 10)
                out.kind = ExactTen::Undecided;
        }
        if (!table)
            return out;
    }
    const auto winCountOf = [&](NumberMask c) {
        return measured ? maker.winCountOf(c) : table->winCountOf(c);
    };
    const auto isMember = [&](NumberMask c) {
        return measured ? maker.isMember(c) : table->isMember(c);
    };
    const int highestStart = history.game().highestStartNumber();
    const NumberMask lendable = weights.lendable();
    for (bool tried = true; k < 10; ++k, tried = false) {
        // The maker's candidates first (not again at the slot they ran out at).
        if (!tried) {
            const int reached = byCandidates(maker, out.made, k, fitAmazing, maker.tries);
            if (reached > k) {
                k = reached - 1;
                continue;
            }
        }
        // Rare by now: the members that fit, with the maker's weights, in the
        // order of the table's lists (by start number, then by win count,
        // then in ascending order of text). They are found from the slots
        // filled, which leave few, rather than among every member.
        std::vector<std::pair<std::uint64_t, NumberMask>> found; // (start, win count), mask
        forAmazingFits(history.game(), out.made, k, [&](NumberMask c) {
            if ((c & lendable) && isMember(c))
                found.emplace_back((std::uint64_t(startOf(c)) << 32) | winCountOf(c), c);
        });
        std::stable_sort(found.begin(), found.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<double> weight;
        weight.reserve(found.size());
        double total = 0;
        for (const auto &f : found) {
            weight.push_back(weights.weight(f.second));
            total += weight.back();
        }
        if (found.empty() || !(total > 0))
            break;
        const double r = rnd.next() * total;
        double sum = 0;
        size_t i = 0;
        for (; i + 1 < found.size(); ++i) {
            sum += weight[i];
            if (r < sum)
                break;
        }
        out.made[k] = found[i].second;
    }
    if (k == 10)
        return out;
    if (!table)
        table = maker.table();
    // The maker's candidates with three recent hits, by start number: the
    // table's own lists where every number can be lent (any long history),
    // else copies of those members that hold one.
    table->list(everyStart(history.game()));
    std::vector<std::vector<NumberMask>> own(size_t(highestStart) + 1);
    std::vector<std::span<const NumberMask>> members(size_t(highestStart) + 1);
    for (int s = 1; s <= highestStart; ++s) {
        const std::span<const NumberMask> all = table->masks(s);
        if (std::all_of(all.begin(), all.end(),
                        [lendable](NumberMask c) { return c & lendable; })) {
            members[size_t(s)] = all;
            continue;
        }
        for (NumberMask c : all)
            if (c & lendable)
                own[size_t(s)].push_back(c);
        members[size_t(s)] = own[size_t(s)];
    }
    const std::vector<std::span<const NumberMask>> groups(members.begin() + 1, members.end());
    out = fromSearch(searchTen(groups, false, 1, rnd));
    if (out.kind != ExactTen::Made) {
        ExactFigures &f = out.figures;
        f.maxn = table->maxn();
        for (int s = 1; s <= highestStart; ++s) {
            f.candidates += members[size_t(s)].size();
            f.starts += !members[size_t(s)].empty();
        }
    }
    return out;
}

void takeExact(GenOutcome &out, const ExactTen &ten)
{
    switch (ten.kind) {
    case ExactTen::Made: {
        Candidate made[10];
        for (int k = 0; k < 10; ++k)
            made[k].setMask(ten.made[k]);
        out.rows = tenTexts(made);
        return;
    }
    case ExactTen::Impossible:
        out.kind = GenOutcome::Impossible;
        break;
    case ExactTen::Undecided:
        out.kind = GenOutcome::Undecided;
        break;
    }
    out.figures = ten.figures;
}

} // namespace kz
