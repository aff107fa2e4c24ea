// Connects the main window to the windows it opens: tips, About, configuration, toolbox.
#pragma once

namespace app {

class FenPrin;

void brancherFenetres(FenPrin& prin);

} // namespace app
