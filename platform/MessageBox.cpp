/*
 * Shows a modal QMessageBox with French button labels, or, when a handler is installed, passes
 * every call to it instead. The handler lives in one function-local static. setMessageBoxHandler
 * replaces it, and MsgBox tests it on each call; an empty std::function counts as none. Each
 * button set is built from a list of result, label and Qt role. A map from each added button back
 * to its result turns the clicked button into the answer.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <vector>

namespace platform {

namespace {

MessageBoxHandler& handler() {
    // Built on first use, so it exists whenever MsgBox or setMessageBoxHandler first runs.
    static MessageBoxHandler h;
    return h;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    MsgResult result;
    const char* label;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(MsgButtons buttons) {
    const ButtonSpec ok{MsgResult::Ok, "OK", QMessageBox::AcceptRole};
    const ButtonSpec cancel{MsgResult::Cancel, "Annuler", QMessageBox::RejectRole};
    const ButtonSpec yes{MsgResult::Yes, "Oui", QMessageBox::YesRole};
    const ButtonSpec no{MsgResult::No, "Non", QMessageBox::NoRole};
    switch (buttons) {
    case MsgButtons::YesNo:
        return {yes, no};
    case MsgButtons::OkCancel:
        return {ok, cancel};
    case MsgButtons::YesNoCancel:
        return {yes, no, cancel};
    case MsgButtons::Ok:
        break;
    }
    return {ok};
}

} // namespace

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 MsgResult defaultButton) {
    if (handler()) {
        return handler()(text, buttons, icon, title, defaultButton);
    }
    // The box starts with no buttons so that each one can be added with its French label and role.
    // With no active window, the parent is null and the box has none.
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Plain text keeps a message containing "<" from being guessed to be rich text.
    box.setTextFormat(Qt::PlainText);
    std::map<QAbstractButton*, MsgResult> results;
    QPushButton* escape = nullptr;
    for (const ButtonSpec& spec : buttonsOf(buttons)) {
        QPushButton* b = box.addButton(QString::fromUtf8(spec.label), spec.role);
        results[b] = spec.result;
        if (spec.result == defaultButton) {
            box.setDefaultButton(b);
        }
        // Closing the box: Cancel where there is one, else No, else the single OK.
        if (!escape || spec.result == MsgResult::Cancel ||
            (spec.result == MsgResult::No && results[escape] != MsgResult::Cancel)) {
            // For YesNoCancel the choice moves from Yes to No to Cancel, and for YesNo it ends on
            // No.
            escape = b;
        }
    }
    box.setEscapeButton(escape);
    box.exec();
    const auto it = results.find(box.clickedButton());
    // Any other outcome gives the escape button's answer. Escape is never null here, because every
    // button set holds at least one button.
    return it != results.end() ? it->second : results[escape];
}

void setMessageBoxHandler(MessageBoxHandler h) {
    // An empty handler makes handler() test false, so MsgBox shows real boxes again.
    handler() = std::move(h);
}

} // namespace platform
