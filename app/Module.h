// The program's shared state: interface colours, options, year range, the sky and moon colours
// handed to the configuration window, the toolbox flags and the lottery parameters.
#pragma once

#include "Couleurs.h"
#include "Reglages.h"

#include <QString>
#include <array>

namespace app {

inline QString TitreFenetre;

inline CouleurInterface CoulDeb;
inline CouleurInterface CoulFin;
inline CouleurInterface CoulTxt;
inline CouleurInterface CoulLumiere;
inline CouleurInterface CoulAutrTxt;
inline CouleurInterface CoulFondFen;
inline CouleurInterface CoulVisu;

inline QString AnDeb;
inline QString AnFin;
inline QString BulAideTxt;
inline bool BulAide = false;
inline QString FichierAide;
inline QString ConseilDem;

// The sky and the moon-and-stars colours handed between the main window and the configuration
// window, each part a decimal number 0..255.
inline CouleurRVB CielEchange = CouleurRVB::de(0, 0, 0);
inline CouleurRVB LuneEchange = CouleurRVB::de(0, 0, 0);

inline bool BOutilsOuverte = false;
inline bool Ferme2001 = true, FermeAn2010 = true, FermeCalendrier = true, FermeFeries = true,
            FermeFortune = true, FermeHorloge = true, FermeJourPlus = true, FermeMiniCalend = true;
inline bool Ouvert2001 = false, Ouvert2010 = false;

inline int NbBoules = 0;
inline int NbPartants = 0;

// The colour dialog's backups and the flags that say which colour it is for.
inline CouleurInterface SavCoulDeb, SavCoulFin, SavCoulTxt, SavCoulLumiere, SavCoulAutrTxt,
    SavCoulFondFen, SavCoulVisu;
inline bool ChgCoulDeb = false, ChgCoulFin = false, ChgCoulTxt = false, ChgCoulLumiere = false,
            ChgCoulAutrTxt = false, ChgCoulFondFen = false, ChgCoulVisu = false;

// One interface colour: its variable and its setting.
struct DefinitionCouleur {
    CouleurInterface* couleur;
    const ReglageDe<CouleurInterface>* reglage;
    // The number the reset puts in: the default's value.
    qint32 defaut() const { return reglage->valeurParDefaut().number(); }
};

// CoulDeb, CoulFin, CoulTxt, CoulLumiere, CoulAutrTxt, CoulFondFen, CoulVisu, in this order (the
// order of the keys in the store).
inline const std::array<DefinitionCouleur, 7>& couleursInterface() {
    static const std::array<DefinitionCouleur, 7> t = {{
        {&CoulDeb, &reglages::CoulDeb},
        {&CoulFin, &reglages::CoulFin},
        {&CoulTxt, &reglages::CoulTxt},
        {&CoulLumiere, &reglages::CoulLumiere},
        {&CoulAutrTxt, &reglages::CoulAutrTxt},
        {&CoulFondFen, &reglages::CoulFondFen},
        {&CoulVisu, &reglages::CoulVisu},
    }};
    return t;
}

} // namespace app
