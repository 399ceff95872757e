#pragma once

// Reading a published results file (CSV) into draws.

#include "base/game.h"
#include "base/numbertext.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>

namespace kz {

// One draw of a game as a published results file gives it: its number, the
// main numbers and the bonus numbers each in ascending order (whatever their
// order in the row), and the line of the file its row starts on.
struct PublishedDraw
{
    const Game *game = &kGame6of43;
    int draw = 0;
    std::array<int, kMaxTicketNumbers> main{}; // the first numbersPerTicket
    std::array<int, kMaxBonusNumbers> bonus{}; // the first bonusPerDraw
    int line = 0;
    // The prize of one ticket in each tier 1 to the game's last, in yen, where
    // the file was read with its prize columns; 0 where it shows 0, 該当なし
    // or nothing.
    std::array<qint64, kMaxTiers> prizes{};

    std::span<const int> mainNumbers() const
    {
        return std::span<const int>(main).first(size_t(game->numbersPerTicket));
    }
    std::span<const int> bonusNumbers() const
    {
        return std::span<const int>(bonus).first(size_t(game->bonusPerDraw));
    }
    NumberMask mainMask() const;
    NumberMask bonusMask() const;

    // The draw text of the history: the main numbers and the bonus numbers in
    // two characters each, comma-separated (the game's draw text width).
    QString drawText() const;
    bool sameNumbers(const PublishedDraw &other) const
    {
        return main == other.main && bonus == other.bonus;
    }
};

// A results CSV of a game as read: its draws in the order of the rows, or the
// reasons it cannot be taken (a missing column, each bad row with its line
// number).
struct ResultsCsv
{
    const Game *game = &kGame6of43;
    QList<PublishedDraw> draws;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

// The largest results file read: the published file of every draw so far is
// some hundred kilobytes.
inline constexpr qint64 kMaxResultsCsvBytes = qint64(16) * 1024 * 1024;
// Why a results file over kMaxResultsCsvBytes is not read, with that limit.
QString resultsCsvTooLargeText();

// Whether the prize columns 1等賞金 to the last tier's (5等賞金 for 6 of 43) are
// read (then each is needed and its values checked) or passed over like any
// other column.
enum class PrizeColumns { Ignored, Read };

// Reads a results CSV (Shift-JIS or UTF-8 with or without a byte-order mark;
// lines ended by CR LF, LF or CR; fields optionally quoted). Columns are found
// by their heading: a column of the draw number, an optional date, one per
// main number, one per bonus number and one per tier; every other column is
// ignored. A file of another game is refused with otherGameResultsText.
ResultsCsv parseResultsCsv(const QByteArray &bytes, const Game &game,
                           PrizeColumns prizes = PrizeColumns::Ignored);

// Why a results file of another game is not read: it names the game the
// file holds and the game played. parseResultsCsv gives it, as its one
// problem, for a file whose heading row is plainly another game's and whose
// rows all read as that game's draws.
QString otherGameResultsText(const Game &held, const Game &played);

// A heading or a value as it is compared: trimmed, in compatibility form
// (full-width letters, digits and signs half-width, half-width katakana
// full-width), letters upper-case.
QString normalizedField(QStringView text);

} // namespace kz
