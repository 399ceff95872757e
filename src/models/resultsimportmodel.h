#pragma once

#include "base/platform.h"
#include "history/importrun.h"
#include "models/historysource.h"

#include <QString>

#include <optional>

namespace kz {

// The import of published results ("当選番号の取込..."): the one command that
// writes the history, and only after the user has seen what it will add.
class ResultsImportModel
{
public:
    ResultsImportModel(Platform &platform, HistorySource &history)
        : m_platform(platform)
        , m_history(history)
    {}

    // Adds the draws of a results CSV that the history does not hold yet,
    // after showing what will be added; the draw table is read again after.
    // The open dialog starts in dataDir (empty: where it was left). True when
    // draws were added.
    bool run(const QString &dataDir);

    // The same in three steps, the middle one free to run beside the
    // window's thread, since it waits for another import's lock: the open
    // dialog; the reading and the plan (prepareImport over the history this
    // model names, historyPath() and historyGame()); the question, the write
    // and what was done. A preparation given up on a cancel ends with no box
    // and nothing written.
    std::optional<QString> chooseFile(const QString &dataDir);
    bool finish(const PreparedImport &prepared);

    // What the draws of the last import won for the purchase record, one
    // line a recorded draw ("第2098回: 購入 10 口のうち 5等 1 口、1,000 円").
    const QString &lastPurchases() const { return m_lastPurchases; }

private:
    Platform &m_platform;
    HistorySource &m_history;
    QString m_lastPurchases;
};

} // namespace kz
