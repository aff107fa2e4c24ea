// The clipboard as plain text.
#pragma once

#include <QString>

namespace platform {

// Empties the clipboard and puts the text on it; false when it could not be set.
bool SetClipboardText(const QString& text);

} // namespace platform
