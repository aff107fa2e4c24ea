// Module General: quitting and sound.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace app {

// Unloads every loaded window, last loaded first, ignoring failures; the program then ends.
void ProcQuitter();

// Plays the program's WAV resource `id` and returns when it has been played; a failure is
// reported to the caller.
void JoueSon(int id);

// Ends the program with `statut` as its exit status: the event loop ends with it and main()
// returns it, so the normal shutdown runs; asked before the loop started, main() returns it at
// once (statutDeFin). Nothing is stored and no window is asked to close: the caller returns
// straight to the event loop. Tests replace it.
void TerminerProgramme(int statut);
void setTerminerProgrammeHandler(std::function<void(int statut)> handler);

// The status asked by TerminerProgramme, once it has been called.
std::optional<int> statutDeFin();

// The program's fatal end: `cause` logged at critical level, the message box "Tavelo - Erreur !"
// with `texte`, a critical-stop icon and an OK button, then a failed exit status.
void ErreurFatale(const QString& texte, const char* cause);

} // namespace app
