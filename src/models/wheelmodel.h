#pragma once

#include "base/filewrite.h"
#include "base/game.h"
#include "base/platform.h"
#include "models/historysource.h"
#include "wheels/wheel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

namespace kz {

// A save of the wheel's pages the user has agreed to: the files and the
// tickets they take, copied so that the write needs nothing of the model.
struct WheelSavePlan
{
    QStringList names;
    std::vector<wheels::Ticket> tickets;
};

// "ﾎｲｰﾙ作成" of the ◇ 分析 menu: the last wheel made, ten tickets to a page,
// and its commands: where a pool comes from, and where the tickets go (the
// sheet, page by page, and combination files of ten lines).
class WheelModel
{
public:
    explicit WheelModel(Platform &platform)
        : m_platform(platform)
    {}

    // Makes a wheel of the pool: the one command the window (on a worker
    // thread, with the progress on its bar) and the command line share. It
    // touches no model state; takeWheel keeps what it made.
    static wheels::Wheel makeWheel(const Game &game, const QList<int> &pool,
                                   wheels::Guarantee guarantee, qint64 effort,
                                   const wheels::WheelProgress &progress);
    // The wheel made becomes the last wheel; the last save's report goes.
    void takeWheel(wheels::Wheel wheel);

    const wheels::Wheel &lastWheel() const { return m_lastWheel; }
    // What the last save of the wheel did, for its window; empty otherwise.
    const QString &saveStatus() const { return m_saveStatus; }

    int pageCount() const;
    // The ten rows of a page (1 to pageCount()), the last page padded with
    // empty rows.
    QStringList page(int page) const;
    // The numbers of the sheet's rows (A to J), ascending, each once.
    static QList<int> poolFromSheet(const QStringList &sheetRows, const Game &game);
    // The numbers the best-25 panel shows (its cells' texts); when it shows
    // none, the best 25 of all draws (the history is read; nothing when it
    // cannot be).
    static QList<int> poolFromBest25(const QStringList &panelTexts, HistorySource &history,
                                     const Game &game);
    // The rows a page of the wheel puts on rows A to J, after asking when the
    // sheet holds data; nothing when there is no such page or the user
    // declined.
    std::optional<QStringList> toSheet(int page, bool sheetHasData);
    // The files a wheel saved under the chosen name is written to: NAME_1.txt,
    // NAME_2.txt..., one per page.
    QStringList fileNames(const QString &chosen) const;
    // Saves every page as a combination file of ten lines, the save dialog
    // starting in dataDir; asks first when that is more than
    // kFilesWithoutAsking files.
    void save(const QString &dataDir);
    static constexpr int kFilesWithoutAsking = 1000;
    // The same save in three steps, the middle one free to run beside the
    // window's thread: the questions and the dialog (nothing when the user
    // declined); the pages made and written all or none, given up while
    // still staging when cancelled turns true; what the save did, told.
    std::optional<WheelSavePlan> planSave(const QString &dataDir);
    static FileSetWrite writeSave(const WheelSavePlan &plan,
                                  const std::atomic<bool> *cancelled = nullptr);
    void finishSave(const WheelSavePlan &plan, const FileSetWrite &written);

private:
    Platform &m_platform;
    wheels::Wheel m_lastWheel;
    QString m_saveStatus;
};

} // namespace kz
