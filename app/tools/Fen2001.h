// Days elapsed since 1 January 2001, counted once a second.
#pragma once

#include "OutilFenetre.h"
#include "platform/Date.h"
#include "ui_Fen2001.h"

namespace app {

class Fen2001 : public FenetreCompte<ui::Fen2001> {
    Q_OBJECT
public:
    Fen2001();

    // The text shown on the day `aujourdhui`: "<days> jours et des poussières...".
    static QString texteDuJour(platform::DATE aujourdhui);

protected:
    QString texte() override;
};

} // namespace app
