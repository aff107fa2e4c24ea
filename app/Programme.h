// The program's settings: the interface colours, the sky and moon colours, the year range, the
// start-up view and the two options, each declared once in app/Reglages.h. The object reads them
// from the settings store once a start (charger) and writes back what its setters set
// (enregistrer); no window reads or writes the store itself. Each value has a getter and a setter;
// the values the windows show have a signal, raised only when the value changes, which those
// windows listen to.
#pragma once

#include "Couleurs.h"

#include <QList>
#include <QObject>
#include <QString>

namespace app {

struct Reglage;
template <class T> struct ReglageDe;

class Programme : public QObject {
    Q_OBJECT
public:
    // Reads every setting, as the main window's load does once a start. An interface colour or an
    // option that is missing is read as its default, which is not stored; the sky and moon
    // colours, the years and the start-up view missing or empty take theirs, which are stored
    // first, in one save. An interface colour that is no number ends the load before anything is
    // stored; a sky or moon colour or a year that is no number, or a first year beyond 16 bits,
    // ends it after. A load that ends so changes no value.
    void charger();
    // Writes what the setters have set since the load or the last save, in the order first set,
    // in one save; a value set again unchanged is written again. False when nothing could be
    // written (the values stay as set).
    bool enregistrer();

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

    // First and last year of the main window's year list (AnDeb, AnFin): the range this run takes
    // from the stored years, which keep what they hold.
    int anDeb() const { return m_v.anDeb; }
    int anFin() const { return m_v.anFin; }
    // Years stored as given; the run takes them by the rule below (throwing as it does, the range
    // then unchanged).
    void setAnnees(int debut, int fin);
    // The range a run takes from the stored years, a stored year possibly holding a fraction: a
    // first year below 1501 becomes 1600, a last year above 9999 becomes 9999; each is then kept
    // as the nearest whole number (a half to the even neighbour). A year beyond 16 bits is an
    // overflow.
    static int anneeDebutRetenue(double debut);
    static int anneeFinRetenue(double fin);

    // The view the main window opens in at the next start: one of reglages::kStyles, or the text
    // stored by hand.
    const QString& styleDemarrage() const { return m_v.styleDemarrage; }
    void setStyleDemarrage(const QString& style);

    // Back to the values before any load, without signals, nothing left to write: for a fresh
    // start of the windows.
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
        QString styleDemarrage;
    };
    // Takes the values, raising the signal of each that changed.
    void prendre(const Valeurs& v);
    // Keeps the setting's text for the next save.
    template <class T> void aEnregistrer(const ReglageDe<T>& reglage, const T& valeur);

    struct Texte {
        const Reglage* reglage;
        QString texte;
    };

    Valeurs m_v;
    QList<Texte> m_aEnregistrer;
};

// The program's one settings object.
Programme& programme();

} // namespace app
