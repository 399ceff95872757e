#pragma once

// The draw table read from the history file atarigrp.txt, the draw texts, and
// the messages of its reading.

#include "base/errortext.h"
#include "base/game.h"
#include "base/numbertext.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace kz {

struct HistoryRead;

// The draw table: line 0 of the history file is a heading, line k is draw k and
// its draw text is the text after the first "=" (the whole line without one).
// Beside each text the table keeps what the comparisons need, so a measure
// costs no file reading and, for well-formed draws, no text scan.
//
// A draw written the way the program writes draws (the main numbers
// ascending, then the bonus numbers, every number in its two-character form,
// one comma between them) is kept as its numbers alone, ten bytes; the text
// of any other line is kept as it was read. Tables cut from one another
// (upTo, appendNextOf) share their lines.
class DrawHistory
{
public:
    // Builds the table from the lines of a history file (line 0 the heading)
    // of the given game.
    static DrawHistory fromLines(const QStringList &lines, const Game &game);

    // The game whose draws these are.
    const Game &game() const { return *m_game; }

    // The number of the last draw; 0 for a file of the heading line only.
    int maxn() const { return int(m_lines) - 1; }
    bool isEmpty() const { return m_lines == 0; }
    // The draw text of line k (0 to maxn).
    QString drawText(int k) const;
    // The draw texts of lines 0 to maxn.
    QStringList texts() const;
    // The table of the heading and draws 1 to lastDraw: the history as it
    // stood before draw lastDraw + 1 was added.
    DrawHistory upTo(int lastDraw) const;
    // Adds line maxn() + 1 of `longer`, a table whose first lines are this
    // one's: the history as it stood one draw later.
    void appendNextOf(const DrawHistory &longer);
    // True when draws 1 to earlier.maxn() of this table read as those of
    // `earlier` (the heading line aside); a table without draws begins every
    // table.
    bool drawsBeginWith(const DrawHistory &earlier) const;
    // The same draws, one by one (the heading line aside).
    bool sameDrawsAs(const DrawHistory &other) const
    {
        return std::max(maxn(), 0) == std::max(other.maxn(), 0) && drawsBeginWith(other);
    }

    // True when the main pieces of the draw are different number texts, so
    // that "numbers in common" with a combination is a count of shared bits.
    bool simpleMain(int k) const { return word(k) > kTextKept; }
    // The numbers of the main pieces (valid only for simpleMain draws).
    NumberMask mainMask(int k) const { return word(k) & ~kTextKept; }
    // The numbers the bonus pieces stand for, as bits (none for a piece that
    // is not a number text).
    NumberMask bonusMask(int k) const;
    // True when every bonus piece is a number text of its own, so that the
    // bonus numbers a combination holds are a count of shared bits.
    bool plainBonus(int k) const { return std::popcount(bonusMask(k)) == m_game->bonusPerDraw; }
    // Every number text that occurs anywhere in the draw text.
    NumberMask occurrences(int k) const;

    // Piece p (from 1) of draw k's text, as piece() reads it from the text;
    // valid while the table is.
    QStringView drawPiece(int k, int p) const;
    // Bonus piece i (1 to the game's bonus numbers per draw) of draw k's text,
    // as bonusPieceOf reads it; valid while the table is.
    QStringView bonusPiece(int k, int i = 1) const;

    // The bytes the table holds, for the benchmarks.
    size_t memoryBytes() const;

private:
    friend HistoryRead readHistoryFile(const QString &path, const Game &game);

    // Bit 0 of a line's word: the line's text is kept (else the line is
    // written as the program writes draws); the other bits: its main numbers
    // where they are simple, else none.
    static constexpr NumberMask kTextKept = 1;
    static constexpr int kBonusBits = 6;
    // A line whose text is kept, and what its text alone tells.
    struct KeptLine
    {
        int line = 0;
        QString text;
        NumberMask bonus = 0;
        NumberMask occurs = 0;
    };
    struct Lines
    {
        std::vector<NumberMask> word;
        // The bonus numbers of a line written as the program writes draws,
        // kBonusBits each, the first lowest.
        std::vector<quint16> bonus;
        std::vector<KeptLine> kept; // by line, ascending
    };

    NumberMask word(int k) const
    {
        Q_ASSERT(k >= 0 && size_t(k) < m_lines);
        return m_table->word[size_t(k)];
    }
    const KeptLine &kept(int k) const;
    int bonusNumber(int k, int i) const
    {
        return int(m_table->bonus[size_t(k)] >> (kBonusBits * (i - 1))) & ((1 << kBonusBits) - 1);
    }
    // Adds one line of the file (the whole line, before its "=").
    void addLine(QStringView line);
    // This table's own lines, no longer shared (cut to its own length).
    Lines &ownLines();
    bool sameLine(int k, const DrawHistory &other) const;

    const Game *m_game = &kGame6of43;
    std::shared_ptr<Lines> m_table;
    size_t m_lines = 0;
};

// The draw text of one history line.
QString drawTextOf(const QString &line);

// Bonus piece i (from 1) of a draw text. With one bonus number a draw it is
// the last two characters of the text, however long the separator before it;
// with more, the pieces after the main ones, at their places. Fewer
// characters, or none, where the text is short.
QStringView bonusPieceOf(QStringView drawText, const Game &game, int i);

// Numbers in common: how many of the main pieces of draw text d occur in the text
// c as plain substrings (empty pieces never do). Exact for any two texts.
int numbersInCommon(const DrawHistory &history, int draw, const QString &c, NumberMask cMask);

struct HistoryRead
{
    OsError error = OsError::None;
    bool exists = false;
    DrawHistory history;
    bool ok() const { return error == OsError::None; }
};

// Reads the history file; a file without any line is a failure.
HistoryRead readHistoryFile(const QString &path, const Game &game);

// The caption of draw n beside the scroll bar: "第n回:" and the draw's text.
QString drawCaption(const DrawHistory &history, int n);

// The name of the history file of a game in a data folder: atarigrp.txt for
// the first game the program played, atarigrp7.txt, atarigrp5.txt for the
// others, after the numbers of a ticket.
QString historyFileName(const Game &game);

// The message that asks the user to place the history file beside the program.
QString historyPlacingMessage(const Game &game);

} // namespace kz
