#pragma once

// The draw table read from the history file atarigrp.txt, the draw texts, and
// the messages of its reading.

#include "base/errortext.h"
#include "base/game.h"
#include "base/numbertext.h"

#include <QString>
#include <QStringList>

#include <bit>
#include <vector>

namespace kz {

// The draw table: line 0 of the history file is a heading, line k is draw k and
// its draw text is the text after the first "=" (the whole line without one).
// Beside each text the table keeps what the comparisons need, so a measure
// costs no file reading and, for well-formed draws, no text scan.
class DrawHistory
{
public:
    // Builds the table from the lines of a history file (line 0 the heading)
    // of the given game.
    static DrawHistory fromLines(const QStringList &lines, const Game &game);

    // The game whose draws these are.
    const Game &game() const { return *m_game; }

    // The number of the last draw; 0 for a file of the heading line only.
    int maxn() const { return int(m_texts.size()) - 1; }
    bool isEmpty() const { return m_texts.isEmpty(); }
    // The draw text of line k (0 to maxn).
    const QString &drawText(int k) const { return m_texts.at(k); }
    const QStringList &texts() const { return m_texts; }
    // The table of the heading and draws 1 to lastDraw: the history as it
    // stood before draw lastDraw + 1 was added.
    DrawHistory upTo(int lastDraw) const;
    // Adds line maxn() + 1 of `longer`, a table whose first lines are this
    // one's: the history as it stood one draw later.
    void appendNextOf(const DrawHistory &longer);

    // True when the main pieces of the draw are different number texts, so
    // that "numbers in common" with a combination is a count of shared bits.
    bool simpleMain(int k) const { return m_simple[size_t(k)]; }
    // The numbers of the main pieces (valid only for simpleMain draws).
    NumberMask mainMask(int k) const { return m_main[size_t(k)]; }
    // The numbers the bonus pieces stand for, as bits (none for a piece that
    // is not a number text).
    NumberMask bonusMask(int k) const { return m_bonus[size_t(k)]; }
    // True when every bonus piece is a number text of its own, so that the
    // bonus numbers a combination holds are a count of shared bits.
    bool plainBonus(int k) const
    {
        return std::popcount(m_bonus[size_t(k)]) == m_game->bonusPerDraw;
    }
    // Every number text that occurs anywhere in the draw text.
    NumberMask occurrences(int k) const { return m_occurs[size_t(k)]; }

    // Bonus piece i (1 to the game's bonus numbers per draw) of draw k's text,
    // as bonusPieceOf reads it.
    QStringView bonusPiece(int k, int i = 1) const;

private:
    const Game *m_game = &kGame6of43;
    QStringList m_texts;
    std::vector<NumberMask> m_main;
    std::vector<NumberMask> m_bonus;
    std::vector<NumberMask> m_occurs;
    std::vector<bool> m_simple;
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
