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

private:
    Platform &m_platform;
    HistorySource &m_history;
};

} // namespace kz
