// Cost of loading and refreshing a page of the design dialog: page 7 (the
// nitrogen balance of the design load case) of a realistic plant, with the
// calculation of the load case, its topic messages and the value texts, as
// every input on the page causes.  Offscreen; budget well under 5 ms.

#include "a131/design_dialog.h"
#include "core/calculation.h"
#include "shell/edit_float.h"
#include "shell/var_frame.h"
#include "tests/core/plant_fixture.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <clocale>

using namespace velmora;

namespace {

TA131Dlg* dialog()
{
    static TA131Dlg* dlg = [] {
        auto* d = new TA131Dlg;
        TData plant = testing::makePlant();
        CalculateAll(plant);
        d->DlgData = plant;
        d->EnablePages();
        return d;
    }();
    return dlg;
}

// Entering page 7: load (with its calculation) and refresh.
void BM_LoadAndRefreshPage7(benchmark::State& state)
{
    TA131Dlg* dlg = dialog();
    for (auto _ : state) {
        dlg->SetActivePage(7);
        dlg->PageChanged();
        benchmark::DoNotOptimize(dlg->DlgData.L[0].SNO3an);
    }
}
BENCHMARK(BM_LoadAndRefreshPage7)->Unit(benchmark::kMillisecond);

// An input confirmed on page 7: store, calculation, messages, value texts.
void BM_InputOnPage7(benchmark::State& state)
{
    TA131Dlg* dlg = dialog();
    dlg->SetActivePage(7);
    dlg->PageChanged();
    auto* vdv = dlg->findChild<TVarFrameBase*>(QStringLiteral("VarVDV"));
    int i = 0;
    for (auto _ : state) {
        vdv->Edit->SetValue(30 + (i++ % 10));
        vdv->Edit->Validate();
        benchmark::DoNotOptimize(dlg->DlgData.L[0].VdV);
    }
}
BENCHMARK(BM_InputOnPage7)->Unit(benchmark::kMillisecond);

// The refresh of each further load-case page (inflow and process pages).
void BM_RefreshLoadCasePages(benchmark::State& state)
{
    TA131Dlg* dlg = dialog();
    for (auto _ : state) {
        for (int page = 10; page <= 21; ++page) {
            dlg->SetActivePage(page);
            dlg->PageChanged();
        }
    }
}
BENCHMARK(BM_RefreshLoadCasePages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete dialog();
    return 0;
}
