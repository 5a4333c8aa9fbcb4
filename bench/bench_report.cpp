// Cost of rendering the standard screen template for a complete calculation
// (all views filled, five active load cases, two blowers).
#include <benchmark/benchmark.h>

#include <string>

#include "report/expression.h"
#include "report/report.h"
#include "tests/report/standard_views.h"

using namespace velmora;

namespace {

// Templates come from the source tree; the trailing slash lets file names be appended directly.
const std::string kFolder = std::string(VELMORA_SOURCE_DIR) + "/templates/DE/";

// The views, the field map, the number format and the template text are all set up once, outside
// the timed loop, so each iteration measures only Execute. out is cleared first, so it holds a
// single rendering.
void renderTemplate(benchmark::State& state, const char* name)
{
    testviews::StandardViews views;
    TReport rep;
    rep.SetTables(views.tables());
    rep.Init(kFolder + "VarNames.tra");
    rep.SetNumberFormat(NumberFormat::german());
    const std::string file = kFolder + name;
    const std::string text = TReport::ReadTemplateFile(file);
    std::string out;
    for (auto _ : state) {
        out.clear();
        rep.Execute(text, out, file);
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput is counted as template bytes per iteration, so the three template sizes can be
    // compared.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RenderStandardScreen(benchmark::State& state) { renderTemplate(state, "Standard.qst"); }
void BM_RenderStandardPrint(benchmark::State& state) { renderTemplate(state, "Standard.qpt"); }
void BM_RenderStandardExport(benchmark::State& state) { renderTemplate(state, "Standard.qxt"); }

void BM_InitFieldMap(benchmark::State& state)
{
    testviews::StandardViews views;
    TReport rep;
    rep.SetTables(views.tables());
    // Each iteration reloads the field map into the same report object.
    for (auto _ : state) rep.Init(kFolder + "VarNames.tra");
}

void BM_ParseAndEvaluate(benchmark::State& state)
{
    for (auto _ : state) {
        // Parsing and evaluation are both timed; the tree is released at the end of each
        // iteration.
        auto tree = ParseExpression("(2^3^2+ABS(-4.5)*SQRT(16))/INT(7.9)-SQRT3(27)_7", nullptr);
        benchmark::DoNotOptimize(EvalExpression(tree.get()));
    }
}

}  // namespace

BENCHMARK(BM_RenderStandardScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderStandardPrint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderStandardExport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitFieldMap)->Unit(benchmark::kMicrosecond);
// No unit is set, so results are in the library's default of nanoseconds.
BENCHMARK(BM_ParseAndEvaluate);
