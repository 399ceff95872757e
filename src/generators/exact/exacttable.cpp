#include "generators/exact/exacttable.h"

#include "base/parallel.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>

namespace kz {

namespace {

// A limit of the win counts as the counts are kept (0 to 2^32 - 1).
std::uint32_t countLimit(long long limit)
{
    return std::uint32_t(std::clamp<long long>(limit, 0, UINT32_MAX));
}

ExactTable::Histogram histogramOf(const std::uint32_t *w, size_t n)
{
    ExactTable::Histogram out;
    if (n == 0)
        return out;
    const auto [lo, hi] = std::minmax_element(w, w + n);
    const std::uint32_t least = *lo, span = *hi - *lo;
    if (span < (1u << 22)) {
        std::vector<std::uint32_t> count(size_t(span) + 1);
        for (size_t i = 0; i < n; ++i)
            ++count[w[i] - least];
        for (size_t v = 0; v < count.size(); ++v)
            if (count[v])
                out.emplace_back(least + std::uint32_t(v), count[v]);
        return out;
    }
    std::vector<std::uint32_t> sorted(w, w + n);
    std::sort(sorted.begin(), sorted.end());
    for (std::uint32_t v : sorted) {
        if (out.empty() || out.back().first != v)
            out.emplace_back(v, 0);
        ++out.back().second;
    }
    return out;
}

ExactTable::Histogram merged(const std::vector<const ExactTable::Histogram *> &parts)
{
    std::map<std::uint32_t, std::uint64_t> sum;
    for (const ExactTable::Histogram *h : parts)
        for (const auto &[w, n] : *h)
            sum[w] += n;
    ExactTable::Histogram out;
    for (const auto &[w, n] : sum)
        out.emplace_back(w, std::uint32_t(n));
    return out;
}

// Win counts are ordered by dense counts up to this span of them; wider spans
// (histories of millions of draws) are sorted instead.
constexpr size_t kMaxDenseCounts = size_t(1) << 22;

// The recent hits a combination needs to be a member.
constexpr std::uint32_t kRecentHitsWanted = 3;

// Members of a start number not listed yet found alone, beyond which the
// whole start is listed instead.
constexpr size_t kMostFoundAlone = 1 << 16;

void raiseBound(std::atomic<std::uint32_t> &bound, std::uint32_t least)
{
    std::uint32_t now = bound.load(std::memory_order_relaxed);
    while (now < least && !bound.compare_exchange_weak(now, least, std::memory_order_relaxed)) {}
}

} // namespace

bool ExactTable::withinReach(const DrawHistory &history)
{
    return WinKernel::of(history.game()) && !winInputsOf(history).tooManyText;
}

std::shared_ptr<const ExactTable> ExactTable::build(const DrawHistory &history, int threads)
{
    const WinKernel *kernel = WinKernel::of(history.game());
    if (!kernel)
        return nullptr;
    const WinInputs in = winInputsOf(history);
    if (in.tooManyText)
        return nullptr;
    std::shared_ptr<ExactTable> table(new ExactTable);
    table->m_kernel = kernel;
    table->m_threads = threadCount(threads);
    table->m_maxn = in.maxn;
    table->m_wins = kernel->winCounts(in, table->m_threads);
    std::copy(std::begin(in.recentWeight), std::end(in.recentWeight), table->m_recentWeight);
    table->m_recentText = in.recentText;
    table->m_inputs = in;
    table->m_pieceLeast = std::make_unique<std::atomic<std::uint32_t>[]>(kernel->pieces().size());
    table->m_pieceMost = std::make_unique<std::atomic<std::uint32_t>[]>(kernel->pieces().size());
    table->boundPieces();
    return table;
}

void ExactTable::boundPieces() const
{
    const std::vector<Piece> &all = m_kernel->pieces();
    const std::uint32_t *wins = m_wins.data();
    runShared(m_threads, int(all.size()), [&](int i) {
        const Piece &p = all[size_t(i)];
        const auto [lo, hi] = std::minmax_element(wins + p.begin, wins + p.begin + p.size);
        m_pieceLeast[size_t(i)].store(*lo, std::memory_order_relaxed);
        m_pieceMost[size_t(i)].store(*hi, std::memory_order_relaxed);
    });
}

std::shared_ptr<const ExactTable> ExactTable::extended(std::shared_ptr<const ExactTable> from,
                                                       const DrawHistory &history, int threads)
{
    const WinInputs in = winInputsOf(history);
    if (!from || in.tooManyText || in.maxn < from->m_maxn || !(*in.game == *from->m_inputs.game))
        return build(history, threads);
    std::shared_ptr<ExactTable> table(new ExactTable);
    table->m_kernel = from->m_kernel;
    table->m_threads = threadCount(threads);
    table->m_maxn = in.maxn;
    // Counts only grow, each by one a draw at most: the least of the table
    // extended stays a lower bound, its most with the draws added an upper one.
    const size_t count = table->m_kernel->pieces().size();
    const std::uint32_t added = std::uint32_t(in.maxn - from->m_maxn);
    table->m_pieceLeast = std::make_unique<std::atomic<std::uint32_t>[]>(count);
    table->m_pieceMost = std::make_unique<std::atomic<std::uint32_t>[]>(count);
    for (size_t i = 0; i < count; ++i) {
        table->m_pieceLeast[i].store(from->m_pieceLeast[i].load(std::memory_order_relaxed),
                                     std::memory_order_relaxed);
        table->m_pieceMost[i].store(from->m_pieceMost[i].load(std::memory_order_relaxed) + added,
                                    std::memory_order_relaxed);
    }
    // Nothing else holds the table it extends: take its memory over.
    {
        const std::lock_guard<std::mutex> guard(from->m_lazy);
        if (from.use_count() == 1) {
            table->m_wins = std::move(from->m_wins);
            table->m_added = std::move(from->m_added);
        } else {
            table->m_wins = from->m_wins;
            table->m_added = from->m_added;
        }
    }
    for (int j = from->m_maxn + 1; j <= in.maxn; ++j) {
        if (history.simpleMain(j))
            table->m_added.push_back({history.mainMask(j), LineTest()});
        else
            table->m_added.push_back(
                    {0, LineTest(history.drawText(j).left(history.game().combinationTextWidth()),
                                 history.game())});
    }
    from.reset();
    table->m_settled.store(table->m_added.empty(), std::memory_order_relaxed);
    std::copy(std::begin(in.recentWeight), std::end(in.recentWeight), table->m_recentWeight);
    table->m_recentText = in.recentText;
    table->m_inputs = in;
    return table;
}

void ExactTable::settle() const
{
    if (m_settled.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> guard(m_lazy);
    settleLocked();
}

void ExactTable::settleLocked() const
{
    if (m_settled.load(std::memory_order_relaxed))
        return;
    // A draw counted in costs about a thirtieth of counting every draw anew.
    constexpr size_t kMostAddedOneByOne = 32;
    if (m_added.size() > kMostAddedOneByOne) {
        m_wins = m_kernel->winCounts(m_inputs, m_threads);
        boundPieces();
    } else {
        for (const AddedDraw &d : m_added) {
            if (d.mask)
                m_kernel->addWellFormedDraw(m_wins, d.mask, m_threads);
            else
                m_kernel->addDamagedLine(m_wins, d.line, m_threads);
        }
    }
    m_added.clear();
    m_settled.store(true, std::memory_order_release);
}

void ExactTable::list(const std::vector<int> &starts) const
{
    const std::lock_guard<std::mutex> guard(m_lazy);
    std::vector<int> unlisted;
    for (int s : starts)
        if (s >= 1 && s <= m_kernel->starts() && !m_listed[s].load(std::memory_order_relaxed) &&
            std::find(unlisted.begin(), unlisted.end(), s) == unlisted.end())
            unlisted.push_back(s);
    if (!unlisted.empty())
        listLocked(unlisted);
}

void ExactTable::listLocked(const std::vector<int> &starts) const
{
    settleLocked();
    // The members are found piece by piece as (win count, mask) before they
    // are put in order, which takes more than the lists they end in: a few
    // start numbers at a time, so that only their pieces' are held at once
    // (a larger game's members would otherwise hold twice the table).
    const std::uint32_t most = std::max<std::uint32_t>(1, m_kernel->combinations() / 8);
    std::vector<int> group;
    std::uint32_t held = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const int s = starts[i];
        group.push_back(s);
        held += m_kernel->startEnd(s) - m_kernel->startBegin(s);
        if (held >= most || i + 1 == starts.size()) {
            listGroupLocked(group);
            group.clear();
            held = 0;
        }
    }
}

void ExactTable::listGroupLocked(const std::vector<int> &starts) const
{
    std::vector<int> chosen; // the pieces of the start numbers, in order
    std::vector<size_t> startFrom;
    for (int s : starts) {
        startFrom.push_back(chosen.size());
        for (int p = m_kernel->firstPiece(s); p < m_kernel->firstPiece(s + 1); ++p)
            chosen.push_back(p);
    }
    startFrom.push_back(chosen.size());
    // The members of each piece (win count, mask) in ascending order of place.
    std::vector<WinKernel::Members> found;
    m_kernel->listMembers(m_recentWeight, m_recentText, chosen, m_wins.data(), found, m_threads);
    // Room for the lists, taken here rather than by the threads (memory a
    // thread takes stays its own to use again once freed, out of reach of
    // the lists of the next draws).
    for (size_t j = 0; j < starts.size(); ++j) {
        size_t members = 0;
        for (size_t p = startFrom[j]; p < startFrom[j + 1]; ++p)
            members += found[p].size();
        Start &st = m_starts[starts[j]];
        st.masks.resize(members);
        st.wins.resize(members);
    }
    // Ordered by win count, equal counts keeping the order of place.
    runShared(m_threads, int(starts.size()), [&](int j) {
        Start &st = m_starts[starts[size_t(j)]];
        st.recent.clear();
        std::uint32_t least = UINT32_MAX, most = 0;
        size_t members = 0;
        for (size_t p = startFrom[size_t(j)]; p < startFrom[size_t(j) + 1]; ++p) {
            for (const auto &[w, m] : found[p]) {
                least = std::min(least, w);
                most = std::max(most, w);
            }
            members += found[p].size();
        }
        if (members == 0)
            return;
        const size_t width = size_t(most - least) + 1;
        if (width <= kMaxDenseCounts) {
            std::vector<std::uint32_t> next(width);
            for (size_t p = startFrom[size_t(j)]; p < startFrom[size_t(j) + 1]; ++p)
                for (const auto &[w, m] : found[p])
                    ++next[w - least];
            std::uint32_t filled = 0;
            for (size_t w = 0; w < width; ++w) {
                const std::uint32_t n = next[w];
                if (n)
                    st.recent.emplace_back(least + std::uint32_t(w), n);
                next[w] = filled;
                filled += n;
            }
            for (size_t p = startFrom[size_t(j)]; p < startFrom[size_t(j) + 1]; ++p)
                for (const auto &[w, m] : found[p]) {
                    const std::uint32_t to = next[w - least]++;
                    st.masks[to] = m;
                    st.wins[to] = w;
                }
        } else {
            std::vector<std::pair<std::uint32_t, NumberMask>> sorted;
            sorted.reserve(members);
            for (size_t p = startFrom[size_t(j)]; p < startFrom[size_t(j) + 1]; ++p)
                sorted.insert(sorted.end(), found[p].begin(), found[p].end());
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto &x, const auto &y) { return x.first < y.first; });
            for (size_t k = 0; k < members; ++k) {
                st.wins[k] = sorted[k].first;
                st.masks[k] = sorted[k].second;
            }
            st.recent = histogramOf(st.wins.data(), st.wins.size());
        }
        for (size_t p = startFrom[size_t(j)]; p < startFrom[size_t(j) + 1]; ++p)
            WinKernel::Members().swap(found[p]);
    });
    for (int s : starts)
        m_listed[s].store(true, std::memory_order_release);
}

