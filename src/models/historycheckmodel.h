#pragma once

#include "base/platform.h"
#include "history/historylint.h"
#include "models/historysource.h"
#include "models/preparedread.h"

#include <optional>

namespace kz {

// The history check of the analysis menu ("履歴ﾁｪｯｸ"): the draw lines of the
// history that are not well-formed. It only reports; the history is never
// written.
class HistoryCheckModel
{
public:
    HistoryCheckModel(Platform &platform, HistorySource &history)
        : m_platform(platform)
        , m_history(history)
    {}

    // The last check; kept for the window beside the editor, which asks for a
    // fresh run.
    HistoryCheck last;
    // Checks every draw line of the history; a clean history says so in a box.
    // Lines read beforehand for this command (prepared) are checked instead of
    // reading the file again.
    const HistoryCheck &run(std::optional<PreparedRead::Lines> prepared = std::nullopt);
    // The game of the history checked.
    const Game &game() const { return m_history.historyGame(); }

private:
    Platform &m_platform;
    HistorySource &m_history;
};

} // namespace kz
