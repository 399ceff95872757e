#include "history/drawhistory.h"

#include "base/textfile.h"

#include <QFileInfo>

#include <bit>
#include <new>

namespace kz {

QString historyFileName(const Game &game)
{
    if (game == kGame6of43)
        return QStringLiteral("atarigrp.txt");
    return QStringLiteral("atarigrp") + QString::number(game.numbersPerTicket) +
           QStringLiteral(".txt");
}

QString historyPlacingMessage(const Game &game)
{
    return historyFileName(game) + QStringLiteral(" ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい");
}

QString drawCaption(const DrawHistory &history, int n)
{
    return QStringLiteral("第") + QString::number(n) + QStringLiteral("回:") + history.drawText(n);
}

QString drawTextOf(const QString &line)
{
    return afterFirstEquals(line);
}

QStringView bonusPieceOf(QStringView drawText, const Game &game, int i)
{
    if (game.bonusPerDraw == 1)
        return drawText.right(Game::kNumberWidth);
    return piece(drawText, game.numbersPerTicket + i);
}

DrawHistory DrawHistory::fromLines(const QStringList &lines, const Game &game)
{
    DrawHistory h;
    h.m_game = &game;
    const size_t n = size_t(lines.size());
    h.m_texts.reserve(lines.size());
    h.m_main.assign(n, 0);
    h.m_bonus.assign(n, 0);
    h.m_occurs.assign(n, 0);
    h.m_simple.assign(n, false);
    for (size_t k = 0; k < n; ++k) {
        h.m_texts.append(drawTextOf(lines[qsizetype(k)]));
        const QString &d = h.m_texts.last();
        NumberMask main = 0;
        bool simple = true;
        for (int p = 1; p <= game.numbersPerTicket; ++p) {
            const int v = strictNumber(piece(d, p), game.highestNumber);
            const NumberMask bit = NumberMask(1) << v;
            if (v == 0 || (main & bit))
                simple = false;
            else
                main |= bit;
        }
        h.m_simple[k] = simple;
        h.m_main[k] = simple ? main : 0;
        for (int i = 1; i <= game.bonusPerDraw; ++i) {
            if (const int b = strictNumber(bonusPieceOf(d, game, i), game.highestNumber))
                h.m_bonus[k] |= NumberMask(1) << b;
        }
        h.m_occurs[k] = occurrenceMask(d, game.highestNumber);
    }
    return h;
}

DrawHistory DrawHistory::upTo(int lastDraw) const
{
    DrawHistory h;
    h.m_game = m_game;
    const qsizetype n = qBound(qsizetype(0), qsizetype(lastDraw) + 1, m_texts.size());
    const auto end = [n](const auto &v) { return v.begin() + std::ptrdiff_t(n); };
    h.m_texts = m_texts.first(n);
    h.m_main.assign(m_main.begin(), end(m_main));
    h.m_bonus.assign(m_bonus.begin(), end(m_bonus));
    h.m_occurs.assign(m_occurs.begin(), end(m_occurs));
    h.m_simple.assign(m_simple.begin(), end(m_simple));
    return h;
}

void DrawHistory::appendNextOf(const DrawHistory &longer)
{
    const qsizetype k = m_texts.size();
    m_texts.append(longer.m_texts.at(k));
    m_main.push_back(longer.m_main[size_t(k)]);
    m_bonus.push_back(longer.m_bonus[size_t(k)]);
    m_occurs.push_back(longer.m_occurs[size_t(k)]);
    m_simple.push_back(longer.m_simple[size_t(k)]);
}

QStringView DrawHistory::bonusPiece(int k, int i) const
{
    return bonusPieceOf(m_texts.at(k), *m_game, i);
}

int numbersInCommon(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    if (history.simpleMain(draw))
        return std::popcount(history.mainMask(draw) & cMask);
    const QString &d = history.drawText(draw);
    int hits = 0;
    for (int p = 1; p <= history.game().numbersPerTicket; ++p) {
        const QStringView pc = piece(d, p);
        if (!pc.isEmpty() && c.contains(pc))
            ++hits;
    }
    return hits;
}

HistoryRead readHistoryFile(const QString &path, const Game &game)
{
    HistoryRead result;
    const QFileInfo info(path);
    // A link that leads nowhere or round in a circle is there too: its error is told.
    result.exists = info.exists() || info.isSymLink();
    const TextLines read = readTextLines(path);
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    if (read.lines.isEmpty()) {
        result.error = OsError::EmptyFile;
        return result;
    }
    try {
        result.history = DrawHistory::fromLines(read.lines, game);
    } catch (const std::bad_alloc &) {
        // Lines within the reading's limits can still be more than this
        // machine holds as a table.
        result.history = DrawHistory();
        result.error = OsError::OutOfMemory;
    }
    return result;
}

} // namespace kz
