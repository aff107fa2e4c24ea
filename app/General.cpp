/*
 * Ends the program in two ways: ProcQuitter unloads the loaded windows in reverse load order,
 * logging and skipping each failure, then asks Qt's event loop to quit; TerminerProgramme runs the
 * handler set by setTerminerProgrammeHandler, if any, then calls std::_Exit(0), which skips atexit
 * handlers and static destructors.
 */
#include "General.h"

#include "Logging.h"
#include "platform/Errors.h"
#include "platform/Sound.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <cstdlib>

namespace app {

namespace {
std::function<void()>& terminerHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void ProcQuitter() {
    const QList<forms::Form*> loaded = forms::loadedForms();
    for (qsizetype i = loaded.size() - 1; i >= 0; --i) {
        platform::ignoreErrors(lcApp, "unloading a window", [&] { loaded[i]->Unload(); });
    }
    QCoreApplication::quit();
}

void JoueSon(int id) {
    platform::PlayWav(platform::LoadWavResource(id));
}

void TerminerProgramme() {
    if (terminerHandler()) {
        terminerHandler()();
    }
    // Reached after the handler returns as well.
    std::_Exit(0);
}

void setTerminerProgrammeHandler(std::function<void()> handler) {
    terminerHandler() = std::move(handler);
}

} // namespace app
