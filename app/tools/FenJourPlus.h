// The weekday of any date from year -1900 to 9999, by its Julian Day.
#pragma once

#include "OutilFenetre.h"
#include "ui_FenJourPlus.h"

namespace app {

// The weekday text (" Dimanche " ... " Samedi ") of day J of month M (1 to 12, 0 for December of
// the year before) of the year A, counted astronomically; Julian up to 14 October 1582 and
// Gregorian from the 15th on; a day past the month's end counts on into the next month. Empty
// when J or A has a fraction.
QString jourDeLaSemaine(double J, int M, double A);

class FenJourPlus : public FenetreOutil<ui::FenJourPlus> {
    Q_OBJECT
public:
    FenJourPlus();

protected:
    void chargement() override;

private:
    void CalculeJour();
    void champModifie(forms::TextBox* champ, forms::ScrollBar* curseur, int bas, int haut);
};

} // namespace app
