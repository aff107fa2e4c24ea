// Message boxes with French button labels ("Oui", "Non", "OK", "Annuler").
#pragma once

#include <QString>
#include <functional>

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// Shows a modal message box and returns the answer. The window title is `title` exactly; the
// text is plain (a line feed starts a new line). Closing the box answers Cancel, or No when
// there is no Cancel button, or OK when it is the only button.
MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 MsgResult defaultButton = MsgResult::Ok);

using MessageBoxHandler = std::function<MsgResult(const QString& text, MsgButtons, MsgIcon,
                                                  const QString& title, MsgResult deflt)>;
// Answers message boxes without showing them (tests); an empty handler shows them again.
void setMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform
