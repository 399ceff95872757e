#include "historygen.h"

#include "base/filewrite.h"
#include "base/numbertext.h"
#include "base/textfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>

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

} // namespace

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
