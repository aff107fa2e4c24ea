// What Qt's AT-SPI bridge makes of a table's answers when a screen reader or another AT-SPI
// client asks about a place in it: the bridge takes the cell cellAt() gives and reads it without
// looking, so a null there ends the program. Each call here reads the same, or fails the test
// where the bridge would crash.
#pragma once

#include <QAccessible>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace pont {

// The cell the bridge reads at (row, column), or nullopt (and a failure) where it would crash.
inline QAccessibleTableCellInterface* cellule(QAccessibleTableInterface* table, int row,
                                              int column) {
    QAccessibleInterface* c = table->cellAt(row, column);
    if (!c || !c->tableCellInterface()) {
        ADD_FAILURE() << "no cell at (" << row << ", " << column << "): the bridge crashes there";
        return nullptr;
    }
    return c->tableCellInterface();
}

// IsSelected, GetRowExtentAt, GetColumnExtentAt.
struct Place {
    bool choisie;
    int lignes, colonnes;
};
inline std::optional<Place> place(QAccessibleTableInterface* table, int row, int column) {
    QAccessibleTableCellInterface* c = cellule(table, row, column);
    if (!c) {
        return std::nullopt;
    }
    return Place{c->isSelected(), c->rowExtent(), c->columnExtent()};
}

// GetRowColumnExtentsAtIndex: the index counts the cells row by row.
struct Etendue {
    int ligne, colonne, lignes, colonnes;
    bool choisie;
};
inline std::optional<Etendue> etendueA(QAccessibleTableInterface* table, int index) {
    const int colonnes = table->columnCount();
    if (colonnes <= 0) {
        return std::nullopt; // the bridge answers "no cell" itself
    }
    QAccessibleTableCellInterface* c = cellule(table, index / colonnes, index % colonnes);
    if (!c) {
        return std::nullopt;
    }
    return Etendue{c->rowIndex(), c->columnIndex(), c->rowExtent(), c->columnExtent(),
                   c->isSelected()};
}

// GetRowHeader and GetColumnHeader read the cell of the row's first column and of the column's
// first row.
inline void entetes(QAccessibleTableInterface* table, int row, int column) {
    if (QAccessibleTableCellInterface* c = cellule(table, row, 0)) {
        c->rowHeaderCells();
    }
    if (QAccessibleInterface* c = table->cellAt(0, column); c && c->tableCellInterface()) {
        c->tableCellInterface()->columnHeaderCells();
    }
}

} // namespace pont
