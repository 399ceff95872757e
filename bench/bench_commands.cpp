// Whole commands over a 2,000-draw history: the number count and every
// generator as the menu runs it, beside what one candidate costs when the
// history file is read again for every candidate, as a plain reading of the
// rules would do it.
#include "generators/measures.h"
#include "historygen.h"
#include "models/form1.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace kz;
using namespace kz::bench;

namespace {

// Answers the generators' own input boxes and questions.
class AnsweringPlatform : public QuietPlatform
{
public:
    QString input;
    int question = 6; // Yes
    int messageBox(const QString &, int style) override
    {
        return (style & 7) == 3 ? question : QuietPlatform::messageBox(QString(), style);
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return input; }
};

void BM_Freqcount(benchmark::State &state)
{
    QuietPlatform platform;
    Form1 form(platform);
    form.startdir = sharedFolder(int(state.range(0))).path();
    form.tdataread();
    for (auto _ : state) {
        form.freqcount();
        benchmark::DoNotOptimize(form.freqtab.v[1][1]);
    }
}
BENCHMARK(BM_Freqcount)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Generator(benchmark::State &state, void (Form1::*command)(), const char *input)
{
    AnsweringPlatform platform;
    platform.input = QString::fromUtf8(input);
    Form1 form(platform);
    form.startdir = sharedFolder(2000).path();
    form.sheetlayout();
    quint64 seed = 1;
    for (auto _ : state) {
        for (int k = 1; k <= 10; ++k)
            form.MSFlexGrid2.setTextMatrix(k, 1, QString());
        form.fixedSeed = seed++;
        (form.*command)();
        benchmark::DoNotOptimize(form.MSFlexGrid2.textMatrix(1, 1));
    }
}
// Limits that 2,000 draws can meet (the default 0,7 cannot: it ends with a message).
BENCHMARK_CAPTURE(BM_Generator, semi, &Form1::MnuSemiatmk_Click, " 7,17")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, strong1, &Form1::mkrnd1_Click, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, strong2, &Form1::mkrnd2_Click, "49,60")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, weak1, &Form1::mkjrnd1_Click, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, weak2, &Form1::mkjrnd2_Click, "45,65")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, amazing, &Form1::mksprnd1_Click, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, recommended, &Form1::mkmyoso_Click, "")
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generator, oneortwo, &Form1::mk1or2_Click, "")->Unit(benchmark::kMillisecond);

// One strong-random candidate the plain way: the history file read twice (for the
// candidate and for its win count) and every draw compared by text.
void BM_CandidateRereadingTheFile(benchmark::State &state)
{
    const QString path = sharedFolder(2000).historyPath();
    const QStringList rows = tenCombinations();
    size_t i = 0;
    for (auto _ : state) {
        const HistoryRead first = readHistoryFile(path, kGame6of43);
        const HistoryRead second = readHistoryFile(path, kGame6of43);
        const QString &text = rows[qsizetype(i++ % 10)];
        benchmark::DoNotOptimize(recentHits(first.history, text) + winCount(second.history, text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CandidateRereadingTheFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
