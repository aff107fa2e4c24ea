/*
 * Reads characters, words and sentences out of the text that the implementing class gives through
 * characterCount and text(int,int), cut at the boundaries QTextBoundaryFinder finds. pieceBounds
 * lists the cut points from 0 to the text's end. piece picks the span that holds an offset, or the
 * span before or after it, and the three public readings only choose that shift. Lines, paragraphs
 * and the whole text go to Qt's own readings.
 */
#include "TextPieces.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace forms {

namespace {

// Where the pieces of the text begin, and its end: every boundary for characters, the beginnings
// and ends of words or sentences for those.
QList<int> pieceBounds(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    QList<int> bounds{0};
    QTextBoundaryFinder finder(type, text);
    // toNextBoundary gives -1 once past the end, which ends the loop. For words and sentences,
    // only boundaries where an item starts or ends are kept.
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (type == QTextBoundaryFinder::Grapheme ||
            (finder.boundaryReasons() &
             (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))) {
            bounds.append(at);
        }
    }
    // The end is appended when the last boundary found falls short of it, so the last cut point is
    // always the text's size.
    if (bounds.last() != text.size()) {
        bounds.append(static_cast<int>(text.size()));
    }
    return bounds;
}

} // namespace

QString TextPieces::piece(int offset, QAccessible::TextBoundaryType boundaryType, int shift,
                          int* startOffset, int* endOffset) const {
    const int n = characterCount();
    const QString all = text(0, n);
    *startOffset = *endOffset = -1;
    // An offset of -1 stands for the end of the text.
    if (offset == -1) {
        offset = n;
    }
    // Offsets outside 0..n and an empty text give no piece, with both offsets left at -1.
    if (offset < 0 || offset > n || all.isEmpty()) {
        return {};
    }
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        // Lines, paragraphs and the whole text keep Qt's own readings, chosen by the sign of
        // shift.
        if (shift < 0) {
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        }
        return shift > 0 ? QAccessibleTextInterface::textAfterOffset(offset, boundaryType,
                                                                     startOffset, endOffset)
                         : QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                                  endOffset);
    }
    // For characters there is no piece at the end itself, so reading at or after it gives nothing.
    if (type == QTextBoundaryFinder::Grapheme && offset == n && shift >= 0) {
        return {}; // no character at the end
    }
    const QList<int> bounds = pieceBounds(all, type);
    // The piece holding offset: the last one at the end of the text.
    qsizetype i = std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin() - 1;
    // For "ab cd" read by words, the bounds are 0, 2, 3 and 5. Offset 5 finds index 3, which is
    // cut back to 2 for the piece 3..5, "cd". A shift of -1 then gives 2..3, the blank.
    i = std::min(i, bounds.size() - 2) + shift;
    // A shift past the first or the last piece gives nothing.
    if (i < 0 || i + 1 >= bounds.size()) {
        return {};
    }
    *startOffset = bounds[i];
    *endOffset = bounds[i + 1];
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString TextPieces::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, -1, startOffset, endOffset);
}

QString TextPieces::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                 int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 0, startOffset, endOffset);
}

QString TextPieces::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 1, startOffset, endOffset);
}

} // namespace forms
