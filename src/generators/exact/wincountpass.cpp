#include "generators/exact/wincountpass.h"

#include "base/parallel.h"
#include "generators/combinationrank.h"
#include "generators/subsetcounts.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <map>
#include <type_traits>

namespace kz {

namespace {

// The colex place of a k-subset {x1 < ... < xk} of 0 to N - 1 is the sum of
// C(xj, j).
constexpr const combos::BinomialTable &kC = combos::kBinomials;

// Up to this many well-formed draws, the combinations sharing all numbers
// but one with a draw (K (N - K) of them per draw) are counted one by one
// after the pass.
constexpr size_t kNearlyWholeApart = 20000;

// The recent hits a combination needs to be a member of the tables.
constexpr std::uint32_t kRecentHitsWanted = 3;

// Calls f(std::integral_constant<int, i>) for i from From to To - 1, each i a
// constant of its own call.
template<int From, int To, typename F>
inline void forEachConstant(F &&f)
{
    if constexpr (From < To) {
        f(std::integral_constant<int, From>{});
        forEachConstant<From + 1, To>(f);
    }
}

// The kernel of tickets of K numbers 1 to N whose win count counts the draws
// sharing M numbers or more.
template<int K, int N, int M>
class KernelOf final : public WinKernel
{
    using Ranks = combos::Ranks<K, N>;
    static_assert(M >= 2 && M < K);

    static constexpr int weight(int t) { return winWeight(t, M); }
    // The sizes t of subsets whose counts go into the pass: M to K - 1 (the
    // whole combination, the draws equal to it, comes afterwards). The counts
    // of M and M + 1 numbers are laid out in rows, one per subset of one
    // number fewer and N long, so that the pass sums them for every last
    // number at once; larger ones are looked up one by one.
    static constexpr bool hasRows(int t) { return t <= M + 1; }

    // The places of the subsets of sizes 1 to K - 2 of the D numbers chosen
    // so far (those of each size together), the sums N(t) of the counts of
    // their t-subsets, and the numbers as bits.
    template<int D>
    struct Chosen
    {
        static constexpr int count(int size) { return int(binomialCount(D, size)); }
        static constexpr int offset(int size)
        {
            int o = 0;
            for (int j = 1; j < size; ++j)
                o += count(j);
            return o;
        }
        static constexpr int kTotal = offset(K - 1);
        std::uint32_t place[kTotal > 0 ? kTotal : 1];
        std::uint32_t sum[K] = {};
        NumberMask mask = 0;
    };

    // The counts of subsets of the well-formed draws, and their rows.
    struct Counts
    {
        const SubsetCounts &subsets;
        std::vector<std::uint32_t> rows[K];
        explicit Counts(const SubsetCounts &of)
            : subsets(of)
        {
            for (int t = M; t < K; ++t) {
                if (!hasRows(t))
                    continue;
                // rows[t][p * N + z]: the count of the t-subset made of the
                // (t - 1)-subset at place p and z above it. The (t - 1)-subsets
                // below z take the places below C(z, t - 1).
                const std::vector<std::uint32_t> &c = subsets.ofSize(t);
                std::vector<std::uint32_t> &r = rows[t];
                r.resize(size_t(kC.v[N][t - 1]) * N);
                for (int z = t - 1; z < N; ++z)
                    for (std::uint32_t p = 0; p < kC.v[z][t - 1]; ++p)
                        r[size_t(p) * N + size_t(z)] = c[p + kC.v[z][t]];
            }
        }
    };

    // The pass over the combinations of one piece.
    struct Pass
    {
        const WinInputs &in;
        const Counts &counts;
        std::uint32_t *wins;
        // Whether the subsets of K - 1 numbers are counted here (else
        // afterwards, draw by draw).
        bool nearlyWhole;
        const std::uint32_t *table[K] = {};
        const std::uint32_t *row[K] = {};

        Pass(const WinInputs &inputs, const Counts &of, std::uint32_t *to, bool inPass)
            : in(inputs)
            , counts(of)
            , wins(to)
            , nearlyWhole(inPass)
        {
            for (int t = M; t < K; ++t) {
                table[t] = counts.subsets.ofSize(t).data();
                row[t] = counts.rows[t].data();
            }
        }

