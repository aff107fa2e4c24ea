/*
 * Starts the program: it checks the display and the platform load before anything is shown, sets
 * up the application, connects the windows to the main one and loads the first start window, then
 * runs the event loop. A failed check writes its message to stderr and returns 1, and an exit
 * status set by the windows wins over the loop's.
 */
#include "Demarre2.h"
#include "FenPrin.h"
#include "Fenetres.h"
#include "GeneralModule.h"
#include "platform/Display.h"
#include "platform/Folders.h"
#include "platform/Look.h"
#include "platform/Translations.h"
#include "platform/com/ClassRegistry.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    platform::DisplayProbe display;
    if (const auto& erreur = display.problem()) {
        std::fprintf(stderr, "%s\n", erreur->toLocal8Bit().constData());
        return 1;
    }
    platform::PlatformLoad chargement(argc, argv);
    // Qt's accessibility bridge alone speaks for the program, even under a GTK platform theme.
    platform::WithoutGtkAccessibility sansPontGtk;
    QApplication app(argc, argv);
    // The suppression ends as soon as the application object exists.
    sansPontGtk.end();
    chargement.done();
    if (const auto& erreur = chargement.problem()) {
        std::fprintf(stderr, "%s\n", erreur->toLocal8Bit().constData());
        return 1;
    }
    // The display probe is closed only once the platform load has succeeded.
    display.close();
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setDesktopFileName(QStringLiteral(TAVELO_APP_ID));
    platform::useOneLook();
    // Closing the last window leaves the loop running.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installQtTranslations();
    com::registerLibrariesBeside(platform::LibraryFolder());
    app::brancherFenetres(forms::instance<app::FenPrin>());
    forms::instance<app::Demarre2>().Load();
    // The answer No to the instance question ends the run before the loop starts.
    if (const auto statut = app::statutDeFin()) {
        return *statut;
    }
    const int statut = QApplication::exec();
    return app::statutDeFin().value_or(statut);
}
