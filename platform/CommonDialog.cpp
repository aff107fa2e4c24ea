/*
 * Backs CommonDialog's colour and help actions. askColor answers from the test handler when one is
 * set, and otherwise from Qt's colour dialog. The help calls turn a help file path into the URL of
 * a local Tavelo.html and open it through openUrl.
 */
#include "CommonDialog.h"

#include "Shell.h"
#include "VbError.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>

namespace platform {

namespace {

ColorDialogHandler& colorHandler() {
    static ColorDialogHandler h;
    return h;
}

std::optional<OLE_COLOR> askColor(OLE_COLOR initial) {
    // A set handler replaces the dialog entirely, so nothing is shown.
    if (colorHandler()) {
        return colorHandler()(initial);
    }
    QColorDialog dialog(translateColor(initial), QApplication::activeWindow());
    // Qt's own dialog, in the program's look and French words, whatever the desktop's theme.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return fromQColor(dialog.selectedColor());
}

} // namespace

void CommonDialog::ShowColor() {
    const std::optional<OLE_COLOR> chosen = askColor(Color);
    if (!chosen) {
        if (CancelError) {
            throw VbError(kCancelled);
        }
        return;
    }
    Color = *chosen;
}

void CommonDialog::ShowHelp() {
    // Any HelpCommand other than 1 passes topic 0, which opens the whole file.
    openUrl(helpUrl(HelpFile, HelpCommand == HelpCommandContext ? HelpContext : 0));
}

void CommonDialog::setAction(int action) {
    if (action == ActionShowColor) {
        ShowColor();
    } else if (action == ActionShowHelp) {
        ShowHelp();
    }
}

QString helpHtmlPath(const QString& helpFile) {
    // Backslashes become slashes so that the folder of a backslash-written path is found; only
    // that folder is kept, not the file name.
    const QFileInfo info(QString(helpFile).replace(u'\\', u'/'));
    return info.absolutePath() + QStringLiteral("/Tavelo.html");
}

QUrl helpUrl(const QString& helpFile, int topic) {
    QUrl url = QUrl::fromLocalFile(helpHtmlPath(helpFile));
    // Topic 5 gives the fragment "topic5"; zero and negative topics get no fragment.
    if (topic > 0) {
        url.setFragment(QStringLiteral("topic%1").arg(topic));
    }
    return url;
}

bool openWholeHelpFile(const QString& helpFile) {
    return openUrl(helpUrl(helpFile));
}

void setColorDialogHandler(ColorDialogHandler h) {
    colorHandler() = std::move(h);
}

} // namespace platform
