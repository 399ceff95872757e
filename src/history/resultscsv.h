#pragma once

// Reading a published results file (CSV) into draws.

#include "base/game.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace kz {

// One draw as a published results file gives it: its number, the six main
// numbers in ascending order (whatever their order in the row), the bonus, and
// the line of the file its row starts on.
struct PublishedDraw
{
    int draw = 0;
    std::array<int, 6> main{};
    int bonus = 0;
    int line = 0;
    // The prize of one ticket in each tier 1 to 5, in yen, where the file was
    // read with its prize columns; 0 where it shows 0, 該当なし or nothing.
    std::array<qint64, kTiers> prizes{};

    // The draw text of the history: the six numbers and the bonus in two
    // characters each, comma-separated (20 characters).
    QString drawText() const;
    bool sameNumbers(const PublishedDraw &other) const
    {
        return main == other.main && bonus == other.bonus;
    }
};

// A results CSV as read: its draws in the order of the rows, or the reasons it
// cannot be taken (a missing column, each bad row with its line number).
struct ResultsCsv
{
    QList<PublishedDraw> draws;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

// The largest results file read: the published file of every draw so far is
// some hundred kilobytes.
inline constexpr qint64 kMaxResultsCsvBytes = qint64(16) * 1024 * 1024;

// Whether the prize columns 1等賞金 to 5等賞金 are read (then each is needed
// and its values checked) or passed over like any other column.
enum class PrizeColumns { Ignored, Read };

// Reads a results CSV (Shift-JIS or UTF-8 with or without a byte-order mark;
// lines ended by CR LF, LF or CR; fields optionally quoted). Columns are found
// by their heading; every other column is ignored.
ResultsCsv parseResultsCsv(const QByteArray &bytes, PrizeColumns prizes = PrizeColumns::Ignored);

// A heading or a value as it is compared: trimmed, in compatibility form
// (full-width letters, digits and signs half-width, half-width katakana
// full-width), letters upper-case.
QString normalizedField(QStringView text);

} // namespace kz
