// Cost of CalculateAll on a realistic record with all seven load cases active
// (the dialog recalculates on every confirmed input).
#include <benchmark/benchmark.h>

#include "core/calculation.h"
#include "tests/core/plant_fixture.h"

namespace {

void BM_CalculateAll(benchmark::State& state)
{
    const velmora::TData plant = velmora::testing::makePlant();
    velmora::TData d = plant;
    velmora::CalculateAll(d);  // the settled record, as the dialog holds it
    for (auto _ : state) {
        velmora::CalculateAll(d);
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculateAll);

// The same from a fresh copy each time (the copy of 13 KB included).
void BM_CalculateAllFreshRecord(benchmark::State& state)
{
    const velmora::TData plant = velmora::testing::makePlant();
    for (auto _ : state) {
        velmora::TData d = plant;
        velmora::CalculateAll(d);
        benchmark::DoNotOptimize(d);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculateAllFreshRecord);

}  // namespace
