#pragma once

#include "base/platform.h"
#include "models/historysource.h"

#include <QString>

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

    // What the draws of the last import won for the purchase record, one
    // line a recorded draw ("第2098回: 購入 10 口のうち 5等 1 口、1,000 円").
    const QString &lastPurchases() const { return m_lastPurchases; }

private:
    Platform &m_platform;
    HistorySource &m_history;
    QString m_lastPurchases;
};

} // namespace kz
