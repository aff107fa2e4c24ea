// The main window's load, which reads its settings, with the usual settings file and with one of
// 5 MB (the usual keys among thousands of others, comments and blank lines), written afresh
// before each load so that each load reads it from disk; and reading and saving a key in the
// 5 MB file. Target: the load with the 5 MB file within 100 ms of the load with the usual one.
#include "../ProgramBench.h"
#include "FenPrin.h"
#include "Reglages.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// What a start-up of a settled user finds: every key stored, the tip window off.
const QByteArray kUsual = "[Couleurs de l'interface]\n"
                          "Début du dégradé=8421376\n"
                          "Fin du dégradé=14737632\n"
                          "Texte des boutons=8421376\n"
                          "'Lumière' des boutons=14614380\n"
                          "Autres textes=16777215\n"
                          "Fond des fenêtres=8421376\n"
                          "Visualisation, dossiers, etc.=13816320\n"
                          "\n[Couleur du ciel]\nCouleur=119 119 119\n"
                          "\n[Couleur des étoiles]\nCouleur=255 255 255\n"
                          "\n[Année de début]\nValeur=1700\n"
                          "\n[Année de fin]\nValeur=2100\n"
                          "\n[Style d'affichage au démarrage]\nStyle=Normal\n"
                          "\n[Affichage des info-bulles]\nValeur=Oui\n"
                          "\n[Conseils du jour]\nConseil au démarrage=Non\n";

// The usual file with other sections before and after it, up to 5 MB; built once.
const QByteArray& large() {
    static const QByteArray file = [] {
        QByteArray half;
        for (int s = 0; half.size() < 5 * 1024 * 1024 / 2; ++s) {
            half += "; notes " + QByteArray::number(s) + "\n[Réglages d'un autre temps " +
                    QByteArray::number(s) + "]\n";
            for (int k = 0; k < 40; ++k) {
                half += "Clé " + QByteArray::number(k) + "=valeur numéro " +
                        QByteArray::number(s * 40 + k) + "\n";
            }
            half += "\n";
        }
        return half + kUsual + "\n" + half;
    }();
    return file;
}

void writeSettings(const QByteArray& bytes) {
    const QString path = platform::SettingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void loadMainWindow(benchmark::State& state, const QByteArray& settings) {
    app::FenPrin& fen = forms::instance<app::FenPrin>();
    for (auto _ : state) {
        state.PauseTiming();
        writeSettings(settings);
        state.ResumeTiming();
        fen.Load();
        QCoreApplication::processEvents();
        state.PauseTiming();
        fen.Unload();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_kB"] = static_cast<double>(settings.size()) / 1024;
}

void BM_MainWindowLoad_UsualSettings(benchmark::State& state) {
    loadMainWindow(state, kUsual);
}
BENCHMARK(BM_MainWindowLoad_UsualSettings)->Unit(benchmark::kMillisecond);

void BM_MainWindowLoad_5MBSettings(benchmark::State& state) {
    loadMainWindow(state, large());
}
BENCHMARK(BM_MainWindowLoad_5MBSettings)->Unit(benchmark::kMillisecond);

// The first read of a key at start-up: the 5 MB file read from disk and parsed. The file last
// changed long ago, as a user's did; each round writes it again with one key changed and gives
// it another old time.
void BM_FirstGetSetting_5MB(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(platform::SettingsFilePath());
    const QByteArray file = large();
    const qsizetype style = file.indexOf("Style=Normal");
    time_t when = 1'000'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray changed = file;
        changed[style + 6] = "NX"[when % 2];
        writeSettings(changed);
        ++when;
        const timespec times[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, path.constData(), times, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(app::reglages::AnneeFin.texte());
    }
}
BENCHMARK(BM_FirstGetSetting_5MB)->Unit(benchmark::kMillisecond);

// A key read from the 5 MB file once it has been parsed.
void BM_GetSetting_5MB(benchmark::State& state) {
    writeSettings(large());
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::reglages::AnneeFin.texte());
    }
}
BENCHMARK(BM_GetSetting_5MB)->Unit(benchmark::kMicrosecond);

// A colour change saved into the 5 MB file: the whole file is written again and flushed.
void BM_SaveSetting_5MB(benchmark::State& state) {
    writeSettings(large());
    int n = 0;
    for (auto _ : state) {
        app::reglages::CoulAutrTxt.ecrireTexte(QString::number(++n));
    }
}
BENCHMARK(BM_SaveSetting_5MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const ProgramBench bench(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
