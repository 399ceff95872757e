#include "generators/exact/exacttable.h"

#include "base/parallel.h"
#include "generators/combinationrank.h"
#include "generators/subsetcounts.h"
#include "history/damagedline.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <bit>
#include <map>
#include <mutex>
#include <thread>

namespace kz {

namespace {

// The colex place of a k-subset {x1 < ... < xk} of 0 to 42 is the sum of C(xj, j).
constexpr const combos::BinomialTable &kC = combos::kBinomials;
// The weights of the draws holding each subset size in a win count.
constexpr const int (&kW)[7] = kThreeOrMoreWeight;

// A damaged line and how many lines of the history read the same.
struct CountedLine
{
    LineTest test;
    std::uint32_t lines = 0;
};

// What the pass over every combination reads.
struct Inputs
{
    int maxn = 0;
    std::vector<NumberMask> simple; // the well-formed draws
    std::vector<CountedLine> text;  // the others that can share three numbers
    bool tooManyText = false;
    // Recent hits: per number, how many of the well-formed recent draws hold
    // it; the damaged recent draws by their pieces.
    std::uint32_t recentWeight[44] = {};
    std::vector<LineTest> recentText;
};

Inputs inputsOf(const DrawHistory &history)
{
    Inputs in;
    in.maxn = history.isEmpty() ? 0 : history.maxn();
    // Only the first 17 characters of a line hold its six pieces.
    QHash<QString, std::uint32_t> damaged;
    for (int j = 1; j <= in.maxn; ++j) {
        if (history.simpleMain(j)) {
            in.simple.push_back(history.mainMask(j));
        } else {
            ++damaged[history.drawText(j).left(17)];
            if (damaged.size() > 64 * ExactTable::kMaxTextLines) {
                in.tooManyText = true;
                break;
            }
        }
    }
    if (!in.tooManyText) {
        // Lines that read differently can still test the same (their other
        // pieces never occur): those are one line counted more often.
        std::map<std::vector<NumberMask>, size_t> seen;
        for (auto it = damaged.cbegin(); it != damaged.cend(); ++it) {
            const LineTest test(it.key());
            if (test.count < 3)
                continue; // never three numbers in common
            std::vector<NumberMask> key;
            for (int i = 0; i < test.count; ++i) {
                const PieceTest &p = test.pieces[i];
                key.insert(key.end(), {NumberMask(p.always), p.any, p.notLast, p.notFirst});
            }
            const auto [at, added] = seen.emplace(std::move(key), in.text.size());
            if (added)
                in.text.push_back({test, 0});
            in.text[at->second].lines += it.value();
        }
        in.tooManyText = in.text.size() > size_t(ExactTable::kMaxTextLines);
    }
    for (int i = 0; i < 3 && in.maxn - i >= 1; ++i) {
        const int j = in.maxn - i;
        if (history.simpleMain(j)) {
            for (int v = 1; v <= 43; ++v)
                in.recentWeight[v] += (history.mainMask(j) >> v) & 1;
        } else {
            in.recentText.emplace_back(history.drawText(j));
        }
    }
    return in;
}

// Up to this many well-formed draws, the combinations sharing five numbers with
// a draw (6 x 38 of them per draw) are counted one by one after the pass.
constexpr size_t kQuintuplesApart = 20000;

// The counts of triples (quadruples) of the well-formed draws as rows, one per
// pair (triple) and 43 long: r3[pair * 43 + z] for the triple of the pair and
// z above it, so the pass sums them for every last number at once.
struct CountRows
{
    const SubsetCounts &counts;
    std::vector<std::uint32_t> r3, r4;
    explicit CountRows(const SubsetCounts &of)
        : counts(of)
    {
        const std::vector<std::uint32_t> &t3 = counts.ofSize(3), &t4 = counts.ofSize(4);
        r3.resize(size_t(kC.v[43][2]) * 43);
        r4.resize(size_t(kC.v[43][3]) * 43);
        for (int z = 2; z < 43; ++z)
            for (int y = 1; y < z; ++y)
                for (int x = 0; x < y; ++x) {
                    const std::uint32_t pair = kC.v[x][1] + kC.v[y][2];
                    const std::uint32_t triple = pair + kC.v[z][3];
                    r3[size_t(pair) * 43 + size_t(z)] = t3[triple];
                    for (int w = z + 1; w < 43; ++w)
                        r4[size_t(triple) * 43 + size_t(w)] = t4[triple + kC.v[w][4]];
                }
    }
};

// The pass over the combinations whose two smallest numbers are a and b.
struct Pass
{
    const Inputs &in;
    const CountRows &counts;
    std::uint32_t *wins;
    std::uint8_t *recent;
    // Whether the quintuples are counted here (else afterwards, draw by draw).
    bool quintuples;