        // The numbers chosen so far with x (1 to N) added above them.
        template<int D>
        Chosen<D + 1> added(const Chosen<D> &from, int x) const
        {
            using From = Chosen<D>;
            using To = Chosen<D + 1>;
            const int X = x - 1;
            To to;
            to.mask = from.mask | (NumberMask(1) << x);
            forEachConstant<1, K - 1>([&](auto sizeConstant) {
                constexpr int size = decltype(sizeConstant)::value;
                constexpr int same = From::count(size);
                std::uint32_t *out = to.place + To::offset(size);
                const std::uint32_t *kept = from.place + From::offset(size);
                for (int i = 0; i < same; ++i)
                    out[i] = kept[i];
                out += same;
                const std::uint32_t high = kC.v[X][size];
                if constexpr (size == 1) {
                    out[0] = high;
                } else {
                    constexpr int fewer = From::count(size - 1);
                    const std::uint32_t *below = from.place + From::offset(size - 1);
                    for (int i = 0; i < fewer; ++i)
                        out[i] = below[i] + high;
                }
            });
            forEachConstant<M, K>([&](auto tConstant) {
                constexpr int t = decltype(tConstant)::value;
                to.sum[t] = from.sum[t];
                if constexpr (t <= D + 1) {
                    if (t == K - 1 && !nearlyWhole)
                        return;
                    constexpr int fewer = From::count(t - 1);
                    const std::uint32_t high = kC.v[X][t];
                    const std::uint32_t *below = from.place + From::offset(t - 1);
                    for (int i = 0; i < fewer; ++i)
                        to.sum[t] += table[t][below[i] + high];
                }
            });
            return to;
        }

        // The combinations opening with the numbers chosen, from place at on;
        // the place after them. (The place is passed by value: held in a
        // register, not reloaded after every count written.)
        template<int D>
        std::uint32_t level(const Chosen<D> &chosen, int prev, std::uint32_t at) const
        {
            if constexpr (D == K - 1) {
                return last(chosen, prev, at);
            } else {
                for (int v = prev + 1; v <= N - K + 1 + D; ++v)
                    at = level<D + 1>(added(chosen, v), v, at);
                return at;
            }
        }

        // The last number f of the combinations, from prev + 1 to N: the rows
        // of the draws holding each subset with any larger number, summed for
        // every last number at once.
        std::uint32_t last(const Chosen<K - 1> &chosen, int prev, std::uint32_t at) const
        {
            using C = Chosen<K - 1>;
            std::uint32_t acc[N];
            std::uint32_t base = 0;
            forEachConstant<M, K>([&](auto tConstant) {
                constexpr int t = decltype(tConstant)::value;
                base += std::uint32_t(weight(t)) * chosen.sum[t];
            });
            for (int F = prev; F < N; ++F)
                acc[F] = base;
            forEachConstant<M, K>([&](auto tConstant) {
                constexpr int t = decltype(tConstant)::value;
                if (t == K - 1 && !nearlyWhole)
                    return;
                constexpr std::uint32_t w = std::uint32_t(weight(t));
                constexpr int fewer = C::count(t - 1);
                const std::uint32_t *below = chosen.place + C::offset(t - 1);
                if constexpr (hasRows(t)) {
                    for (int i = 0; i < fewer; ++i) {
                        const std::uint32_t *r = row[t] + size_t(below[i]) * N;
                        for (int F = prev; F < N; ++F)
                            acc[F] += w * r[F];
                    }
                } else {
                    const std::uint32_t *counts = table[t];
                    for (int i = 0; i < fewer; ++i) {
                        const std::uint32_t *from = counts + below[i];
                        for (int F = prev; F < N; ++F)
                            acc[F] += w * from[kC.v[F][t]];
                    }
                }
            });
            const bool anyText = !in.text.empty();
            for (int f = prev + 1; f <= N; ++f, ++at) {
                // Draws equal to the combination are taken off afterwards.
                std::uint32_t w = acc[f - 1];
                if (anyText) {
                    const NumberMask m = chosen.mask | (NumberMask(1) << f);
                    for (const CountedLine &line : in.text)
                        if (line.test.hits(m) >= M)
                            w += line.lines;
                }
                wins[at] = w;
            }
            return at;
        }

        void piece(const Piece &p) const
        {
            const Chosen<0> none{};
            level<2>(added(added(none, p.a), p.b), p.b, p.begin);
        }
    };

