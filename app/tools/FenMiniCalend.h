// The mini calendar tool: one month as a grid of day numbers, Sunday first, paged month by month
// with "<<" and ">>", today in red; the mark moves at midnight.
#pragma once

#include "FenCalendrier.h"
#include "ui_FenMiniCalend.h"

namespace app {

// The days of the month of `date` in Sunday-first columns 0 to 6 and rows 0 to 5.
QList<CaseJour> joursMiniCalend(platform::DATE date, platform::DATE aujourdhui);

// The same day number one month later (`sens` 1) or earlier (-1), or that month's last day when
// it is shorter; throws platform::VbError outside the date range.
platform::DATE moisVoisin(platform::DATE date, int sens);

class FenMiniCalend : public FenetreOutil<ui::FenMiniCalend> {
    Q_OBJECT
public:
    FenMiniCalend();

    // Sets the month shown and shows the window, modeless; always 0.
    qint16 GetDate(platform::DATE date);

    // The date whose month the grid shows.
    platform::DATE curDate() const { return m_curDate; }
    // A cell of the grid, in twips.
    qint16 cellWidth() const { return m_cellWidth; }
    qint16 cellHeight() const { return m_cellHeight; }

protected:
    void chargement() override;

private:
    void SetCurDate(platform::DATE date);
    void picMonthPaint();
    void pager(int bouton, int sens);

    platform::DATE m_curDate = 0;
    qint16 m_cellWidth = 0;
    qint16 m_cellHeight = 0;
};

} // namespace app
