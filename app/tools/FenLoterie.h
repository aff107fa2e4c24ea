// The lottery: seven balls whose numbers spin every 100 ms until the button fixes them one at a
// time; FenInitialise sets how many balls are drawn and the highest number.
#pragma once

#include "OutilFenetre.h"
#include "ui_FenLoterie.h"

#include <QDateTime>
#include <array>

namespace app {

class FenLoterie : public FenetreOutil<ui::FenLoterie> {
    Q_OBJECT
public:
    FenLoterie();

    // The generator's seed at a moment: date "mm-dd-yyyy", time "hh:mm:ss" and the seconds since
    // midnight as a single-precision number in plain form (" 4224.52"), joined.
    static QString graine(const QDateTime& maintenant);

    // One tick of the spin: every ball not fixed, up to NbBoules, gets a new number unlike those
    // shown by the balls before it.
    void Tourne();
    // The button: fixes the next ball, or sets them all spinning again after a complete draw.
    void LanceBoule();
    // A click on the background: every number shows "0".
    void EffaceNumeros();

    // The draw: balls drawn (1-7) and the highest number (7-49); each load sets 7 and 49.
    int nbBoules() const { return NbBoules; }
    int nbPartants() const { return NbPartants; }
    // Ball i (1 to 7) is fixed.
    bool bouleTiree(int i) const { return BouleTiree[static_cast<std::size_t>(i)]; }

    // A new draw from the settings window: its counts, then the window shown.
    void nouvelleDonne(int nbBoules, int nbPartants);

signals:
    // The settings button: the settings window is to be shown.
    void reglageDemande();

protected:
    void chargement() override;

private:
    // Ball i spins at the next tick.
    bool tourne(int i) const;
    void nommerBoules();
    void annonceTirage(const QString& legende, int nbBoules);

    // Ball i (1 to 7) is fixed; kept from one opening of the window to the next.
    std::array<bool, 8> BouleTiree{};
    int NbBoules = 0;
    int NbPartants = 0;
};

} // namespace app
