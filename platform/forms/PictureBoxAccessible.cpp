/*
 * Exposes a PictureBox to assistive technologies in one of three shapes, chosen afresh on each
 * query from the picture's current state: a table when accessibleTable() returns one, a read-only
 * static text when there is no table but accessibleText() is non-empty, else the inherited widget
 * behaviour. Table cells are DrawnCellAccessible objects registered with Qt and held by id in
 * m_cells. cells() rebuilds them whenever the picture hands out a different table object, and
 * cellAt registers one extra cell for places outside the table on first need. The destructor
 * deletes every registered id.
 */
#include "PictureBoxAccessible.h"

#include "Controls.h"

#include <QPointer>

namespace forms {

namespace {

// A cell of a drawn table: where it stands and what it holds, as the table was when it was made.
// The table's place for what lies outside it is a cell too, in no row and no column, that spans
// nothing and is never shown: what Qt's bridge is handed when asked about such a place, where it
// reads the cell without looking for a null.
class DrawnCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // inTable is true for each real cell and false only for the outside cell that cellAt makes.
    DrawnCellAccessible(PictureBox* picture, DrawnCell cell, bool inTable)
        : m_picture(picture), m_cell(std::move(cell)), m_inTable(inTable) {}

    // Tracks the picture through a QPointer, so the cell turns invalid once the PictureBox is
    // deleted, even while Qt still holds the cell.
    bool isValid() const override { return !m_picture.isNull(); }
    // A drawn cell has no QObject behind it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_picture ? m_picture->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_picture.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return m_cell.name;
        case QAccessible::Description:
            return m_cell.description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // Empty for the outside cell or once the picture is gone; otherwise the cell's area in
        // picture coordinates is widened to whole pixels, then its corner is mapped to the screen.
        // Example: area (10.5, 4, 20, 8) becomes QRect(10, 4, 21, 8) before mapping.
        if (!m_picture || !m_inTable) {
            return {};
        }
        const QRect area = m_cell.area.toAlignedRect();
        return QRect(m_picture->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QAccessibleInterface* table = parent();
        // Hidden when it is the outside cell, when the picture has no interface, or when the table
        // itself is reported invisible.
        s.invisible = !m_inTable || !table || table->state().invisible;
        s.readOnly = true;
        s.selected = m_cell.selected;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only the table-cell interface is offered; every other kind gives null.
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return m_cell.selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_cell.column; }
    int rowIndex() const override { return m_cell.row; }
    // Zero extents make the outside cell span nothing; a real cell always spans one row and one
    // column.
    int columnExtent() const override { return m_inTable ? 1 : 0; }
    int rowExtent() const override { return m_inTable ? 1 : 0; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<PictureBox> m_picture;
    DrawnCell m_cell;
    bool m_inTable;
};

// By their ids: at the end of the run, Qt may have deleted them already.
void forget(QList<QAccessible::Id>& cells) {
    for (const QAccessible::Id id : cells) {
        QAccessible::deleteAccessibleInterface(id);
    }
    // Emptying the list lets cells() register a fresh set.
    cells.clear();
}

} // namespace

PictureBoxAccessible::PictureBoxAccessible(PictureBox* picture) : WidgetAccessible(picture) {}

// Frees every registered cell and the outside cell, if one was ever made.
PictureBoxAccessible::~PictureBoxAccessible() {
    forget(m_cells);
    if (m_outside) {
        QAccessible::deleteAccessibleInterface(m_outside);
    }
}

PictureBox* PictureBoxAccessible::picture() const {
    return static_cast<PictureBox*>(widget());
}

QList<QAccessibleInterface*> PictureBoxAccessible::cells() const {
    // Compares the shared_ptr itself, not its contents: only a different table object rebuilds the
    // cells; the same one reuses them. A null table leaves the list empty. Each cell keeps its own
    // copy of the DrawnCell it was made from.
    const std::shared_ptr<const DrawnTable> table = picture()->accessibleTable();
    if (table != m_table) {
        forget(m_cells);
        m_table = table;
        for (int i = 0; m_table && i < m_table->cells.size(); ++i) {
            m_cells.append(QAccessible::registerAccessibleInterface(
                new DrawnCellAccessible(picture(), m_table->cells[i], true)));
        }
    }
    QList<QAccessibleInterface*> all;
    for (const QAccessible::Id id : m_cells) {
        // Looks each interface up by id on every call instead of keeping raw pointers.
        all.append(QAccessible::accessibleInterface(id));
    }
    return all;
}

void* PictureBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    // A table takes precedence over text; text is offered only when there is no table and the text
    // is non-empty.
    if (t == QAccessible::TableInterface && picture()->accessibleTable()) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    if (t == QAccessible::TextInterface && !picture()->accessibleTable() &&
        !picture()->accessibleText().isEmpty()) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return WidgetAccessible::interface_cast(t);
}

