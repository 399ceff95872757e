#pragma once

#include "generators/generation.h"

namespace kz {

class Form1;

// The generation frame the eight generator commands share.

// Whether a generator compares its combinations with the three most recent draws.
bool needsRecentDraws(Generator generator);

// Reads the history, refuses a history too short for the generator, asks
// before erasing the sheet and hides the panels. False when the command ends
// here (the user has been told where there was something to tell).
bool generationBegin(Form1 &form, Generator generator);

// Label2 as the status line: "generating", at 11 points.
void showMaking(Form1 &form);

// The end of a command that reached its generator: the sheet laid out and the
// outcome reported in Label2, or, when no ten combinations were made, one
// message saying why, with the sheet left empty and Label2 hidden.
void generationEnd(Form1 &form, Generator generator, const GenOutcome &outcome);

} // namespace kz
