// The month calendar tool: one month of a year drawn as a grid with Monday first, today in red,
// a clock refreshed every second, a month list and a year field with its spinner.
#pragma once

#include "OutilFenetre.h"
#include "platform/Date.h"
#include "ui_FenCalendrier.h"

#include <QList>

namespace app {

// One day number of a calendar grid: its column and row (counted as each calendar counts them)
// and whether it is today's date.
struct CaseJour {
    int jour = 0;
    int colonne = 0;
    int rangee = 0;
    bool aujourdhui = false;
    bool operator==(const CaseJour&) const = default;
};

// The days of month `mois` of year `annee` (0 to 99 read as a two-digit year) in Monday-first
// columns 1 to 7 and day rows 0 to 5; throws platform::VbError when the dates can't be built.
QList<CaseJour> joursCalendrier(int annee, int mois, platform::DATE aujourdhui);

// A day of a calendar grid as a screen reader reads it: named by its date, today's selected and
// described so; drawn in `zone` (in the grid's scale), at 0-based `colonne` of `rangee`.
forms::DrawnCell celluleJour(platform::DATE date, const CaseJour& jour, int colonne,
                             const QRectF& zone);

class FenCalendrier : public FenetreOutil<ui::FenCalendrier> {
    Q_OBJECT
public:
    FenCalendrier();

    // Clears the grid and draws its lines, frame, header and empty day cells.
    void DessineCalendrier();

protected:
    void chargement() override;

private:
    void AfficheMois();
    void anneeChangee();
    void spinnerChange();
};

} // namespace app
