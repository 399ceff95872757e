#pragma once

// The walk forward over a draw table: for every draw from a first one to the
// last, the tickets a way of choosing plays, made from the draws before it
// only, and what they won in that draw alone.

#include "check/summary.h"
#include "history/drawhistory.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace kz {

// The combination texts played in `draw`, made from `before` (the heading and
// draws 1 to draw - 1, nothing later); none when the way of choosing could not
// make its tickets that day.
using TicketsFor = std::function<QStringList(const DrawHistory &before, int draw)>;

// Told after each draw with the draws done and the draws to do in all;
// returning false stops the walk there.
using WalkProgress = std::function<bool(int done, int total)>;

// One draw in which tickets were played: the tickets and their wins in it.
struct PlayedDraw
{
    int draw = 0;
    QStringList rows;
    TierCounts wins;
};

// The draws in which tickets were played, in draw order, kept small: a
// combination text as its place among the sets of as many numbers (four
// bytes), any other text as it is, the rows of a draw that plays the rows of
// the draw before shared with them, and the wins of the draws that won.
class PlayedDraws
{
public:
    qsizetype size() const { return qsizetype(m_draw.size()); }
    bool isEmpty() const { return m_draw.empty(); }
    int drawAt(qsizetype i) const { return m_draw[size_t(i)]; }
    int ticketsAt(qsizetype i) const { return int(m_count[size_t(i)]); }
    TierCounts winsAt(qsizetype i) const;
    QStringList rowsAt(qsizetype i) const;
    PlayedDraw at(qsizetype i) const { return {drawAt(i), rowsAt(i), winsAt(i)}; }
    PlayedDraw operator[](qsizetype i) const { return at(i); }

    // The tickets and the wins of every draw, summed.
    qint64 tickets() const { return m_tickets; }
    TierCounts wins() const { return m_winsSum; }

    // Room for that many draws of that many rows each.
    void reserve(qsizetype draws, qsizetype rowsEach);
    void append(const PlayedDraw &played);
    // The same with the code of each row already made (rowCode).
    void append(const PlayedDraw &played, const std::uint32_t *codes);
    PlayedDraws &operator<<(const PlayedDraw &played)
    {
        append(played);
        return *this;
    }

    // The bytes held, for the benchmarks.
    size_t memoryBytes() const;

    class Iterator
    {
    public:
        using value_type = PlayedDraw;
        using difference_type = qsizetype;
        Iterator(const PlayedDraws *of, qsizetype at)
            : m_of(of)
            , m_at(at)
        {}
        PlayedDraw operator*() const { return m_of->at(m_at); }
        Iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const Iterator &other) const { return m_at == other.m_at; }

    private:
        const PlayedDraws *m_of;
        qsizetype m_at;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::vector<int> m_draw;
    std::vector<std::uint32_t> m_first; // the draw's first row in m_rows
    std::vector<std::uint32_t> m_count; // its rows
    // A row: its count of numbers in the top bits and its place below them,
    // or count 0 and the place of its text in m_texts.
    std::vector<std::uint32_t> m_rows;
    QStringList m_texts;
    QStringList m_lastRows;             // the rows of the last draw, to share
    std::vector<std::uint32_t> m_winAt; // the draws (by index) that won, ascending
    std::vector<TierCounts> m_wins;     // and what
    qint64 m_tickets = 0;
    TierCounts m_winsSum;
};

struct WalkForward
{
    const Game *game = &kGame6of43; // the game of the history walked
    int from = 0;
    int last = 0;
    PlayedDraws played;     // in draw order
    QList<int> unplayed;    // the draws in which no ticket was played
    bool cancelled = false; // stopped by the progress before the last draw

    qint64 tickets() const { return played.tickets(); }
    TierCounts wins() const { return played.wins(); }
};

// The wins of each tier of the tickets in draw alone, by the prize check's
// rules (empty texts play no part).
TierCounts drawWins(const DrawHistory &history, int draw, const QStringList &rows);

// Plays every draw from `from` to the history's last (from at least 1).
WalkForward walkForward(const DrawHistory &history, int from, const TicketsFor &ticketsFor,
                        const WalkProgress &progress = {});

} // namespace kz