void ExactTable::countMembersLocked(const std::vector<int> &starts) const
{
    settleLocked();
    const std::uint32_t *wins = m_wins.data();
    runShared(m_threads, int(starts.size()), [&](int j) {
        const int s = starts[size_t(j)];
        // The members' counts lie within those of every combination of s.
        const std::uint32_t begin = m_kernel->startBegin(s), end = m_kernel->startEnd(s);
        if (begin == end) {
            m_starts[s].recent.clear();
            return;
        }
        const auto [lo, hi] = std::minmax_element(wins + begin, wins + end);
        const std::uint32_t least = *lo;
        const size_t width = size_t(*hi - least) + 1;
        std::vector<std::uint32_t> dense, sparse;
        if (width <= kMaxDenseCounts)
            dense.assign(width, 0);
        m_kernel->memberWins(m_recentWeight, m_recentText, m_kernel->firstPiece(s),
                             m_kernel->firstPiece(s + 1), wins,
                             [&](int, const std::vector<std::uint32_t> &of) {
                                 if (dense.empty())
                                     sparse.insert(sparse.end(), of.begin(), of.end());
                                 else
                                     for (std::uint32_t w : of)
                                         ++dense[w - least];
                             });
        Histogram &out = m_starts[s].recent;
        out.clear();
        if (dense.empty()) {
            out = histogramOf(sparse.data(), sparse.size());
            return;
        }
        for (size_t w = 0; w < width; ++w)
            if (dense[w])
                out.emplace_back(least + std::uint32_t(w), dense[w]);
    });
}

