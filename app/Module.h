// The program's shared state: interface colours, options, year range, the sky and moon colours
// handed to the configuration window, the toolbox flags and the lottery parameters.
#pragma once

#include "Couleurs.h"

#include <QString>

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

inline int CielRouge = 0, CielVert = 0, CielBleu = 0;
inline int LuneRouge = 0, LuneVert = 0, LuneBleu = 0;

inline bool BOutilsOuverte = false;
inline bool Ferme2001 = true, FermeAn2010 = true, FermeCalendrier = true, FermeFeries = true,
            FermeFortune = true, FermeHorloge = true, FermeJourPlus = true, FermeMiniCalend = true;
inline bool Ouvert2001 = false, Ouvert2010 = false;

inline int NbBoules = 0;
inline int NbPartants = 0;

} // namespace app

namespace app {

// The colour dialog's backups and the flags that say which colour it is for.
inline CouleurInterface SavCoulDeb, SavCoulFin, SavCoulTxt, SavCoulLumiere, SavCoulAutrTxt,
    SavCoulFondFen, SavCoulVisu;
inline bool ChgCoulDeb = false, ChgCoulFin = false, ChgCoulTxt = false, ChgCoulLumiere = false,
            ChgCoulAutrTxt = false, ChgCoulFondFen = false, ChgCoulVisu = false;

} // namespace app
