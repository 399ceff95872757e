#pragma once

#include "base/grouping.h"
#include "generators/generator.h"

#include <QString>

namespace kz::gentext {

// The message (style 48) for a generator that made no ten combinations; its
// counts written in the style of the front end that shows it.
QString failureMessage(const Game &game, Generator generator, const GenOutcome &outcome,
                       Figures figures);

// The message (style 48) when no ten combinations exist for the condition,
// with the exact figures; cap is the largest upper limit the win-limit input
// lets through.
QString impossibleMessage(const Game &game, Generator generator, const ExactFigures &exact, int cap,
                          Figures figures);

// The message when the search ended at its bound before it could decide.
QString undecidedMessage(const Game &game, Generator generator, const ExactFigures &exact,
                         Figures figures);

} // namespace kz::gentext
