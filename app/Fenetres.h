// Where the windows are wired to each other: what each window is given of the others, and the
// main window's requests connected to the windows they open.
#pragma once

namespace app {

class FenPrin;

// Gives every window what it needs of the others: the main window to the windows placed over it
// and to the toolbox, the tool windows to the toolbox, each lottery window to the other, the
// main window's load to the start-up window and its end back to it. Connects nothing twice when
// run again.
void relierFenetres();

// relierFenetres, then the main window's requests (tips, About, configuration, toolbox) connected
// to the windows they open.
void brancherFenetres(FenPrin& prin);

} // namespace app
