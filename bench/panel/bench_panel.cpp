// PaintPanel of a 300 x 400 px panel: a gradient with a caption, and a tiled masked picture,
// opaque or half-transparent.
#include "VykPanel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Shown, so that each PaintPanel draws at once (a hidden panel's drawing waits).
vykpanel::VykPanel* makePanel() {
    auto* panel = new vykpanel::VykPanel();
    panel->surface()->resize(300, 400);
    panel->surface()->show();
    return panel;
}

void put(vykpanel::VykPanel* panel, com::DISPID id, const QVariant& v) {
    panel->putProperty(id, v);
}

void BM_PaintPanelGradientCaption(benchmark::State& state) {
    vykpanel::VykPanel* panel = makePanel();
    put(panel, vykpanel::dispid::GradientBackColor, true);
    put(panel, vykpanel::dispid::GradientSens, 1);
    put(panel, vykpanel::dispid::Caption, QStringLiteral("&Calendrier"));
    put(panel, vykpanel::dispid::CaptionAlign, 4);
    for (auto _ : state) {
        panel->PaintPanel();
    }
    panel->Close();
    panel->Release();
}
BENCHMARK(BM_PaintPanelGradientCaption)->Unit(benchmark::kMicrosecond);

// A 32 px picture, every other row in the mask colour, tiled with the mask on.
void paintTiled(benchmark::State& state, QImage::Format format, QColor fill) {
    vykpanel::VykPanel* panel = makePanel();
    QImage bmp(32, 32, format);
    bmp.fill(fill);
    for (int y = 0; y < 32; y += 2) {
        for (int x = 0; x < 32; ++x) {
            bmp.setPixel(x, y, qRgb(192, 192, 192));
        }
    }
    put(panel, vykpanel::dispid::Picture, bmp);
    put(panel, vykpanel::dispid::Caption, QString());
    for (auto _ : state) {
        panel->PaintPanel();
    }
    panel->Close();
    panel->Release();
}

void BM_PaintPanelTiledMaskedPicture(benchmark::State& state) {
    paintTiled(state, QImage::Format_RGB32, QColor(0, 0, 255));
}
BENCHMARK(BM_PaintPanelTiledMaskedPicture)->Unit(benchmark::kMicrosecond);

// The same with half-transparent pixels drawn over the background.
void BM_PaintPanelTiledAlphaPicture(benchmark::State& state) {
    paintTiled(state, QImage::Format_ARGB32, QColor(0, 0, 255, 128));
}
BENCHMARK(BM_PaintPanelTiledAlphaPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
