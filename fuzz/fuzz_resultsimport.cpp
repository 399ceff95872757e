// The import of published results: any history bytes and any results file.
// A refused import writes nothing; an accepted one keeps every line of the
// history, adds well-formed lines numbered by their position, and importing
// the same file into the result adds nothing.

#include "base/textfile.h"
#include "fuzzsupport.h"
#include "history/historylint.h"
#include "history/resultsimport.h"

#include <optional>
#include <set>

using namespace kz;
using namespace kz::fuzz;

namespace {

// A message never carries a control character of the input raw: it could cut
// the message short or drive the terminal.
bool holdsControl(const QStringList &problems)
{
    for (const QString &p : problems) {
        for (const QChar c : p) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    // No history file, or a history of the first bytes (up to 1,020), then the CSV.
    const bool noFile = in.below(8) == 0;
    const qsizetype historySize = qsizetype(in.byte()) * 4;
    const QByteArray rest = in.rest();
    const std::optional<QByteArray> history =
            noFile ? std::nullopt : std::optional<QByteArray>(rest.left(historySize));
    const QByteArray csvBytes = noFile ? rest : rest.mid(historySize);

    // Every draw read, of any game, is a well-formed line of that game's history.
    for (const Game *game : kGames) {
        const ResultsCsv read = parseResultsCsv(csvBytes, *game);
        for (const PublishedDraw &d : read.draws) {
            KZ_FUZZ_REQUIRE(d.draw > 0 && d.line > 0, QString::number(d.draw));
            KZ_FUZZ_REQUIRE(lintLine(QStringLiteral("x=") + d.drawText(), *game).isEmpty(),
                            d.drawText());
        }
        KZ_FUZZ_REQUIRE(!holdsControl(read.problems), shown(read.problems));
    }
    const ResultsCsv csv = parseResultsCsv(csvBytes, kGame6of43);

    KZ_FUZZ_REQUIRE(!holdsControl(csv.problems), shown(csv.problems));
    const ImportPlan plan = planImport(history, csv);
    KZ_FUZZ_REQUIRE(!holdsControl(plan.problems), shown(plan.problems));
    if (!plan.ok() || plan.added.isEmpty()) {
        KZ_FUZZ_REQUIRE(plan.contents.isEmpty() && plan.addedLines.isEmpty(), QString());
        return 0;
    }
    const bool fresh = !history || history->isEmpty();
    if (!fresh)
        KZ_FUZZ_REQUIRE(plan.contents.startsWith(*history), QString());
    const QStringList old =
            fresh ? QStringList{newHistoryHeading()} : splitLines(decodeFileText(*history));
    const QStringList lines = splitLines(decodeFileText(plan.contents));
    KZ_FUZZ_REQUIRE(lines.size() == old.size() + plan.addedLines.size(),
                    shown(lines) + QStringLiteral(" from ") + shown(old));
    KZ_FUZZ_REQUIRE(lines.mid(0, old.size()) == old, shown(lines));
    KZ_FUZZ_REQUIRE(lines.mid(old.size()) == plan.addedLines, shown(lines));
    for (qsizetype k = old.size(); k < lines.size(); ++k) {
        KZ_FUZZ_REQUIRE(lines[k].startsWith(QStringLiteral("第") + QString::number(k) +
                                            QStringLiteral("回=")),
                        shown(lines[k]));
        KZ_FUZZ_REQUIRE(lintLine(lines[k], kGame6of43).isEmpty(), shown(lines[k]));
    }

    // The same file again: every draw of it is held now, and agrees.
    const ImportPlan again = planImport(plan.contents, csv);
    KZ_FUZZ_REQUIRE(again.ok() && !again.addsDraws() && again.contents.isEmpty(),
                    shown(again.problems));
    std::set<int> numbers;
    for (const PublishedDraw &d : csv.draws)
        numbers.insert(d.draw);
    KZ_FUZZ_REQUIRE(again.held == int(numbers.size()), QString::number(again.held));
    return 0;
}
