// The month calendar tool: one month of a year drawn as a grid with Monday first, today in red,
// a clock refreshed every second, a month list and a year field with its spinner. At midnight
// today's mark moves, and a grid on today's month follows today into the next one.
#pragma once

#include "OutilFenetre.h"
#include "platform/Date.h"
#include "ui_FenCalendrier.h"

#include <QList>
#include <optional>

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
    // The day numbers of a month on the empty grid, `aujourdhui` in red, and what screen readers
    // read of them.
    void dessineJours(int annee, int mois, platform::DATE aujourdhui);
    // The clock's tick: the time, and today's mark when the date has changed.
    void montreHeure();
    void nouveauJour(platform::DATE avant, platform::DATE jour);
    void anneeChangee();
    void spinnerChange();

    // The day the clock last showed, and the 1st of the month whose days the grid shows (none
    // while it shows no day numbers).
    platform::DATE m_jourHorloge = 0;
    std::optional<platform::DATE> m_moisAffiche;
};

} // namespace app
