#pragma once

// The detailed fairness report of a data folder's history, the one way the
// window and the command line make it.

#include "stats/fairnessreport.h"

#include <QString>
#include <QStringList>

namespace kz {

struct FairnessReportRun
{
    FairnessReport report;
    // Why there is no report: the history could not be read, or the window
    // holds no well-formed draw.
    QStringList messages;
    bool ok() const { return messages.isEmpty(); }
};

// Reads atarigrp.txt of the folder and reports on the draws of the window.
FairnessReportRun fairnessReportOfFolder(const QString &folder, const Game &game,
                                         FairnessWindow window, quint64 seed = kFairnessSeed);

} // namespace kz
