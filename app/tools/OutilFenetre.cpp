#include "OutilFenetre.h"

#include "FenPrin.h"
#include "General.h"
#include "Module.h"

#include <cmath>

namespace app {

void centrerSurFenPrin(forms::Form& fenetre) {
    const FenPrin& prin = FenPrin::instance();
    const double haut = prin.Height() / 2.0 + prin.Top() - fenetre.Height() / 2.0;
    const double gauche = prin.Width() / 2.0 + prin.Left() - fenetre.Width() / 2.0;
    fenetre.setTop(static_cast<int>(std::lround(haut)));
    fenetre.setLeft(static_cast<int>(std::lround(gauche)));
}

void premierPlan(forms::Form& fenetre, int bouton) {
    if (bouton != 2) {
        try {
            JoueSon(19);
        } catch (...) {
            // No sound where no sound server runs; the window still goes on top.
        }
        fenetre.setTopMost(true);
    } else {
        fenetre.setTopMost(false);
    }
}

QString bullePremierPlan() {
    return BulAide ? QStringLiteral("Cliquer pour conserver le calendrier au premier plan")
                   : QString();
}

} // namespace app
