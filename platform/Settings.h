// Parametres: the per-user settings store of the application "Tavelo", addressed by section
// and key, every value a text. It lives in $XDG_CONFIG_HOME/Tavelo/Tavelo.ini, a readable UTF-8
// INI file (one group per section, "key=value" lines), re-read on every call and written through
// at once, atomically.
#pragma once

#include <QSettings>
#include <QString>

namespace platform {

// The default when the key, its section or the file is missing; it is not stored.
QString GetSetting(const QString& section, const QString& key, const QString& deflt = {});
// Creates the section and the file when missing. Returns false when the file could not be written.
bool SaveSetting(const QString& section, const QString& key, const QString& value);
// Removes every setting; VbError 5 when nothing is stored.
void DeleteApplicationSettings();
bool HasSettings();
QString SettingsFilePath();

// The registered readable INI format of the file.
QSettings::Format readableIniFormat();

} // namespace platform
