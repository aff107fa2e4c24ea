// The lottery's settings: how many balls are drawn (1 to 7) and the highest number (7 to 49).
#pragma once

#include "OutilFenetre.h"
#include "ui_FenInitialise.h"

namespace app {

class FenInitialise : public FenetreOutil<ui::FenInitialise> {
    Q_OBJECT
public:
    FenInitialise();

    // "C'est parti...": gives the lottery the two values (donneChoisie) and hides this window.
    void Applique();

signals:
    // Balls drawn (1-7) and the highest number (7-49), chosen.
    void donneChoisie(int nbBoules, int nbPartants);

protected:
    void chargement() override;
};

} // namespace app
