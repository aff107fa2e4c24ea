// The program's state that its windows share: the interface colours with the colour dialog's
// copies, the options, the year range, the sky and moon colours handed to the configuration
// window, the toolbox's flags and the lottery's parameters. The windows ask and tell it; what each
// window keeps for itself stays in the window.
#pragma once

#include "Couleurs.h"

#include <QObject>
#include <QString>

namespace app {

class Programme : public QObject {
    Q_OBJECT
public:
    // The seven interface colours: every window reads them when it loads.
    const CouleursInterface& couleurs() const { return m_couleurs; }
    // Both signal couleursChangees.
    void setCouleurs(const CouleursInterface& couleurs);
    void setCouleur(Coul c, const CouleurInterface& valeur);

    // The colour dialog: the copy of each colour taken just before its dialog opens, and which
    // colour the dialog is for (a colour button sets its own flag, the dialog clears them all).
    CouleursInterface SavCoul;
    ParCouleur<bool> ChgCoul;

    // Tooltips: the option as stored ("Oui" or "Non"), and whether they are on.
    QString BulAideTxt;
    bool BulAide = false;
    // Tips at start-up, "Oui" or "Non".
    QString ConseilDem;
    QString FichierAide;

    // First and last year of the main window's year list, decimal texts.
    QString AnDeb, AnFin;

    // The sky and the moon-and-stars colours handed between the main window and the
    // configuration window, each part a decimal number 0..255.
    CouleurRVB CielEchange = CouleurRVB::de(0, 0, 0);
    CouleurRVB LuneEchange = CouleurRVB::de(0, 0, 0);

    // The toolbox is open; each tool counts as closed (all set when the toolbox loads); the two
    // count windows were opened from the toolbox, which lets their timers run.
    bool BOutilsOuverte = false;
    bool Ferme2001 = true, FermeAn2010 = true, FermeCalendrier = true, FermeFeries = true,
         FermeFortune = true, FermeHorloge = true, FermeJourPlus = true, FermeMiniCalend = true;
    bool Ouvert2001 = false, Ouvert2010 = false;

    // The lottery: balls drawn (1-7) and the highest number (7-49).
    int NbBoules = 0;
    int NbPartants = 0;

signals:
    // The interface colours have been set. The main window applies them at once; the other
    // windows take them at their next load.
    void couleursChangees();

private:
    CouleursInterface m_couleurs;
};

// The program's one state object.
Programme& programme();

} // namespace app