    // Calls visit(place, mask) for every combination of a piece, in ascending
    // order of place.
    template<int D, typename Visit>
    static void forEachOf(NumberMask mask, int prev, std::uint32_t &at, Visit &visit)
    {
        if constexpr (D == K) {
            visit(at++, mask);
        } else {
            for (int v = prev + 1; v <= N - K + 1 + D; ++v)
                forEachOf<D + 1>(mask | (NumberMask(1) << v), v, at, visit);
        }
    }
    template<typename Visit>
    static void forPiece(const Piece &p, Visit visit)
    {
        std::uint32_t at = p.begin;
        forEachOf<2>((NumberMask(1) << p.a) | (NumberMask(1) << p.b), p.b, at, visit);
    }

    // best[x][k]: the most recent hits k numbers from x to N can bring.
    struct RecentBounds
    {
        std::uint32_t best[N + 2][K + 1] = {};
        explicit RecentBounds(const std::uint32_t *weight)
        {
            for (int x = N; x >= 1; --x) {
                std::vector<std::uint32_t> w(weight + x, weight + N + 1);
                std::sort(w.begin(), w.end(), std::greater<>());
                for (int k = 1; k <= K; ++k)
                    best[x][k] = best[x][k - 1] + (size_t(k) <= w.size() ? w[size_t(k) - 1] : 0);
            }
        }
    };

    // The members of a piece where the recent draws are well formed: every
    // branch that cannot reach three recent hits skipped, the place running
    // on over it by the combinations in it.
    template<int D, typename Visit>
    static void members(const std::uint32_t *weight, const RecentBounds &bounds, std::uint32_t r,
                        NumberMask mask, int prev, std::uint32_t &at, Visit &visit)
    {
        if constexpr (D == K - 1) {
            for (int f = prev + 1; f <= N; ++f, ++at)
                if (r + weight[f] >= kRecentHitsWanted)
                    visit(at, mask | (NumberMask(1) << f));
        } else {
            constexpr int left = K - D - 1; // the numbers after the next
            for (int v = prev + 1; v <= N - K + 1 + D; ++v) {
                const std::uint32_t rv = r + weight[v];
                if (rv + bounds.best[v + 1][left] < kRecentHitsWanted) {
                    at += kC.v[N - v][left];
                    continue;
                }
                members<D + 1>(weight, bounds, rv, mask | (NumberMask(1) << v), v, at, visit);
            }
        }
    }

public:
    KernelOf()
        : WinKernel(K, N, M, Ranks::kCount)
    {
        for (int a = 1; a <= Ranks::kStarts; ++a)
            for (int b = a + 1; b <= Ranks::kStarts + 1; ++b) {
                int n[K];
                n[0] = a;
                for (int i = 1; i < K; ++i)
                    n[i] = b + i - 1;
                m_pieces.push_back({a, b, Ranks::rankOf(n), kC.v[N - b][K - 2]});
            }
        m_firstPiece.assign(size_t(Ranks::kStarts) + 2, 0);
        int p = 0;
        for (int s = 1; s <= Ranks::kStarts + 1; ++s) {
            while (p < int(m_pieces.size()) && m_pieces[size_t(p)].a < s)
                ++p;
            m_firstPiece[size_t(s)] = p;
        }
    }

    std::uint32_t rankOf(NumberMask combination) const override
    {
        return Ranks::rankOf(combination);
    }
    NumberMask maskAt(std::uint32_t place) const override { return Ranks::maskAt(place); }
    std::uint32_t startBegin(int s) const override { return Ranks::startBegin(s); }

