// The program's settings as its windows share them: the interface colours, the sky and moon
// colours, the two options and the year range. Each value has a getter, a setter and a signal
// raised only when the value changes; the windows that show a value listen to its signal. Reading
// and writing the store stays with the windows (app/Reglages.h).
#pragma once

#include "Couleurs.h"

#include <QObject>

namespace app {

class Programme : public QObject {
    Q_OBJECT
public:
    // The seven interface colours: every window reads them when it loads.
    const CouleursInterface& couleurs() const { return m_v.couleurs; }
    void setCouleurs(const CouleursInterface& couleurs);
    void setCouleur(Coul c, const CouleurInterface& valeur);

    // The sky, and the moon and stars, of the main window's moon view.
    const CouleurRVB& ciel() const { return m_v.ciel; }
    const CouleurRVB& lune() const { return m_v.lune; }
    void setCiel(const CouleurRVB& ciel);
    void setLune(const CouleurRVB& lune);

    // Tooltips on (BulAide), and the tip of the day at start-up (ConseilDem).
    bool bulAide() const { return m_v.bulAide; }
    void setBulAide(bool actives);
    bool conseilDem() const { return m_v.conseilDem; }
    void setConseilDem(bool actif);

    // First and last year of the main window's year list (AnDeb, AnFin).
    int anDeb() const { return m_v.anDeb; }
    int anFin() const { return m_v.anFin; }
    // The years as read, a stored year possibly holding a fraction. The range a run uses: a first
    // year below 1501 becomes 1600, a last year above 9999 becomes 9999; each is then kept as the
    // nearest whole number (a half to the even neighbour). A year beyond 16 bits is an overflow.
    void setAnnees(double debut, double fin);
    // The rule of setAnnees for each year alone.
    static int anneeDebutRetenue(double debut);
    static int anneeFinRetenue(double fin);

    // Back to the values before any load, without signals: for a fresh start of the windows.
    void reinitialiser();

signals:
    // The main window applies the interface colours at once; the other windows take them at
    // their next load.
    void couleursChangees();
    void cielChange();
    void luneChange();
    void bulAideChange(bool actives);
    void conseilDemChange(bool actif);
    void anneesChangees();

private:
    struct Valeurs {
        CouleursInterface couleurs;
        CouleurRVB ciel, lune;
        bool bulAide = false;
        bool conseilDem = false;
        int anDeb = 0, anFin = 0;
    };
    Valeurs m_v;
};

// The program's one settings object.
Programme& programme();

} // namespace app