    void prefix(int a, int b) const
    {
        int n[6] = {a, b, b + 1, b + 2, b + 3, b + 4};
        std::uint32_t at = combos::rankOf(n);
        const std::uint32_t *t3 = counts.counts.ofSize(3).data();
        const std::uint32_t *t4 = counts.counts.ofSize(4).data();
        const std::uint32_t *t5 = counts.counts.ofSize(5).data();
        const std::uint32_t *r3 = counts.r3.data(), *r4 = counts.r4.data();
        const int A = a - 1, B = b - 1;
        const std::uint32_t pAB = kC.v[A][1] + kC.v[B][2];
        const NumberMask mAB = (NumberMask(1) << a) | (NumberMask(1) << b);
        const std::uint32_t rAB = in.recentWeight[a] + in.recentWeight[b];
        const bool anyText = !in.text.empty() || !in.recentText.empty();
        for (int c = b + 1; c <= 40; ++c) {
            const int Cc = c - 1;
            const std::uint32_t p3[3] = {pAB, kC.v[A][1] + kC.v[Cc][2], kC.v[B][1] + kC.v[Cc][2]};
            const std::uint32_t tABC = pAB + kC.v[Cc][3];
            const long long n3c = t3[tABC];
            const int s3[3] = {A, B, Cc}; // singles
            const NumberMask mC = mAB | (NumberMask(1) << c);
            const std::uint32_t rC = rAB + in.recentWeight[c];
            for (int d = c + 1; d <= 41; ++d) {
                const int D = d - 1;
                std::uint32_t p6[6];
                std::uint32_t tr4[4];
                long long n3d = n3c;
                for (int i = 0; i < 3; ++i) {
                    p6[i] = p3[i];
                    p6[3 + i] = kC.v[s3[i]][1] + kC.v[D][2];
                    tr4[i] = p3[i] + kC.v[D][3];
                    n3d += t3[tr4[i]];
                }
                tr4[3] = tABC;
                const std::uint32_t qABCD = tABC + kC.v[D][4];
                const long long n4d = t4[qABCD];
                const int s4[4] = {A, B, Cc, D};
                const NumberMask mD = mC | (NumberMask(1) << d);
                const std::uint32_t rD = rC + in.recentWeight[d];
                for (int e = d + 1; e <= 42; ++e) {
                    const int E = e - 1;
                    std::uint32_t p10[10], tr10[10], q5[5];
                    long long n3e = n3d, n4e = n4d;
                    for (int i = 0; i < 6; ++i) {
                        p10[i] = p6[i];
                        tr10[i] = p6[i] + kC.v[E][3];
                        n3e += t3[tr10[i]];
                    }
                    for (int i = 0; i < 4; ++i) {
                        p10[6 + i] = kC.v[s4[i]][1] + kC.v[E][2];
                        tr10[6 + i] = tr4[i];
                        q5[i] = tr4[i] + kC.v[E][4];
                        n4e += t4[q5[i]];
                    }
                    q5[4] = qABCD;
                    const long long n5e = quintuples ? t5[qABCD + kC.v[E][5]] : 0;
                    const NumberMask mE = mD | (NumberMask(1) << e);
                    const std::uint32_t rE = rD + in.recentWeight[e];
                    // The rows of the draws holding each pair (triple) with any
                    // larger number, summed for every last number f at once.
                    std::uint32_t acc[43];
                    const std::uint32_t base =
                            std::uint32_t(kW[3] * n3e + kW[4] * n4e + kW[5] * n5e);
                    for (int F = e; F < 43; ++F)
                        acc[F] = base;
                    for (int i = 0; i < 10; ++i) {
                        const std::uint32_t *row = r3 + size_t(p10[i]) * 43;
                        for (int F = e; F < 43; ++F)
                            acc[F] += row[F];
                    }
                    for (int i = 0; i < 10; ++i) {
                        const std::uint32_t *row = r4 + size_t(tr10[i]) * 43;
                        for (int F = e; F < 43; ++F)
                            acc[F] += std::uint32_t(kW[4]) * row[F];
                    }
                    if (quintuples)
                        for (int i = 0; i < 5; ++i)
                            for (int F = e; F < 43; ++F)
                                acc[F] += std::uint32_t(kW[5]) * t5[q5[i] + kC.v[F][5]];
                    for (int f = e + 1; f <= 43; ++f, ++at) {
                        // Draws equal to the combination are taken off afterwards.
                        std::uint32_t w = acc[f - 1];
                        std::uint32_t r = rE + in.recentWeight[f];
                        if (anyText) {
                            const NumberMask m = mE | (NumberMask(1) << f);
                            for (const CountedLine &line : in.text)
                                if (line.test.hits(m) >= 3)
                                    w += line.lines;
                            for (const LineTest &line : in.recentText)
                                r += std::uint32_t(line.hits(m));
                        }
                        wins[at] = w;
                        recent[at] = std::uint8_t(std::min<std::uint32_t>(r, 255));
                    }
                }
            }
        }
    }
};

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

} // namespace

bool ExactTable::withinReach(const DrawHistory &history)
{
    return !inputsOf(history).tooManyText;
}

std::shared_ptr<const ExactTable> ExactTable::build(const DrawHistory &history, int threads)
{
    const Inputs in = inputsOf(history);
    if (in.tooManyText)
        return nullptr;
    threads = threadCount(threads);
    std::shared_ptr<ExactTable> table(new ExactTable);
    table->m_maxn = in.maxn;

    std::vector<std::uint32_t> wins(combos::kCount);
    std::vector<std::uint8_t> recent(combos::kCount);
    {
        const SubsetCounts counts(in.simple);
        const CountRows rows(counts);
        const Pass pass{in, rows, wins.data(), recent.data(), in.simple.size() > kQuintuplesApart};
        std::vector<std::pair<int, int>> prefixes;
        for (int a = 1; a <= 38; ++a)
            for (int b = a + 1; b <= 39; ++b)
                prefixes.emplace_back(a, b);
        shared(threads, int(prefixes.size()),
               [&](int i) { pass.prefix(prefixes[size_t(i)].first, prefixes[size_t(i)].second); });
    }
    // A draw adds the weight of its quintuples (6) to each combination holding
    // five of its numbers, and six times that to the one holding all six (the
    // counts wrap below zero on the way, and back).
    if (in.simple.size() <= kQuintuplesApart) {
        for (NumberMask m : in.simple) {
            for (NumberMask rest = m; rest; rest &= rest - 1) {
                const NumberMask five = m & ~(rest & (~rest + 1));
                for (int f = 1; f <= 43; ++f)
                    if (!((five >> f) & 1))
                        wins[combos::rankOf(five | (NumberMask(1) << f))] += std::uint32_t(kW[5]);
            }
        }
    }
    // A draw equal to the combination was counted by its subsets of three to
    // five alone: its own weight is still to come.
    for (NumberMask m : in.simple)
        wins[combos::rankOf(m)] += std::uint32_t(kW[6]);

    // Per start number: the members with three recent hits, ordered by win count.
    shared(threads, 38, [&](int i) {
        const int s = i + 1;
        Start &st = table->m_starts[s];
        const std::uint32_t begin = combos::startBegin(s), end = combos::startEnd(s);
        st.all = histogramOf(wins.data() + begin, end - begin);
        std::vector<std::uint32_t> memberWins;
        std::vector<NumberMask> memberMasks;
        std::uint32_t at = begin;
        const NumberMask ms = NumberMask(1) << s;
        for (int b = s + 1; b <= 39; ++b)
            for (int c = b + 1; c <= 40; ++c)
                for (int d = c + 1; d <= 41; ++d)
                    for (int e = d + 1; e <= 42; ++e) {
                        const NumberMask m = ms | (NumberMask(1) << b) | (NumberMask(1) << c) |
                                             (NumberMask(1) << d) | (NumberMask(1) << e);
                        for (int f = e + 1; f <= 43; ++f, ++at) {
                            if (recent[at] >= 3) {
                                memberWins.push_back(wins[at]);
                                memberMasks.push_back(m | (NumberMask(1) << f));
                            }
                        }
                    }
        st.recent = histogramOf(memberWins.data(), memberWins.size());
        // By win count, equal counts staying in ascending order of text: each
        // count's members go after those of the smaller counts.
        st.masks.resize(memberWins.size());
        st.wins.resize(memberWins.size());
        if (st.recent.empty())
            return;
        const std::uint32_t least = st.recent.front().first;
        const std::uint32_t span = st.recent.back().first - least;
        std::vector<size_t> order;
        if (span < (1u << 22)) {
            std::vector<size_t> next(size_t(span) + 1);
            size_t filled = 0;
            for (const auto &[w, n] : st.recent) {
                next[w - least] = filled;
                filled += n;
            }
            for (size_t k = 0; k < memberWins.size(); ++k) {
                const size_t to = next[memberWins[k] - least]++;
                st.masks[to] = memberMasks[k];
                st.wins[to] = memberWins[k];
            }
            return;
        }
        order.resize(memberWins.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t x, size_t y) { return memberWins[x] < memberWins[y]; });
        for (size_t k = 0; k < order.size(); ++k) {
            st.masks[k] = memberMasks[order[k]];
            st.wins[k] = memberWins[order[k]];
        }
    });
    std::vector<const Histogram *> all, rec;
    for (int s = 1; s <= 38; ++s) {
        all.push_back(&table->m_starts[s].all);
        rec.push_back(&table->m_starts[s].recent);
    }
    table->m_all = merged(all);
    table->m_recent = merged(rec);
    return table;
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
    kept.reset(); // the old table goes before the new one is built
    kept = build(history);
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
    size_t bytes = sizeof(*this);
    const auto histBytes = [](const Histogram &h) { return h.capacity() * sizeof(h[0]); };
    for (const Start &st : m_starts)
        bytes += st.masks.capacity() * sizeof(NumberMask) +
                 st.wins.capacity() * sizeof(std::uint32_t) + histBytes(st.all) +
                 histBytes(st.recent);
    return bytes + histBytes(m_all) + histBytes(m_recent);
}

} // namespace kz