    void countPieces(const WinInputs &in, int threads, int first, int last,
                     WinCounts &wins) const override
    {
        {
            const SubsetCounts subsets(in.simple, *in.game, threads, SubsetCounts::Whole::NotKept);
            const Counts counts(subsets);
            const Pass pass(in, counts, wins.data(), in.simple.size() > kNearlyWholeApart);
            runShared(threads, last - first,
                      [&](int i) { pass.piece(m_pieces[size_t(first + i)]); });
        }
        // A draw adds the weight of its subsets of K - 1 numbers to each
        // combination holding K - 1 of its numbers, and K times that to the
        // one holding all of them (the counts wrap below zero on the way,
        // and back), where the pass left them. A draw equal to the
        // combination was counted by its smaller subsets alone: its own
        // weight is still to come. Draws share combinations, so the additions
        // are atomic; only those within the pieces counted are made.
        const std::uint32_t lo = m_pieces[size_t(first)].begin;
        const std::uint32_t hi = m_pieces[size_t(last - 1)].begin + m_pieces[size_t(last - 1)].size;
        const bool apart = in.simple.size() <= kNearlyWholeApart;
        constexpr size_t kDrawsAPiece = 64;
        runShared(threads, int((in.simple.size() + kDrawsAPiece - 1) / kDrawsAPiece), [&](int i) {
            const size_t from = size_t(i) * kDrawsAPiece;
            const size_t to = std::min(in.simple.size(), from + kDrawsAPiece);
            const auto add = [&](NumberMask c, int w) {
                const std::uint32_t at = Ranks::rankOf(c);
                if (at >= lo && at < hi)
                    std::atomic_ref<std::uint32_t>(wins[at]).fetch_add(std::uint32_t(w),
                                                                       std::memory_order_relaxed);
            };
            for (size_t k = from; k < to; ++k) {
                const NumberMask draw = in.simple[k];
                if (apart) {
                    for (NumberMask rest = draw; rest; rest &= rest - 1) {
                        const NumberMask fewer = draw & ~(rest & (~rest + 1));
                        for (int f = 1; f <= N; ++f)
                            if (!((fewer >> f) & 1))
                                add(fewer | (NumberMask(1) << f), weight(K - 1));
                    }
                }
                add(draw, weight(K));
            }
        });
    }

    void addWellFormedDraw(WinCounts &wins, NumberMask draw, int threads) const override
    {
        DrawAddition addition{wins.data(), draw, {}};
        for (int v = N; v >= 1; --v)
            addition.above[v] = addition.above[v + 1] + int((draw >> v) & 1);
        // Piece by piece, every branch that cannot share enough numbers with
        // the draw skipped.
        runShared(threads, int(m_pieces.size()), [&](int i) {
            const Piece &p = m_pieces[size_t(i)];
            const int shared = int((draw >> p.a) & 1) + int((draw >> p.b) & 1);
            if (shared + std::min(K - 2, addition.above[p.b + 1]) < M)
                return;
            addition.add(2, p.b, shared, p.begin);
        });
    }

    void addDamagedLine(WinCounts &wins, const LineTest &line, int threads) const override
    {
        if (line.count < M)
            return; // never enough numbers in common
        runShared(threads, int(m_pieces.size()), [&](int i) {
            forPiece(m_pieces[size_t(i)],
                     [&](std::uint32_t at, NumberMask m) { wins[at] += line.hits(m) >= M; });
        });
    }

    void listMembers(const std::uint32_t *recentWeight, const std::vector<LineTest> &recentText,
                     const std::vector<int> &pieces, const std::uint32_t *wins,
                     std::vector<Members> &found, int threads) const override
    {
        const RecentBounds bounds(recentWeight);
        found.assign(pieces.size(), {});
        // Room for the whole piece, taken here rather than by the threads,
        // so that what the lists leave when freed is one heap's to use again
        // (what is not filled is never touched).
        for (size_t i = 0; i < pieces.size(); ++i)
            found[i].reserve(m_pieces[size_t(pieces[i])].size);
        runShared(threads, int(pieces.size()), [&](int i) {
            Members &to = found[size_t(i)];
            forMembers(recentWeight, recentText, bounds, m_pieces[size_t(pieces[size_t(i)])],
                       [&](std::uint32_t at, NumberMask m) { to.emplace_back(wins[at], m); });
        });
    }

    void memberWins(const std::uint32_t *recentWeight, const std::vector<LineTest> &recentText,
                    int first, int last, const std::uint32_t *wins,
                    const TakeWins &take) const override
    {
        const RecentBounds bounds(recentWeight);
        std::vector<std::uint32_t> of;
        for (int i = first; i < last; ++i) {
            of.clear();
            forMembers(recentWeight, recentText, bounds, m_pieces[size_t(i)],
                       [&](std::uint32_t at, NumberMask) { of.push_back(wins[at]); });
            take(i, of);
        }
    }

private:
    // Calls visit(place, mask) for every member of a piece, in ascending
    // order of place.
    template<typename Visit>
    static void forMembers(const std::uint32_t *recentWeight,
                           const std::vector<LineTest> &recentText, const RecentBounds &bounds,
                           const Piece &p, Visit visit)
    {
        if (!recentText.empty()) {
            forPiece(p, [&](std::uint32_t at, NumberMask m) {
                std::uint32_t r = 0;
                for (NumberMask rest = m; rest; rest &= rest - 1)
                    r += recentWeight[std::countr_zero(rest)];
                for (const LineTest &line : recentText)
                    r += std::uint32_t(line.hits(m));
                if (r >= kRecentHitsWanted)
                    visit(at, m);
            });
            return;
        }
        const std::uint32_t r = recentWeight[p.a] + recentWeight[p.b];
        if (r + bounds.best[p.b + 1][K - 2] < kRecentHitsWanted)
            return;
        std::uint32_t at = p.begin;
        members<2>(recentWeight, bounds, r, (NumberMask(1) << p.a) | (NumberMask(1) << p.b), p.b,
                   at, visit);
    }

private:
    // Adds one to the win count of every combination opening with the
    // numbers chosen so far (the last of them prev, `shared` of them drawn,
    // the first of them at place `at`) that shares M or more numbers with the
    // draw.
    struct DrawAddition
    {
        std::uint32_t *wins;
        NumberMask draw;
        int above[N + 2]; // the drawn numbers from v to N

