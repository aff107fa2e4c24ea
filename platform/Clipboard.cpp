/*
 * Puts plain text on the clipboard only when a GUI application exists, and reports success by
 * reading the text back and comparing it.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

bool SetClipboardText(const QString& text) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        return false;
    }
    clipboard->clear();
    clipboard->setText(text);
    return clipboard->text() == text;
}

} // namespace platform
