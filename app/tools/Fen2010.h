// Countdown to 1 January 2010 in days, hours, minutes and seconds, once a second; stops when the
// day has come.
#pragma once

#include "OutilFenetre.h"
#include "ui_Fen2010.h"

#include <QDateTime>
#include <optional>

namespace app {

class Fen2010 : public FenetreCompte<ui::Fen2010> {
    Q_OBJECT
public:
    Fen2010();

    // The real time left from the instant `maintenant` to 1 January 2010 00:00 in its time zone,
    // as shown ("12 jours, 5 heures, 59 minutes et 60 secondes"); nullopt from then on.
    static std::optional<QString> texteRestant(const QDateTime& maintenant);

protected:
    QString texte() override;
};

} // namespace app
