// Cost of loading and refreshing a page of the design dialog: page 7 (the
// nitrogen balance of the design load case) of a realistic plant, with the
// calculation of the load case, its topic messages and the value texts, as
// every input on the page causes.  Offscreen; budget well under 5 ms.
//
// The aeration pages 23, 24 and 25 of an aerated plant (800 aerators, three
// blowers) with inputs far from its design: every input recalculates the
// aeration, redraws the curves and the staging chart and lays out and paints
// the charts.  Budget well under 100 ms per input, whatever the input; the
// resident memory after the run is reported as a counter (it must not grow
// with the number of iterations).

#include "a131/aeration_pages.h"
#include "a131/calc/aeration.h"
#include "a131/design_dialog.h"
#include "core/calculation.h"
#include "shell/edit_float.h"
#include "shell/var_frame.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/a131/page_refresh_support.h"
#include "tests/core/plant_fixture.h"

#include <QApplication>
#include <QChartView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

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

// The aerated plant of the aeration tests in its own dialog.
TA131Dlg* aerationDialog()
{
    static TA131Dlg* dlg = [] {
        auto* d = new TA131Dlg;
        d->resize(900, 640);
        TData plant = testing::makeGoldenDesignRecord();
        CalcRequiredSOTR(plant);
        d->DlgData = plant;
        d->dG = testing::makeGoldenBlowers();
        d->DataModul->g = testing::makeBlowerCatalogue();
        d->EnablePages();
        return d;
    }();
    return dlg;
}

// Page 23: entering the page (load and refresh), then an air pressure typed
// into the grid's cell of the mean-demand case and confirmed, as the grid's
// editor confirms it.
void BM_LoadAndRefreshPage23(benchmark::State& state)
{
    TA131Dlg* dlg = aerationDialog();
    for (auto _ : state) {
        dlg->SetActivePage(23);
        dlg->PageChanged();
        benchmark::DoNotOptimize(dlg->DlgData.L[4].SOTR);
    }
}
BENCHMARK(BM_LoadAndRefreshPage23)->Unit(benchmark::kMillisecond);

void BM_InputOnPage23(benchmark::State& state)
{
    TA131Dlg* dlg = aerationDialog();
    TAerationPages* a = dlg->Aeration;
    dlg->SetActivePage(23);
    dlg->PageChanged();
    QTableWidget* g = a->gridOC;
    QLineEdit editor;
    std::size_t i = 0;
    for (auto _ : state) {
        editor.setText(QString::fromLatin1(i++ % 2 == 0 ? "980" : "1013"));
        a->gridOCDelegate->setModelData(&editor, g->model(), g->model()->index(3, 2));
        benchmark::DoNotOptimize(dlg->DlgData.L[4].Pamb);
    }
}
BENCHMARK(BM_InputOnPage23)->Unit(benchmark::kMillisecond);

// Page 24: the aerator count from 800 to 20 and back, a pipe loss of 50,000 hPa and back.
void BM_InputOnPage24(benchmark::State& state)
{
    TA131Dlg* dlg = aerationDialog();
    TAerationPages* a = dlg->Aeration;
    dlg->SetActivePage(24);
    dlg->PageChanged();
    const std::pair<TEditFloat*, const char*> inputs[] = {
        {a->VarAnzBel->Edit, "20"}, {a->VarAnzBel->Edit, "800"}, {a->VarDPLmax->Edit, "50000"}, {a->VarDPLmax->Edit, "20"}};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [edit, text] = inputs[i++ % std::size(inputs)];
        testing::EnterAndDraw(edit, QString::fromLatin1(text), {a->chartSSOTR, a->chartDruck});
    }
    state.counters["rss_MB"] = testing::ResidentMB().value_or(0);
}
BENCHMARK(BM_InputOnPage24)->Unit(benchmark::kMillisecond);

// Page 25: an intake temperature of -300 degC, then 0 degC.
void BM_InputOnPage25(benchmark::State& state)
{
    TA131Dlg* dlg = aerationDialog();
    TAerationPages* a = dlg->Aeration;
    dlg->SetActivePage(25);
    dlg->PageChanged();
    std::size_t i = 0;
    for (auto _ : state) testing::EnterAndDraw(a->edTa, QString::fromLatin1(i++ % 2 == 0 ? "-300" : "0"), {a->Chart2});
    state.counters["rss_MB"] = testing::ResidentMB().value_or(0);
}
BENCHMARK(BM_InputOnPage25)->Unit(benchmark::kMillisecond);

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
    delete aerationDialog();
    return 0;
}
