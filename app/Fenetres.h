// Connects the main window to the windows it opens: tips, About, configuration, toolbox.
#pragma once

namespace app {

void brancherFenetres();

} // namespace app
