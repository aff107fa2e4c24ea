// A text interface that reads characters, words and sentences from the text's own boundaries:
// Qt's default readings never return for a word or a sentence at the end of a text that ends with
// a blank or a line break. Lines, paragraphs and the whole text are read as Qt reads them.
#pragma once

#include <QAccessibleTextInterface>

namespace forms {

class TextPieces : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;

private:
    // The piece of the text that holds offset, or the one `shift` pieces away from it.
    QString piece(int offset, QAccessible::TextBoundaryType boundaryType, int shift,
                  int* startOffset, int* endOffset) const;
};

} // namespace forms
