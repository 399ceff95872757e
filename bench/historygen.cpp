#include "historygen.h"

#include "base/filewrite.h"
#include "base/numbertext.h"
#include "base/textfile.h"
#include "history/drawhistory.h"
#include "sheet/combinationfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace kz::bench {

namespace {

// Seven different numbers from 1 to 43, the first six sorted.
std::array<int, 7> drawNumbers(std::mt19937_64 &gen)
{
    std::array<int, 43> pool;
    for (int i = 0; i < 43; ++i)
        pool[size_t(i)] = i + 1;
    for (int i = 0; i < 7; ++i) {
        std::uniform_int_distribution<int> pick(i, 42);
        std::swap(pool[size_t(i)], pool[size_t(pick(gen))]);
    }
    std::array<int, 7> n;
    std::copy_n(pool.begin(), 7, n.begin());
    std::sort(n.begin(), n.begin() + 6);
    return n;
}

// The numbers of one draw of the game: the main numbers, then the bonus
// numbers, each part ascending.
std::vector<int> gameDraw(const Game &game, std::mt19937_64 &gen)
{
    std::vector<int> pool(size_t(game.highestNumber));
    for (int i = 0; i < game.highestNumber; ++i)
        pool[size_t(i)] = i + 1;
    const int taken = game.numbersPerDraw();
    for (int i = 0; i < taken; ++i) {
        std::uniform_int_distribution<int> pick(i, game.highestNumber - 1);
        std::swap(pool[size_t(i)], pool[size_t(pick(gen))]);
    }
    pool.resize(size_t(taken));
    std::sort(pool.begin(), pool.begin() + game.numbersPerTicket);
    std::sort(pool.begin() + game.numbersPerTicket, pool.end());
    return pool;
}

QString joined(const std::vector<int> &numbers, size_t count)
{
    QString text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? QStringLiteral(",") : QString()) + numberText(numbers[i]);
    return text;
}

} // namespace

QString historyText(const Game &game, int draws, quint64 seed)
{
    std::mt19937_64 gen(seed);
    QString text = QStringLiteral("[ ベンチマーク用の当選番号 ]\r\n");
    for (int k = 1; k <= draws; ++k) {
        const std::vector<int> n = gameDraw(game, gen);
        text += QStringLiteral("第") + QString::number(k) + QStringLiteral("回=") +
                joined(n, n.size()) + QStringLiteral("\r\n");
    }
    return text;
}

QStringList tenCombinations(const Game &game, quint64 seed)
{
    std::mt19937_64 gen(seed);
    QStringList rows;
    for (int k = 0; k < 10; ++k) {
        std::vector<int> n = gameDraw(game, gen);
        rows << joined(n, size_t(game.numbersPerTicket));
    }
    return rows;
}

GameFolder::GameFolder(const Game &game, int draws, quint64 seed)
{
    const QDir dir(m_dir.path());
    writeTextFile(dir.filePath(historyFileName(game)), historyText(game, draws, seed));
    QFile ten(dir.filePath(QStringLiteral("ten.txt")));
    if (ten.open(QIODevice::WriteOnly))
        ten.write(combinationFileBytes(tenCombinations(game)));
}

const GameFolder &sharedGameFolder(const Game &game, int draws)
{
    static std::map<std::pair<QString, int>, std::unique_ptr<GameFolder>> folders;
    auto &slot = folders[{QString::fromLatin1(game.id.data(), qsizetype(game.id.size())), draws}];
    if (!slot)
        slot = std::make_unique<GameFolder>(game, draws);
    return *slot;
}

QString historyText(int draws, quint64 seed)
{
    std::mt19937_64 gen(seed);
    QString text = QStringLiteral("[ ベンチマーク用の当選番号 ]\r\n");
    text.reserve(qsizetype(draws) * 30 + 64);
    for (int k = 1; k <= draws; ++k) {
        const std::array<int, 7> n = drawNumbers(gen);
        text += QStringLiteral("第") + QString::number(k) + QStringLiteral("回=");
        for (int i = 0; i < 6; ++i)
            text += numberText(n[size_t(i)]) + QLatin1Char(',');
        text += numberText(n[6]) + QStringLiteral("\r\n");
    }
    return text;
}

HistoryFolder::HistoryFolder(int draws, quint64 seed)
{
    writeTextFile(historyPath(), historyText(draws, seed));
}

QString HistoryFolder::historyPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("atarigrp.txt"));
}

QStringList tenCombinations(quint64 seed)
{
    std::mt19937_64 gen(seed);
    QStringList rows;
    for (int k = 0; k < 10; ++k) {
        const std::array<int, 7> n = drawNumbers(gen);
        const int six[6] = {n[0], n[1], n[2], n[3], n[4], n[5]};
        rows << combinationText(six);
    }
    return rows;
}

const HistoryFolder &sharedFolder(int draws)
{
    static std::map<int, std::unique_ptr<HistoryFolder>> folders;
    auto &slot = folders[draws];
    if (!slot)
        slot = std::make_unique<HistoryFolder>(draws);
    return *slot;
}

} // namespace kz::bench
