// A day click on the loaded main window, end to end: the long date, the moon phase and both sky
// pictures repainted; and a change of month with its set-up followed by the day click.
#include "../ProgramBench.h"
#include "FenPrin.h"
#include "Reglages.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

app::FenPrin* g_fen = nullptr;

// The repaints the click asked for, drawn now as the event loop would draw them next.
void peindre() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Days 1 to 28 in turn, in the moon view.
void BM_DayClick(benchmark::State& state) {
    int jour = 0;
    for (auto _ : state) {
        g_fen->ui.Jour[jour]->Click(jour);
        peindre();
        jour = (jour + 1) % 28;
    }
    benchmark::DoNotOptimize(g_fen->phaseLune());
}
BENCHMARK(BM_DayClick)->Unit(benchmark::kMicrosecond);

// The month list moved on: month set-up, then the day click for the selected day.
void BM_MonthAndDay(benchmark::State& state) {
    int mois = 0;
    for (auto _ : state) {
        mois = (mois + 1) % 12;
        g_fen->ui.LDMois->setListIndex(mois);
        peindre();
    }
    benchmark::DoNotOptimize(g_fen->phaseLune());
}
BENCHMARK(BM_MonthAndDay)->Unit(benchmark::kMicrosecond);

// The same day click in the normal view, where the pictures are hidden.
void BM_DayClickNormalView(benchmark::State& state) {
    g_fen->ui.CmdLune->Click(0);
    int jour = 0;
    for (auto _ : state) {
        g_fen->ui.Jour[jour]->Click(jour);
        peindre();
        jour = (jour + 1) % 28;
    }
    g_fen->ui.CmdLune->Click(0);
}
BENCHMARK(BM_DayClickNormalView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const ProgramBench bench(argc, argv);
    app::reglages::ConseilDemarrage.ecrireTexte(QStringLiteral("Non"));
    app::reglages::StyleDemarrage.ecrireTexte(QStringLiteral("AffichePhasesLune"));

    app::FenPrin fen;
    fen.Load();
    g_fen = &fen;
    // The pictures paint only once the window is exposed.
    QElapsedTimer attente;
    attente.start();
    while (!fen.window()->windowHandle()->isExposed() && attente.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!fen.window()->windowHandle()->isExposed()) {
        std::fprintf(stderr, "the main window was not exposed\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fen.Unload();
    return 0;
}
