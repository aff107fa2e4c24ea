// Module General: quitting and sound.
#pragma once

#include <functional>

namespace app {

// Unloads every loaded window, last loaded first, ignoring failures; the program then ends.
void ProcQuitter();

// Plays the program's WAV resource `id` and returns when it has been played; a failure is
// reported to the caller.
void JoueSon(int id);

// Ends the program at once: nothing is stored and no window is asked to close. Tests replace it.
[[noreturn]] void TerminerProgramme();
void setTerminerProgrammeHandler(std::function<void()> handler);

} // namespace app
