// What assistive technologies see of a PictureBox: the table drawn on it, as a table of named
// cells, or the text printed on it, as a static text; else a plain container. Invisible while out
// of sight.
#pragma once

#include "../Accessible.h"

#include "TextPieces.h"

#include <memory>

namespace forms {

class PictureBox;
struct DrawnTable;

class PictureBoxAccessible : public platform::WidgetAccessible,
                             public QAccessibleTableInterface,
                             public TextPieces {
public:
    explicit PictureBoxAccessible(PictureBox* picture);
    ~PictureBoxAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    // The cell at a place of the table, blank where nothing is drawn; outside the table, a cell
    // that lies nowhere (see PictureBoxAccessible.cpp), never null.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The text, read only.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    PictureBox* picture() const;
    // The interfaces of the cells of the picture's table, made again when the table changes.
    QList<QAccessibleInterface*> cells() const;

    mutable std::shared_ptr<const DrawnTable> m_table;
    mutable QList<QAccessible::Id> m_cells;
    mutable QAccessible::Id m_outside = 0;
};

// Qt's accessibility creates the interface above for every PictureBox; run at the first one.
inline void installPictureBoxAccessibility() {
    platform::AccessibleFactory<PictureBox, PictureBoxAccessible>::install();
}

} // namespace forms
