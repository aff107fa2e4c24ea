/*
 * Ends the program: ProcQuitter unloads the loaded windows last first, ignoring failures, and
 * quits Qt's event loop. TerminerProgramme hands the status to the handler set by
 * setTerminerProgrammeHandler when there is one, which then takes the place of the exit entirely;
 * otherwise it records the status for statutDeFin and asks QCoreApplication::exit for it.
 * ErreurFatale logs the cause, shows its box and ends with status 1.
 */
#include "GeneralModule.h"

#include "Logging.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>

namespace app {

namespace {
std::function<void(int)>& terminerHandler() {
    static std::function<void(int)> handler;
    return handler;
}
std::optional<int>& statut() {
    static std::optional<int> s;
    return s;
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

void TerminerProgramme(int statutFin) {
    if (terminerHandler()) {
        terminerHandler()(statutFin);
        // With a handler set, neither the status is recorded nor the event loop told to exit.
        return;
    }
    statut() = statutFin;
    // QCoreApplication::exit does nothing while no event loop runs, so main() relies on the status
    // recorded just before.
    QCoreApplication::exit(statutFin);
}

void setTerminerProgrammeHandler(std::function<void(int)> handler) {
    terminerHandler() = std::move(handler);
}

std::optional<int> statutDeFin() {
    return statut();
}

void ErreurFatale(const QString& texte, const char* cause) {
    qCCritical(lcApp, "fatal error: %s", cause);
    platform::MsgBox(texte, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                     QStringLiteral("Tavelo - Erreur !"), platform::MsgResult::Ok);
    TerminerProgramme(1);
}

} // namespace app
