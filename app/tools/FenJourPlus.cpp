/*
 * Finds the weekday of a typed day, month and year through the date's Julian Day number. Edits of
 * the day or year go through champModifie, which matches the field to its scroll bar and
 * recomputes only when that returns true; choosing a month recomputes directly; chargement starts
 * the fields on today.
 */
#include "FenJourPlus.h"

#include "Chrome.h"
#include "Logging.h"
#include "OutilFenetre.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/button/VykBttn.h"

#include <cmath>

namespace app {

QString jourDeLaSemaine(double J, int M, double A) {
    // A fraction of a year would count a whole number of days on from another date.
    if (A != std::floor(A)) {
        return {};
    }
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    double Y = A;
    int Mo = M;
    if (M < 3) {
        Y = A - 1;
        Mo = M + 12;
    }
    // Example, 1 January 2000: Y 1999, Mo 13, so 730134 + 428 + 1 + 1720994.5 = 2451557.5 before
    // the Gregorian correction.
    double JD = std::floor(365.25 * Y) + std::floor(30.6001 * (Mo + 1)) + J + 1720994.5;
    // Month and day are packed after the point, so 14 October 1582 reads 1582.1014 and stays
    // Julian while the 15th reads 1582.1015 and is corrected; for 2000, B is 19 and JD becomes
    // 2451544.5.
    if (A + M / 100.0 + J / 10000.0 > 1582.10145) {
        const double B = std::floor(Y / 100);
        JD = JD + 2 - B + std::floor(B / 4);
    }
    // JD + 1.5 taken modulo 7 with floor, so 0 is Sunday even for a negative JD; 2451546 gives 6,
    // Saturday, passed on as 7.
    const double W = (JD + 1.5) - 7 * std::floor((JD + 1.5) / 7);
    if (W != std::floor(W) || W < 0 || W > 6) {
        return {};
    }
    return QLatin1Char(' ') + platform::weekdayTitle(static_cast<int>(W) + 1) + QLatin1Char(' ');
}

FenJourPlus::FenJourPlus() = default;

void FenJourPlus::CalculeJour() {
    const double J = platform::CDbl(ui.AffJour->Text());
    // An unselected month (index -1) gives 0, which the computation takes as December of the year
    // before.
    const int M = ui.AffMois->ListIndex() + 1;
    const double A = platform::CDbl(ui.AffAn->Text());
    const QString jour = jourDeLaSemaine(J, M, A);
    if (!jour.isEmpty()) {
        ui.JourSemaine->setText(jour);
    }
}

void FenJourPlus::champModifie(forms::TextBox* champ, forms::ScrollBar* curseur, int bas,
                               int haut) {
    // A text that is no number, here or in the other field: the result stays.
    platform::ignoreErrors(lcTools, "field of the weekday window", [&] {
        if (accorderCurseur(champ, curseur, bas, haut)) {
            CalculeJour();
        }
    });
}

void FenJourPlus::chargement() {
    forms::TextBox* jour = ui.AffJour;
    forms::TextBox* an = ui.AffAn;
    forms::ComboList* mois = ui.AffMois;
    forms::ScrollBar* changeJour = ui.ChangeJour;
    forms::ScrollBar* changeAn = ui.ChangeAn;
    connect(jour, &forms::TextBox::Change, this,
            [this, jour, changeJour] { champModifie(jour, changeJour, 1, 31); });
    connect(an, &forms::TextBox::Change, this,
            [this, an, changeAn] { champModifie(an, changeAn, -1900, 9999); });
    connect(changeJour, &forms::ScrollBar::Change, this,
            [jour, changeJour] { ecrireValeur(jour, changeJour); });
    connect(changeAn, &forms::ScrollBar::Change, this,
            [an, changeAn] { ecrireValeur(an, changeAn); });
    connect(mois, &forms::ComboList::Click, this, [this] {
        // The day or the year is no number: the result stays.
        platform::ignoreErrors(lcTools, "month of the weekday window", [this] { CalculeJour(); });
    });

    const CouleursInterface& couleurs = programme().couleurs();
    for (forms::TextBox* champ : {ui.JourSemaine, jour, an}) {
        champ->setForeColor(couleurs.CoulAutrTxt.ole());
        champ->setBackColor(couleurs.CoulVisu.ole());
    }
    mois->setForeColor(couleurs.CoulAutrTxt.ole());
    mois->setBackColor(couleurs.CoulVisu.ole());

    placer(5955, 1680);

    for (const QString& nom : platform::monthListItems()) {
        mois->AddItem(nom);
    }
    const QDate aujourdhui = platform::CurrentDateTime().date();
    jour->setText(QString::number(aujourdhui.day()));
    mois->setListIndex(aujourdhui.month() - 1);
    an->setText(QString::number(aujourdhui.year()));
    changeAn->setValue(aujourdhui.year());
}

} // namespace app
