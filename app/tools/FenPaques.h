// The public holidays of one year: Easter and the feasts that follow it, and the fixed ones.
#pragma once

#include "OutilFenetre.h"
#include "platform/Date.h"
#include "ui_FenPaques.h"

#include <QString>

namespace app {

class FenPaques : public FenetreOutil<ui::FenPaques> {
    Q_OBJECT
public:
    FenPaques();

    // Easter Sunday of the year An (1 to 9999) in the proleptic Gregorian calendar, at midnight.
    // Years below 100 count as themselves.
    static platform::DATE fPaques(qint16 An);
    // The long date of a "dd/mm/yyyy" date without its last four characters: "dimanche 5 avril ".
    static QString AffJour(const QString& JourF);
    // Writes the five movable feasts of the year in TxtAnnee into Label1.
    void Affichage_des_jours_feries();

protected:
    void chargement() override;
};

} // namespace app
