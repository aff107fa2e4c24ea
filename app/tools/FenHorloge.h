// The analog clock: a square face with the numerals 1 to 12 and three hands that follow the
// system clock, moved once a second. Pressing the face keeps the window on top or releases it.
// Assistive technologies read the window as "Horloge analogique" and the face as the time.
#pragma once

#include "OutilFenetre.h"
#include "ui_FenHorloge.h"

#include <QPointF>
#include <QTime>
#include <array>

namespace app {

class FenHorloge : public FenetreOutil<ui::FenHorloge> {
    Q_OBJECT
public:
    FenHorloge();

    enum Aiguille { Heure = 0, Minute, Seconde };

    // The tip of a hand, in the face's twips (centre 1000, 1000), single precision.
    QPointF pointe(Aiguille a) const;

    // The tips of the three hands at a time of day.
    static std::array<QPointF, 3> pointes(const QTime& heure);
    // Where numeral i (1 to 12) is printed, its top-left corner, for a text of the given size
    // in twips.
    static QPointF positionChiffre(int i, double largeur, double hauteur);

    // Moves the hands to the current time, and tells the time they show.
    void DeplaceAiguilles();

protected:
    void chargement() override;

private:
    void imprimeCadran();
    // The hands by Aiguille.
    std::array<forms::Line*, 3> aiguilles() const;
    std::array<QPointF, 3> m_pointes{};
};

} // namespace app
