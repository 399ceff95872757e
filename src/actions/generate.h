#pragma once

// Making ten combinations with one of the eight generators, from the answers
// the user gave to its questions: the one way the window and the command line
// make them.

#include "base/grouping.h"
#include "generators/generator.h"
#include "generators/searchlimits.h"
#include "generators/texts/generatortexts.h"
#include "generators/winlimits.h"
#include "stats/freqtable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

class DrawHistory;
class DrawMeasures;

// What the user answered to a generator's questions; the defaults are the window's own
// (one definition each, shared with the window's input boxes).
struct GenerateRequest
{
    Generator generator = Generator::SemiAuto;
    QString limits = gentext::winLimitDefault();    // strong2 / weak2: the "X,Y" answer
    QString fixed = gentext::fixedNumbersDefault(); // semi: the fixed-numbers answer
    StartParity parity = StartParity::Odd;          // oneortwo
    RecommendedMode mode = RecommendedMode::TopTen; // recommended
    Figures figures = Figures::Grouped;             // how a refusal writes its counts
};

// Why no rows were made.
enum class GenerateStop {
    Made,           // the ten rows are there
    AnswerNotTaken, // the answer is not one the generator takes; the window ends silently
    InputMistake,   // the fixed numbers failed their check ("入力ミスです。", style 0)
    NotMade,        // the generator made no ten (its message, style 48)
};

struct GenerateResult
{
    QStringList rows; // the ten 17-character rows in the order the sheet shows them (sorted)
    QString message;  // why none were made: the window's message, or, for an answer the window
                      // ends on silently, the command line's explanation
    GenerateStop stop = GenerateStop::Made;
    bool ok() const { return !rows.isEmpty(); }
};

// The longest answer the semi-automatic input takes: one number fewer than a
// ticket holds, each in two characters and a comma (15 characters for six
// numbers); a longer answer, or none, ends the command without a word.
int longestFixedNumbers(const Game &game);

// The refusal of a history too short for the generator, before any question
// is asked; nothing when the generator can go on.
std::optional<QString> fewDrawsMessage(const DrawHistory &history, Generator generator);

// The win limits of an answer to the win-limit input of strong random 2 or weak
// random 2 over this draw table; nothing for an answer the generators do not take.
std::optional<WinLimits> winLimitsAnswer(const DrawHistory &history, const QString &answer);

// Ten rows exactly as `kazumiru-cli generate --seed SEED` makes them from this draw table.
// starts: the start-number table of weak random and recommended random; counted from the
// history when not given (the window passes the table it filled once in the run).
// measures: the measures of these draws where the caller carries them (a walk
// forward); the makers take their own when not given.
GenerateResult generateTen(const DrawHistory &history, const GenerateRequest &request, quint64 seed,
                           const SearchLimits &limits = {}, const StartTable *starts = nullptr,
                           DrawMeasures *measures = nullptr);

} // namespace kz
