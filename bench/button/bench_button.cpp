// Recolouring and painting many buttons at once, as a colour change of the interface does.
#include "platform/button/VykBttn.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Grid {
    QWidget host;
    std::vector<button::VykBttn*> buttons;
    explicit Grid(int count) {
        // The buttons sit 20 to a row, and the row count rounds up. For example, 31 buttons give
        // (31 + 19) / 20 = 2 rows, 58 px high; 300 buttons give 15 rows, 435 px.
        host.resize(36 * 20, 29 * ((count + 19) / 20));
        for (int i = 0; i < count; ++i) {
            auto* b = new button::VykBttn(&host);
            b->setGeometry(36 * (i % 20), 29 * (i / 20), 36, 29);
            // Captions cycle through 1 to 31, like the days of a month.
            b->applyStored({{QStringLiteral("caption"), QString::number(i % 31 + 1)},
                            {QStringLiteral("font"), QStringLiteral("Verdana,9,bold,italic")},
                            {QStringLiteral("fontover"), QStringLiteral("Verdana,8.25,bold")}});
            b->setIndex(i);
            buttons.push_back(b);
        }
    }
    // All four colours are put on every button. Only the two gradient colours differ between
    // calls.
    void recolour(platform::OLE_COLOR start, platform::OLE_COLOR end) {
        for (auto* b : buttons) {
            b->setGradientColorStart(start);
            b->setGradientColorEnd(end);
            b->setForeColor(0xFFFFFF);
            b->setHighlightColor(0xDEFF6C);
        }
    }
};

// Every put of 300 buttons, then one paint of them all.
void BM_RecolourAndPaint(benchmark::State& state) {
    Grid grid(static_cast<int>(state.range(0)));
    QImage target(grid.host.size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        // Switching between two schemes means each round puts gradient colours different from the
        // round before.
        flip = !flip;
        grid.recolour(flip ? 0x808000 : 0x404080, flip ? 0xE0E0E0 : 0xC0FFC0);
        // The painter is made inside the loop, so it ends before the next recolour.
        QPainter p(&target);
        grid.host.render(&p);
    }
    // Items are buttons painted, so per-item time compares across the 31 and 300 runs.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecolourAndPaint)->Arg(31)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is built. Any platform the caller names is
    // kept; otherwise offscreen is used.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
