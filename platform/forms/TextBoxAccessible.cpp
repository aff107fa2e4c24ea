/*
 * Shows a TextBox to assistive technologies as an editable text, read from the box as it stands:
 * its displayed text, selection, caret and read-only state. Readings by character, word and
 * sentence come from TextPieces, which calls back into text(int,int) and characterCount here.
 * Every edit goes through edit(), which builds the whole new text and sets it only when the box is
 * writable and the text really changes.
 */
#include "TextBoxAccessible.h"

#include "Controls.h"

#include <QFontMetrics>
#include <algorithm>

namespace forms {

TextBoxAccessible::TextBoxAccessible(TextBox* box)
    : WidgetAccessible(box, QAccessible::EditableText) {}

TextBox* TextBoxAccessible::box() const {
    return static_cast<TextBox*>(widget());
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return WidgetAccessible::interface_cast(t);
}

// The Value text is the displayed text. Any text still empty falls to the widget's own, and an
// empty Description then falls to the placeholder.
QString TextBoxAccessible::text(QAccessible::Text t) const {
    QString s;
    if (t == QAccessible::Value) {
        s = box()->displayText();
    }
    if (s.isEmpty()) {
        s = WidgetAccessible::text(t);
    }
    if (s.isEmpty() && t == QAccessible::Description) {
        s = box()->placeholderText();
    }
    return s;
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        edit(text);
    } else {
        WidgetAccessible::setText(t, text);
    }
}

QAccessible::State TextBoxAccessible::state() const {
    QAccessible::State s = WidgetAccessible::state();
    s.readOnly = box()->isReadOnly();
    // Editable is exactly the opposite of read only. passwordEdit holds for every echo mode but
    // Normal.
    s.editable = !s.readOnly;
    s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    s.selected = box()->hasSelectedText();
    // A popup is announced unless the context menu is switched off or prevented.
    s.hasPopup = box()->contextMenuPolicy() != Qt::NoContextMenu &&
                 box()->contextMenuPolicy() != Qt::PreventContextMenu;
    return s;
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int TextBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex) {
    // The box holds one selection at most, so only index 0 is acted on. The caret is read before
    // the deselect and set again after it, so it stays at the same offset.
    if (selectionIndex == 0) {
        const int caret = box()->cursorPosition();
        box()->deselect();
        box()->setCursorPosition(caret);
    }
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The box takes a start and a length: offsets 2..5 select the three characters from 2.
        box()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TextBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const {
    // A reversed range gives empty text. Otherwise mid clips a range that runs past the end.
    if (startOffset > endOffset) {
        return {};
    }
    return box()->displayText().mid(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::characterCount() const {
    return static_cast<int>(box()->displayText().size());
}

QRect TextBoxAccessible::characterRect(int offset) const {
    const QString shown = box()->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // Measured from the caret, where the box shows it, the text scrolled as it is.
    const QFontMetrics metrics(box()->font());
    const int caret = box()->cursorPosition();
    const QRect caretArea = box()->caretArea();
    const int from = std::min(caret, offset), to = std::max(caret, offset);
    const int between = metrics.horizontalAdvance(shown.mid(from, to - from));
    // With the caret at 5 and an offset of 2, the width of characters 2..4 is taken off the
    // caret's middle to give the left edge of character 2. At an offset of 7, the width of
    // characters 5..6 is added instead.
    const int left = caretArea.center().x() + (offset < caret ? -between : between);
    const QRect area(left, caretArea.top(), metrics.horizontalAdvance(shown.at(offset)),
                     caretArea.height());
    return QRect(box()->mapToGlobal(area.topLeft()), area.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint p = box()->mapFromGlobal(point);
    // A point outside the box gives -1, meaning no offset.
    return box()->rect().contains(p) ? box()->cursorPositionAt(p) : -1;
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int) {
    // Only the start counts: the caret is put there, and the end index is not used.
    box()->setCursorPosition(startIndex);
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of plain text.
    *startOffset = *endOffset = offset;
    // Every offset from 0 up to the count, the end included, lies in the single run 0..count. An
    // offset outside that gets an empty run at itself.
    if (offset >= 0 && offset <= characterCount()) {
        *startOffset = 0;
        *endOffset = characterCount();
    }
    return {};
}

void TextBoxAccessible::edit(const QString& text) {
    // The comparison uses text(), not the displayed text, so the box's real content is what
    // decides.
    if (!box()->isReadOnly() && text != box()->text()) {
        box()->setText(text);
    }
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Each edit works on the real text: deleting 2..5 from "abcdefg" sets "abfg".
    edit(box()->text().remove(startOffset, endOffset - startOffset));
}

void TextBoxAccessible::insertText(int offset, const QString& text) {
    edit(box()->text().insert(offset, text));
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace forms
