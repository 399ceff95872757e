#pragma once

#include "generators/generator.h"

#include <QString>

namespace kz {

// Every text the generator commands show, in one place.
namespace gentext {

QString making();       // Label2 while generating
QString made();         // Label2 when done
QString madeToolTip();  // its tooltip
QString tryAgain();     // Label2 after refused fixed numbers
QString inputMistake(); // the refusal of fixed numbers

// The conditions a generator's combinations meet, as its messages name them:
// against the recent draws, and between the ten.
QString recentCondition();
QString mutualCondition(Generator g);

QString fixedNumbersPrompt();
QString fixedNumbersTitle();
QString fixedNumbersDefault();

// The prompt of the win-limit input; n is the bound it shows.
QString winLimitPrompt(Generator generator, int n);
QString winLimitTitle();
QString winLimitDefault();

QString recommendedQuestion();
QString oneOrTwoQuestion();

// The menu caption of a generator.
QString name(Generator generator);

} // namespace gentext
} // namespace kz