        void add(int chosen, int prev, int shared, std::uint32_t at) const
        {
            const int left = K - chosen;
            const std::uint32_t all = combos::binomial(N - prev, left);
            if (shared >= M) {
                // Every completion shares enough: one run of places.
                std::uint32_t *run = wins + at;
                for (std::uint32_t i = 0; i < all; ++i)
                    ++run[i];
                return;
            }
            // The place of the first combination with v next: those with
            // each smaller next number u come first, C(N - u, left - 1) of
            // them.
            const auto first = [&](int v) { return at + all - combos::binomial(N + 1 - v, left); };
            if (M - shared == left) {
                // Only drawn numbers can follow.
                for (NumberMask rest = draw >> (prev + 1) << (prev + 1); rest; rest &= rest - 1) {
                    const int v = std::countr_zero(rest);
                    if (above[v] >= left)
                        add(chosen + 1, v, shared + 1, first(v));
                }
                return;
            }
            for (int v = prev + 1; v <= N + 1 - left; ++v) {
                const int now = shared + int((draw >> v) & 1);
                if (now + std::min(left - 1, above[v + 1]) >= M)
                    add(chosen + 1, v, now, first(v));
            }
        }
    };
};

// The kernel made for the sizes of a game.
template<const Game &G>
using KernelFor = KernelOf<G.numbersPerTicket, G.highestNumber, G.fewestPrizeNumbers()>;

// A small game of four numbers 1 to 15 that the tests hold against every
// combination.
using TestGameKernel = KernelOf<4, 15, 3>;

} // namespace

const WinKernel *WinKernel::of(const Game &game)
{
    // The games the program plays, and the small game of the tests.
    static const KernelFor<kGame6of43> k6of43;
    static const KernelFor<kGame7of37> k7of37;
    static const KernelFor<kGame5of31> k5of31;
    static const TestGameKernel k4of15;
    static const WinKernel *const all[] = {&k6of43, &k7of37, &k5of31, &k4of15};
    for (const WinKernel *k : all)
        if (k->numbers() == game.numbersPerTicket && k->highest() == game.highestNumber &&
            k->fewest() == game.fewestPrizeNumbers())
            return k;
    return nullptr;
}

WinInputs winInputsOf(const DrawHistory &history)
{
    const Game &game = history.game();
    WinInputs in;
    in.game = &game;
    in.maxn = history.isEmpty() ? 0 : history.maxn();
    // Only the first characters of a line, as wide as a combination's text,
    // hold its main pieces.
    QHash<QString, std::uint32_t> damaged;
    for (int j = 1; j <= in.maxn; ++j) {
        if (history.simpleMain(j)) {
            in.simple.push_back(history.mainMask(j));
        } else {
            ++damaged[history.drawText(j).left(game.combinationTextWidth())];
            if (damaged.size() > 64 * kMaxTextLines) {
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
            const LineTest test(it.key(), game);
            if (test.count < game.fewestPrizeNumbers())
                continue; // never enough numbers in common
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
        in.tooManyText = in.text.size() > size_t(kMaxTextLines);
    }
    for (int i = 0; i < 3 && in.maxn - i >= 1; ++i) {
        const int j = in.maxn - i;
        if (history.simpleMain(j)) {
            for (int v = 1; v <= game.highestNumber; ++v)
                in.recentWeight[v] += (history.mainMask(j) >> v) & 1;
        } else {
            in.recentText.emplace_back(history.drawText(j).left(game.combinationTextWidth()), game);
        }
    }
    return in;
}

} // namespace kz
