// The common dialog of the windows: the colour chooser and help at a topic.
#pragma once

#include "OleColor.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

class CommonDialog {
public:
    enum : int {
        ColorRgbInit = 1,    // Flags value the callers set
        ActionShowColor = 3, // Action values
        ActionShowHelp = 6,
        HelpCommandContext = 1, // HelpCommand: the topic numbered HelpContext
    };

    bool CancelError = false;
    int Flags = 0;
    OLE_COLOR Color = 0;
    QString HelpFile;
    int HelpCommand = 0;
    int HelpContext = 0;

    // Modal colour dialog. It opens on Color, this dialog's own colour (black until one is
    // confirmed); a confirmed choice goes into Color. Cancel leaves Color as it was and, with
    // CancelError, throws VbError 32755.
    void ShowColor();
    // Opens the help viewer at HelpContext (HelpCommand 1), or on the whole file; not waited for.
    void ShowHelp();
    // 3: ShowColor, 6: ShowHelp; other values do nothing.
    void setAction(int action);
};

// The help file opened in place of a "Tavelo.hlp" path: "Tavelo.html" in the same folder.
QString helpHtmlPath(const QString& helpFile);
// The help file's URL at a topic ("#topicN"), or the whole file for topic 0.
QUrl helpUrl(const QString& helpFile, int topic = 0);
// Opens the whole help file in the desktop's browser.
bool openWholeHelpFile(const QString& helpFile);

// Answers colour dialogs without showing them (tests): gets the colour the dialog opens on,
// returns the confirmed colour or nullopt for cancel. An empty handler shows them again.
using ColorDialogHandler = std::function<std::optional<OLE_COLOR>(OLE_COLOR initial)>;
void setColorDialogHandler(ColorDialogHandler handler);

} // namespace platform