void ExactTable::listed(int s) const
{
    if (m_listed[s].load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> guard(m_lazy);
    if (!m_listed[s].load(std::memory_order_relaxed))
        listLocked({s});
}

void ExactTable::countAll() const
{
    if (m_counted.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> guard(m_lazy);
    if (m_counted.load(std::memory_order_relaxed))
        return;
    settleLocked();
    const std::uint32_t *wins = m_wins.data();
    runShared(m_threads, m_kernel->starts(), [&](int i) {
        const int s = i + 1;
        const std::uint32_t begin = m_kernel->startBegin(s), end = m_kernel->startEnd(s);
        m_starts[s].all = histogramOf(wins + begin, end - begin);
    });
    std::vector<const Histogram *> every;
    for (int s = 1; s <= m_kernel->starts(); ++s)
        every.push_back(&m_starts[s].all);
    m_all = merged(every);
    m_counted.store(true, std::memory_order_release);
}

std::shared_ptr<const ExactTable> ExactTable::of(const DrawHistory &history)
{
    return keptOf(history, true);
}

std::shared_ptr<const ExactTable> ExactTable::ofIfKept(const DrawHistory &history)
{
    return keptOf(history, false);
}

std::shared_ptr<const ExactTable> ExactTable::keptOf(const DrawHistory &history, bool always)
{
    static std::mutex lock;
    static DrawHistory key; // shares the lines of the table it was
    static bool keyValid = false;
    static std::shared_ptr<const ExactTable> kept;
    const std::lock_guard<std::mutex> guard(lock);
    if (keyValid && kept && !(*kept->m_inputs.game == history.game())) {
        kept.reset(); // another game's table
        keyValid = false;
    }
    if (keyValid && history.sameDrawsAs(key))
        return kept;
    const int most = int(always ? kMaxExtension : kMaxCheapExtension);
    const int draws = std::max(history.maxn(), 0), keyDraws = std::max(key.maxn(), 0);
    const bool extends = keyValid && kept && draws > keyDraws && draws - keyDraws <= most &&
                         history.drawsBeginWith(key);
    if (extends) {
        kept = extended(std::move(kept), history);
    } else if (always) {
        kept.reset(); // the old table goes before the new one is built
        kept = build(history);
    } else {
        return nullptr;
    }
    key = history;
    keyValid = true;
    return kept;
}

std::uint32_t ExactTable::winCountOf(NumberMask combination) const
{
    settle();
    return m_wins[m_kernel->rankOf(combination)];
}

bool ExactTable::isMember(NumberMask combination) const
{
    std::uint32_t r = 0;
    for (NumberMask rest = combination; rest; rest &= rest - 1)
        r += m_recentWeight[std::countr_zero(rest)];
    for (const LineTest &line : m_recentText)
        r += std::uint32_t(line.hits(combination));
    return r >= kRecentHitsWanted;
}

std::span<const NumberMask> ExactTable::masks(int s) const
{
    if (s < 1 || s > m_kernel->starts())
        return {};
    listed(s);
    return m_starts[s].masks;
}

std::span<const std::uint32_t> ExactTable::wins(int s) const
{
    if (s < 1 || s > m_kernel->starts())
        return {};
    listed(s);
    return m_starts[s].wins;
}

std::pair<size_t, size_t> ExactTable::within(int s, long long x, long long y) const
{
    const std::span<const std::uint32_t> w = wins(s);
    if (w.empty() || x > y || y < 0)
        return {0, 0};
    const std::uint32_t lo = countLimit(x);
    const std::uint32_t hi = countLimit(y);
    const size_t first = size_t(std::lower_bound(w.begin(), w.end(), lo) - w.begin());
    const size_t last = size_t(std::upper_bound(w.begin(), w.end(), hi) - w.begin());
    return {first, std::max(first, last)};
}

bool ExactTable::winRange(int s, std::uint32_t &least, std::uint32_t &most) const
{
    const std::span<const std::uint32_t> w = wins(s);
    if (w.empty())
        return false;
    least = w.front();
    most = w.back();
    return true;
}

bool ExactTable::surelyAbove(int s, long long y) const
{
    if (s < 1 || s > m_kernel->starts() || y < 0)
        return true;
    for (int p = m_kernel->firstPiece(s); p < m_kernel->firstPiece(s + 1); ++p)
        if (m_pieceLeast[size_t(p)].load(std::memory_order_relaxed) <= y)
            return false;
    return true;
}

std::span<const NumberMask> ExactTable::membersWithin(int s, long long x, long long y,
                                                      std::vector<NumberMask> &own) const
{
    if (s < 1 || s > m_kernel->starts() || x > y || y < 0)
        return {};
    if (!m_listed[s].load(std::memory_order_acquire) &&
        findAlone(s, countLimit(x), countLimit(y), kMostFoundAlone, own))
        return own;
    const auto [from, to] = within(s, x, y);
    return masks(s).subspan(from, to - from);
}

std::optional<std::span<const NumberMask>>
ExactTable::membersWithinIfFew(int s, long long x, long long y, std::vector<NumberMask> &own,
                               size_t most) const
{
    if (s < 1 || s > m_kernel->starts() || x > y || y < 0)
        return std::span<const NumberMask>();
    // Pieces whose every count lies within the limits: where they hold many
    // times `most` combinations, a good part of them are members.
    size_t wholly = 0;
    for (int i = m_kernel->firstPiece(s); i < m_kernel->firstPiece(s + 1); ++i)
        if (m_pieceLeast[size_t(i)].load(std::memory_order_relaxed) >= x &&
            m_pieceMost[size_t(i)].load(std::memory_order_relaxed) <= y)
            wholly += m_kernel->pieces()[size_t(i)].size;
    if (wholly > 16 * most)
        return std::nullopt;
    if (m_listed[s].load(std::memory_order_acquire)) {
        const auto [from, to] = within(s, x, y);
        if (to - from > most)
            return std::nullopt;
        return masks(s).subspan(from, to - from);
    }
    if (!findAlone(s, countLimit(x), countLimit(y), most, own))
        return std::nullopt;
    return std::span<const NumberMask>(own);
}

bool ExactTable::findAlone(int s, std::uint32_t lo, std::uint32_t hi, size_t most,
                           std::vector<NumberMask> &own) const
{
    const std::vector<Piece> &all = m_kernel->pieces();
    WinInputs recent;
    std::copy(std::begin(m_recentWeight), std::end(m_recentWeight), recent.recentWeight);
    recent.recentText = m_recentText;
    std::vector<std::pair<std::uint32_t, NumberMask>> found;
    std::vector<std::uint32_t> places;
    size_t seen = 0;
    for (int i = m_kernel->firstPiece(s); i < m_kernel->firstPiece(s + 1); ++i) {
        std::atomic<std::uint32_t> &least = m_pieceLeast[size_t(i)];
        if (least.load(std::memory_order_relaxed) > hi)
            continue;
        settle();
        const std::uint32_t *wins = m_wins.data();
        const Piece &p = all[size_t(i)];
        // The places with such counts by a plain scan of the piece's counts;
        // their members by their numbers.
        std::uint32_t exact = UINT32_MAX;
        places.clear();
        for (std::uint32_t at = p.begin; at < p.begin + p.size; ++at) {
            const std::uint32_t w = wins[at];
            exact = std::min(exact, w);
            if (w >= lo && w <= hi)
                places.push_back(at);
        }
        raiseBound(least, exact);
        // Far more combinations with such counts than members wanted: the
        // members are many too (about one in two has three recent hits).
        seen += places.size();
        if (seen > 2 * most + 1024)
            return false;
        for (std::uint32_t at : places) {
            const NumberMask m = m_kernel->maskAt(at);
            if (recentHitsOf(recent, m) >= kRecentHitsWanted)
                found.emplace_back(wins[at], m);
        }
        if (found.size() > most)
            return false;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    own.clear();
    for (const auto &[w, m] : found)
        own.push_back(m);
    return true;
}

const ExactTable::Histogram &ExactTable::histogram(int s, bool recentOnly) const
{
    static const Histogram none;
    if (s < 0 || s > m_kernel->starts())
        return none;
    if (!recentOnly) {
        countAll();
        return s == 0 ? m_all : m_starts[s].all;
    }
    // The histograms of the members are asked for start by start (the win-count
    // distribution): every start is listed at once.
    if (!m_merged.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> guard(m_lazy);
        if (!m_merged.load(std::memory_order_relaxed)) {
            std::vector<int> unlisted;
            std::vector<const Histogram *> recent;
            for (int t = 1; t <= m_kernel->starts(); ++t) {
                if (!m_listed[t].load(std::memory_order_relaxed))
                    unlisted.push_back(t);
                recent.push_back(&m_starts[t].recent);
            }
            if (!unlisted.empty())
                countMembersLocked(unlisted);
            m_recent = merged(recent);
            m_merged.store(true, std::memory_order_release);
        }
    }
    return s == 0 ? m_recent : m_starts[s].recent;
}

size_t ExactTable::memoryBytes() const
{
    const std::lock_guard<std::mutex> guard(m_lazy);
    size_t bytes = sizeof(*this) + m_wins.capacity() * sizeof(std::uint32_t) +
                   m_kernel->pieces().size() * sizeof(std::atomic<std::uint32_t>);
    const auto histBytes = [](const Histogram &h) { return h.capacity() * sizeof(h[0]); };
    for (const Start &st : m_starts)
        bytes += st.masks.capacity() * sizeof(NumberMask) +
                 st.wins.capacity() * sizeof(std::uint32_t) + histBytes(st.all) +
                 histBytes(st.recent);
    return bytes + histBytes(m_all) + histBytes(m_recent);
}

} // namespace kz
