// Parametres: the per-user settings store of the application "Tavelo", addressed by section
// and key, every value a text. It lives in $XDG_CONFIG_HOME/Tavelo/Tavelo.ini, a readable INI
// file ("[section]" lines, "key=value" lines). The file is parsed once and again only when it
// changed on disk; a save rewrites only the line of its key and keeps every other byte, and
// replaces the file atomically, with its mode, owner and group; a file the process may write but
// can't give a new file its owner and group (another user's, shared) is rewritten in place
// instead. Only a regular file is read or written: anything else in its place reads as an empty
// store and takes no saves. A link, at the file or at a folder on the way to it, is followed only
// when it belongs to the user running the program or to root; another user's link is neither
// read nor written, and a save says so. The file is reached folder by folder and what was opened
// is what is looked at (see OpenAt.h), so a link swapped in meanwhile is not followed. A
// save killed half-way leaves its temporary file beside the file it writes (the one a link leads
// to); the first use of the store in a later run removes it.
#pragma once

#include <QList>
#include <QSettings>
#include <QString>

namespace platform {

// The default when the key, its section or the file is missing; it is not stored.
QString GetSetting(const QString& section, const QString& key, const QString& deflt = {});
// Creates the section, the file and its folder when missing. Returns false when nothing could
// be written: the file or a folder it would be written into is read-only by its mode (for root
// too), the place of the file holds no regular file, the file can't be read, a link leads
// nowhere or belongs to another user, the write fails (a full disk among others), the save lock
// stays held by another process, or the names can't be written as lines. All but the last are
// said on stderr, once in a run (the held lock on a line of its own).
bool SaveSetting(const QString& section, const QString& key, const QString& value);
struct SettingText {
    QString section;
    QString key;
    QString value;
};
// Saves each setting in turn, as SaveSetting would, in one rewrite of the file: the same result
// with one lock and one replacement. False when nothing could be written; then none is saved.
bool SaveSettings(const QList<SettingText>& settings);
// Removes every setting; VbError 5 when nothing is stored. What a save may not write (by the
// mode of the file or of its folder, for root too) is not removed: VbError 75, said on stderr
// once in a run.
void DeleteApplicationSettings();
bool HasSettings();
QString SettingsFilePath();

// The file read as a QSettings format, for tools that look at it through QSettings.
QSettings::Format readableIniFormat();

} // namespace platform
