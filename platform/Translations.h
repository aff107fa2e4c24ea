// Qt's own texts (standard dialogs, context menus) in French, like the rest of the program.
#pragma once

namespace platform {

// Installs Qt's French translations from Qt's translations folder into the application; false
// when they can't be found there (Qt's texts then stay in English).
bool installQtTranslations();

} // namespace platform