QAccessible::Role PictureBoxAccessible::role() const {
    if (picture()->accessibleTable()) {
        return QAccessible::Table;
    }
    // Same precedence as interface_cast, so the role always matches the interfaces offered.
    return picture()->accessibleText().isEmpty() ? WidgetAccessible::role()
                                                 : QAccessible::StaticText;
}

QString PictureBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        if (const auto table = picture()->accessibleTable()) {
            return table->name;
        }
        // A name given to the widget wins over the printed text.
        if (widget()->accessibleName().isEmpty() && !picture()->accessibleText().isEmpty()) {
            return picture()->accessibleText();
        }
    }
    return WidgetAccessible::text(t);
}

int PictureBoxAccessible::childCount() const {
    // While a table exists the children are exactly its cells; the widget's own children are not
    // reported.
    return picture()->accessibleTable() ? static_cast<int>(cells().size())
                                        : WidgetAccessible::childCount();
}

QAccessibleInterface* PictureBoxAccessible::child(int index) const {
    if (!picture()->accessibleTable()) {
        return WidgetAccessible::child(index);
    }
    const QList<QAccessibleInterface*> all = cells();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}

int PictureBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!picture()->accessibleTable()) {
        return WidgetAccessible::indexOfChild(child);
    }
    // -1 for anything that is not one of the current cells.
    return static_cast<int>(cells().indexOf(const_cast<QAccessibleInterface*>(child)));
}

int PictureBoxAccessible::columnCount() const {
    const auto table = picture()->accessibleTable();
    return table ? table->columns : 0;
}

int PictureBoxAccessible::rowCount() const {
    const auto table = picture()->accessibleTable();
    return table ? table->rows : 0;
}

QAccessibleInterface* PictureBoxAccessible::cellAt(int row, int column) const {
    const QList<QAccessibleInterface*> all = cells();
    const int columns = columnCount();
    // Cells are in row-major order, so index = row * columns + column; with 3 columns, row 1
    // column 2 is entry 5. The size check also covers a table listing fewer cells than rows times
    // columns; such places fall through to the outside cell.
    if (row >= 0 && row < rowCount() && column >= 0 && column < columns &&
        row * columns + column < all.size()) {
        return all[row * columns + column];
    }
    // Registered once asked for, by its id: at the end of the run, Qt may delete it first.
    if (!m_outside || !QAccessible::accessibleInterface(m_outside)) {
        m_outside = QAccessible::registerAccessibleInterface(
            new DrawnCellAccessible(picture(), {-1, -1, {}, {}, {}, false}, false));
    }
    return QAccessible::accessibleInterface(m_outside);
}

int PictureBoxAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> PictureBoxAccessible::selectedCells() const {
    QList<QAccessibleInterface*> selected;
    for (QAccessibleInterface* c : cells()) {
        // Uses the selected flag copied into the cell when the table was read.
        if (c->tableCellInterface()->isSelected()) {
            selected.append(c);
        }
    }
    return selected;
}

// The text has no selection: both offsets are always 0.
void PictureBoxAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString PictureBoxAccessible::text(int startOffset, int endOffset) const {
    // Offsets are character positions; text "Total 42" with (6, 8) gives "42".
    return picture()->accessibleText().mid(startOffset, endOffset - startOffset);
}

int PictureBoxAccessible::characterCount() const {
    return static_cast<int>(picture()->accessibleText().size());
}

// One attribute-free run covering the whole text, whatever the offset.
QString PictureBoxAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace forms
