// What assistive technologies see of a TextBox: an editable text (read only when the box is),
// its text read by characters, words and sentences as the program's other texts are; invisible
// while out of sight.
#pragma once

#include "../Accessible.h"

#include "TextPieces.h"

namespace forms {

class TextBox;

class TextBoxAccessible : public platform::WidgetAccessible,
                          public TextPieces,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // The text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Edits, refused while the box is read only.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextBox* box() const;
    // Puts `text` in the box, when it may be edited and the text changes.
    void edit(const QString& text);
};

// Qt's accessibility creates the interface above for every TextBox; run at the first one.
inline void installTextBoxAccessibility() {
    platform::AccessibleFactory<TextBox, TextBoxAccessible>::install();
}

} // namespace forms
