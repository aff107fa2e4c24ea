// Recolouring the loaded main window: ProcCoulDefUtil alone (run by a change of the interface
// colours, which the window listens to), with the repaint it causes, and one colour button's whole
// click with the colour dialog answered at once.
#include "../ProgramBench.h"
#include "FenPrin.h"
#include "Programme.h"
#include "platform/CommonDialog.h"

namespace {

app::FenPrin* fen = nullptr;

// Two schemes in turn, so that every put really changes its control; the main window applies
// each with ProcCoulDefUtil.
void alterner(bool& impair) {
    impair = !impair;
    app::CouleursInterface couleurs = app::programme().couleurs();
    couleurs.CoulDeb.setNumber(impair ? 0x0000FF : 0x808000);
    couleurs.CoulAutrTxt.setNumber(impair ? 0x000000 : 0xFFFFFF);
    app::programme().setCouleurs(couleurs);
}

void BM_ProcCoulDefUtil(benchmark::State& state) {
    bool impair = false;
    for (auto _ : state) {
        alterner(impair);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ProcCoulDefUtil)->Unit(benchmark::kMicrosecond);

// The puts and the repaint of the whole window they ask for.
void BM_ProcCoulDefUtilRepaint(benchmark::State& state) {
    bool impair = false;
    for (auto _ : state) {
        alterner(impair);
        fen->window()->repaint();
    }
}
BENCHMARK(BM_ProcCoulDefUtilRepaint)->Unit(benchmark::kMicrosecond);

// CmdCoulDeb clicked: dialog answered, colour stored, window recoloured and repainted.
void BM_ColourButtonClick(benchmark::State& state) {
    bool impair = false;
    platform::setColorDialogHandler([&impair](platform::OLE_COLOR) {
        impair = !impair;
        return std::optional<platform::OLE_COLOR>(impair ? 0x0000FF : 0x808000);
    });
    button::VykBttn* bouton = fen->ui.CmdCoulDeb;
    for (auto _ : state) {
        emit bouton->Click(-1);
        fen->window()->repaint();
    }
    platform::setColorDialogHandler(nullptr);
}
BENCHMARK(BM_ColourButtonClick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const ProgramBench bench(argc, argv);
    fen = &forms::instance<app::FenPrin>();
    fen->Load();
    if (!fen->isLoaded()) {
        return 1;
    }
    QCoreApplication::processEvents();

    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    fen->Unload();
    return 0;
}
