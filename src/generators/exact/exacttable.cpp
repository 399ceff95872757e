#include "generators/exact/exacttable.h"

#include "base/parallel.h"
#include "generators/combinationrank.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

namespace kz {

namespace {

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

// The pieces of the passes (two smallest numbers a and b), each with its
// first place and its count of combinations.
struct Piece
{
    int a = 0, b = 0;
    std::uint32_t begin = 0, size = 0;
};

const std::vector<Piece> &pieces()
{
    static const std::vector<Piece> all = [] {
        std::vector<Piece> out;
        for (const Prefix &p : prefixes()) {
            const int n[6] = {p.a, p.b, p.b + 1, p.b + 2, p.b + 3, p.b + 4};
            out.push_back({p.a, p.b, combos::rankOf(n), combos::binomial(43 - p.b, 4)});
        }
        return out;
    }();
    return all;
}

// Calls visit(place, mask, recent hits) for every combination of a piece, in
// ascending order of place.
template<typename Visit>
void forPiece(const WinInputs &in, const Piece &piece, Visit visit)
{
    const int a = piece.a, b = piece.b;
    std::uint32_t at = piece.begin;
    const NumberMask mAB = (NumberMask(1) << a) | (NumberMask(1) << b);
    const std::uint32_t *weight = in.recentWeight;
    const bool anyText = !in.recentText.empty();
    for (int c = b + 1; c <= 40; ++c) {
        const NumberMask mC = mAB | (NumberMask(1) << c);
        const std::uint32_t rC = weight[a] + weight[b] + weight[c];
        for (int d = c + 1; d <= 41; ++d) {
            const NumberMask mD = mC | (NumberMask(1) << d);
            const std::uint32_t rD = rC + weight[d];
            for (int e = d + 1; e <= 42; ++e) {
                const NumberMask mE = mD | (NumberMask(1) << e);
                const std::uint32_t rE = rD + weight[e];
                for (int f = e + 1; f <= 43; ++f, ++at) {
                    const NumberMask m = mE | (NumberMask(1) << f);
                    std::uint32_t r = rE + weight[f];
                    if (anyText)
                        for (const LineTest &line : in.recentText)
                            r += std::uint32_t(line.hits(m));
                    visit(at, m, r);
                }
            }
        }
    }
}

// Win counts are kept as dense counts per piece up to this many of them in
// all; wider spans (histories of millions of draws) are sorted instead.
constexpr size_t kMaxDenseCounts = size_t(1) << 24;

} // namespace

bool ExactTable::withinReach(const DrawHistory &history)
{
    return !winInputsOf(history).tooManyText;
}

std::shared_ptr<const ExactTable> ExactTable::build(const DrawHistory &history, int threads)
{
    const WinInputs in = winInputsOf(history);
    if (in.tooManyText)
        return nullptr;
    threads = threadCount(threads);
    std::shared_ptr<ExactTable> table(new ExactTable);
    table->m_maxn = in.maxn;
    table->m_wins = winCounts(in, threads);
    table->arrange(in, threads);
    return table;
}

std::shared_ptr<const ExactTable> ExactTable::extended(std::shared_ptr<const ExactTable> from,
                                                       const DrawHistory &history, int threads)
{
    const WinInputs in = winInputsOf(history);
    if (!from || in.tooManyText || in.maxn < from->m_maxn)
        return build(history, threads);
    threads = threadCount(threads);
    std::shared_ptr<ExactTable> table(new ExactTable);
    table->m_maxn = in.maxn;
    // Nothing else holds the table it extends: take its memory over.
    ExactTable *own = from.use_count() == 1 ? const_cast<ExactTable *>(from.get()) : nullptr;
    if (own) {
        table->m_wins = std::move(own->m_wins);
        for (int s = 1; s <= 38; ++s) {
            table->m_starts[s].masks = std::move(own->m_starts[s].masks);
            table->m_starts[s].wins = std::move(own->m_starts[s].wins);
        }
    } else {
        table->m_wins = from->m_wins;
    }
    // Win counts only grow, each by one a draw at most: they stay within the
    // old least and the old most and the draws added.
    const int counted = from->m_maxn;
    const std::uint32_t least = from->m_all.empty() ? 0 : from->m_all.front().first;
    const std::uint32_t most =
            (from->m_all.empty() ? 0 : from->m_all.back().first) + std::uint32_t(in.maxn - counted);
    from.reset();
    for (int j = counted + 1; j <= in.maxn; ++j) {
        if (history.simpleMain(j))
            addWellFormedDraw(table->m_wins, history.mainMask(j), threads);
        else
            addDamagedLine(table->m_wins, LineTest(history.drawText(j)), threads);
    }
    if (!table->arrangeFromRecent(in, threads, least, most))
        table->arrange(in, threads, std::make_pair(least, most));
    return table;
}

bool ExactTable::arrangeFromRecent(const WinInputs &in, int threads, std::uint32_t least,
                                   std::uint32_t most)
{
    // Damaged recent lines hit by the text of their pieces: no bound on them.
    if (!in.recentText.empty())
        return false;
    const size_t width = size_t(most - least) + 1;
    const std::vector<Piece> &all = pieces();
    if (width * all.size() > kMaxDenseCounts)
        return false;
    const std::uint32_t *wins = m_wins.data();
    const std::uint32_t *weight = in.recentWeight;
    // best[x][k]: the most recent hits k numbers from x to 43 can bring.
    std::uint32_t best[45][7] = {};
    for (int x = 43; x >= 1; --x) {
        std::vector<std::uint32_t> w;
        for (int v = x; v <= 43; ++v)
            w.push_back(weight[v]);
        std::sort(w.begin(), w.end(), std::greater<>());
        for (int k = 1; k <= 6; ++k)
            best[x][k] = best[x][k - 1] + (size_t(k) <= w.size() ? w[size_t(k) - 1] : 0);
    }
    // Every combination of a piece by a plain scan of its win counts.
    std::vector<std::uint32_t> every(width * all.size());
    runShared(threads, int(all.size()), [&](int i) {
        const Piece &p = all[size_t(i)];
        std::uint32_t *e = every.data() + size_t(i) * width;
        for (std::uint32_t at = p.begin; at < p.begin + p.size; ++at)
            ++e[wins[at] - least];
    });
    runShared(threads, 38, [&](int i) {
        const int a = i + 1;
        Start &st = m_starts[a];
        st.all.clear();
        st.recent.clear();
        std::vector<std::uint32_t> sum(width);
        for (size_t p = 0; p < all.size(); ++p)
            if (all[p].a == a)
                for (size_t w = 0; w < width; ++w)
                    sum[w] += every[p * width + w];
        for (size_t w = 0; w < width; ++w)
            if (sum[w])
                st.all.emplace_back(least + std::uint32_t(w), sum[w]);
        // The members in ascending order of place, skipping every branch that
        // cannot reach three recent hits.
        std::vector<std::pair<std::uint32_t, NumberMask>> found;
        const std::uint32_t rA = weight[a];
        const NumberMask mA = NumberMask(1) << a;
        for (int b = a + 1; b <= 39; ++b) {
            const std::uint32_t rB = rA + weight[b];
            if (rB + best[b + 1][4] < 3)
                continue;
            const NumberMask mB = mA | (NumberMask(1) << b);
            for (int c = b + 1; c <= 40; ++c) {
                const std::uint32_t rC = rB + weight[c];
                if (rC + best[c + 1][3] < 3)
                    continue;
                const NumberMask mC = mB | (NumberMask(1) << c);
                for (int d = c + 1; d <= 41; ++d) {
                    const std::uint32_t rD = rC + weight[d];
                    if (rD + best[d + 1][2] < 3)
                        continue;
                    const NumberMask mD = mC | (NumberMask(1) << d);
                    for (int e = d + 1; e <= 42; ++e) {
                        const std::uint32_t rE = rD + weight[e];
                        if (rE + best[e + 1][1] < 3)
                            continue;
                        const NumberMask mE = mD | (NumberMask(1) << e);
                        const int n[6] = {a, b, c, d, e, e + 1};
                        // The places of e + 1 to 43 as the last number follow on.
                        const std::uint32_t first = combos::rankOf(n);
                        for (int f = e + 1; f <= 43; ++f)
                            if (rE + weight[f] >= 3)
                                found.emplace_back(wins[first + std::uint32_t(f - e - 1)],
                                                   mE | (NumberMask(1) << f));
                    }
                }
            }
        }
        // Ordered by win count, equal counts keeping the order of place.
        std::vector<std::uint32_t> next(width);
        for (const auto &[w, m] : found)
            ++next[w - least];
        std::uint32_t filled = 0;
        for (size_t w = 0; w < width; ++w) {
            const std::uint32_t n = next[w];
            if (n)
                st.recent.emplace_back(least + std::uint32_t(w), n);
            next[w] = filled;
            filled += n;
        }
        st.masks.resize(found.size());
        st.wins.resize(found.size());
        for (const auto &[w, m] : found) {
            const std::uint32_t to = next[w - least]++;
            st.masks[to] = m;
            st.wins[to] = w;
        }
    });
    mergeHistograms();
    return true;
}

void ExactTable::mergeHistograms()
{
    std::vector<const Histogram *> every, recent;
    for (int s = 1; s <= 38; ++s) {
        every.push_back(&m_starts[s].all);
        recent.push_back(&m_starts[s].recent);
    }
    m_all = merged(every);
    m_recent = merged(recent);
}

void ExactTable::arrange(const WinInputs &in, int threads,
                         std::optional<std::pair<std::uint32_t, std::uint32_t>> bounds)
{
    const std::vector<Piece> &all = pieces();
    const int count = int(all.size());
    const std::uint32_t *wins = m_wins.data();
    std::uint32_t least = 0, most = 0;
    if (bounds) {
        least = bounds->first;
        most = bounds->second;
    } else {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> spans(all.size());
        runShared(threads, count, [&](int i) {
            const Piece &p = all[size_t(i)];
            const auto [lo, hi] = std::minmax_element(wins + p.begin, wins + p.begin + p.size);
            spans[size_t(i)] = {*lo, *hi};
        });
        least = UINT32_MAX;
        for (const auto &[lo, hi] : spans) {
            least = std::min(least, lo);
            most = std::max(most, hi);
        }
    }
    const size_t width = size_t(most - least) + 1;
    if (width * all.size() > kMaxDenseCounts) {
        // Per start number: the members in ascending order of text, then
        // ordered by win count, equal counts keeping that order.
        runShared(threads, 38, [&](int i) {
            const int s = i + 1;
            Start &st = m_starts[s];
            const std::uint32_t begin = combos::startBegin(s), end = combos::startEnd(s);
            st.all = histogramOf(wins + begin, end - begin);
            std::vector<std::pair<std::uint32_t, NumberMask>> members;
            for (const Piece &p : all)
                if (p.a == s)
                    forPiece(in, p, [&](std::uint32_t at, NumberMask m, std::uint32_t r) {
                        if (r >= 3)
                            members.emplace_back(wins[at], m);
                    });
            std::stable_sort(members.begin(), members.end(),
                             [](const auto &x, const auto &y) { return x.first < y.first; });
            st.masks.resize(members.size());
            st.wins.resize(members.size());
            for (size_t k = 0; k < members.size(); ++k) {
                st.wins[k] = members[k].first;
                st.masks[k] = members[k].second;
            }
            st.recent = histogramOf(st.wins.data(), st.wins.size());
        });
    } else {
        // Counted per piece: every combination and the members (three recent
        // hits or more) by win count; then each member goes after those of the
        // smaller counts and, of its own count, after those of the pieces
        // before it, so equal counts stay in ascending order of text.
        std::vector<std::uint32_t> every(width * all.size()), members(width * all.size());
        runShared(threads, count, [&](int i) {
            std::uint32_t *e = every.data() + size_t(i) * width;
            std::uint32_t *m = members.data() + size_t(i) * width;
            forPiece(in, all[size_t(i)], [&](std::uint32_t at, NumberMask, std::uint32_t r) {
                const std::uint32_t w = wins[at] - least;
                ++e[w];
                m[w] += r >= 3;
            });
        });
        runShared(threads, 38, [&](int i) {
            const int s = i + 1;
            Start &st = m_starts[s];
            int first = 0;
            while (all[size_t(first)].a != s)
                ++first;
            int last = first;
            while (last < count && all[size_t(last)].a == s)
                ++last;
            st.all.clear();
            st.recent.clear();
            std::uint32_t filled = 0;
            for (size_t w = 0; w < width; ++w) {
                std::uint32_t sumEvery = 0, sumMembers = 0;
                for (int p = first; p < last; ++p) {
                    sumEvery += every[size_t(p) * width + w];
                    std::uint32_t &slot = members[size_t(p) * width + w];
                    const std::uint32_t n = slot;
                    slot = filled + sumMembers; // where the piece's first one goes
                    sumMembers += n;
                }
                if (sumEvery)
                    st.all.emplace_back(least + std::uint32_t(w), sumEvery);
                if (sumMembers)
                    st.recent.emplace_back(least + std::uint32_t(w), sumMembers);
                filled += sumMembers;
            }
            st.masks.resize(filled);
            // The members' win counts run in order: written from the histogram.
            st.wins.resize(filled);
            std::uint32_t *to = st.wins.data();
            for (const auto &[w, n] : st.recent)
                to = std::fill_n(to, n, w);
        });
        runShared(threads, count, [&](int i) {
            const Piece &p = all[size_t(i)];
            Start &st = m_starts[p.a];
            std::uint32_t *next = members.data() + size_t(i) * width;
            forPiece(in, p, [&](std::uint32_t at, NumberMask m, std::uint32_t r) {
                if (r < 3)
                    return;
                st.masks[next[wins[at] - least]++] = m;
            });
        });
    }
    mergeHistograms();
}

std::shared_ptr<const ExactTable> ExactTable::of(const DrawHistory &history)
{
    static std::mutex lock;
    static QStringList key;
    static bool keyValid = false;
    static std::shared_ptr<const ExactTable> kept;
    const std::lock_guard<std::mutex> guard(lock);
    const QStringList texts = history.isEmpty() ? QStringList() : history.texts().mid(1);
    if (keyValid && texts == key)
        return kept;
    const bool extends = keyValid && kept && texts.size() > key.size() &&
                         texts.size() - key.size() <= kMaxExtension &&
                         std::equal(key.cbegin(), key.cend(), texts.cbegin());
    if (extends) {
        kept = extended(std::move(kept), history);
    } else {
        kept.reset(); // the old table goes before the new one is built
        kept = build(history);
    }
    key = texts;
    keyValid = true;
    return kept;
}

std::span<const NumberMask> ExactTable::masks(int s) const
{
    if (s < 1 || s > 38)
        return {};
    return m_starts[s].masks;
}

std::span<const std::uint32_t> ExactTable::wins(int s) const
{
    if (s < 1 || s > 38)
        return {};
    return m_starts[s].wins;
}

std::pair<size_t, size_t> ExactTable::within(int s, long long x, long long y) const
{
    const std::span<const std::uint32_t> w = wins(s);
    if (w.empty() || x > y || y < 0)
        return {0, 0};
    const std::uint32_t lo = std::uint32_t(std::clamp<long long>(x, 0, UINT32_MAX));
    const std::uint32_t hi = std::uint32_t(std::clamp<long long>(y, 0, UINT32_MAX));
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

const ExactTable::Histogram &ExactTable::histogram(int s, bool recentOnly) const
{
    static const Histogram none;
    if (s == 0)
        return recentOnly ? m_recent : m_all;
    if (s < 1 || s > 38)
        return none;
    return recentOnly ? m_starts[s].recent : m_starts[s].all;
}

size_t ExactTable::memoryBytes() const
{
    size_t bytes = sizeof(*this) + m_wins.capacity() * sizeof(std::uint32_t);
    const auto histBytes = [](const Histogram &h) { return h.capacity() * sizeof(h[0]); };
    for (const Start &st : m_starts)
        bytes += st.masks.capacity() * sizeof(NumberMask) +
                 st.wins.capacity() * sizeof(std::uint32_t) + histBytes(st.all) +
                 histBytes(st.recent);
    return bytes + histBytes(m_all) + histBytes(m_recent);
}

} // namespace kz
