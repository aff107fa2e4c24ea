// The configuration window: sky and moon-and-stars colours mixed on three bars, the year range
// of the main window's year list, and the view the main window opens in.
#pragma once

#include "Reglages.h"
#include "platform/CommonDialog.h"
#include "tools/OutilFenetre.h"
#include "ui_Configure.h"

namespace app {

class Configure : public forms::FormWith<ui::Configure>, public SurFenPrin {
    Q_OBJECT
public:
    Configure();

    // Window-level state, kept between openings.
    CouleurRVB Ciel, Lune;
    bool ModifCiel = false;
    QString StyleDemarrage;

    platform::CommonDialog CommonDialog1;

protected:
    void onLoad() override;

private:
    void connecter();
    void appliquerCouleurs();
    void chargement();
    void lireCouleur(const ReglageDe<CouleurRVB>& reglage, CouleurRVB& couleur,
                     com::HostedControl* pastille, com::HostedControl* texte);
    void lireAnnees();
    void lireStyle();
    // The colour of the three mixer bars.
    CouleurRVB melange() const;
    void rafraichirMelange();
    void editer(bool ciel);
    void appliquerMelange();
    void borneDebut();
    void borneFin();
    void choisirStyle();
    void enregistrer();
    void etatEdition(bool edition);
    static void montrer(com::HostedControl* panneau, const QString& texte);

    // The settings this opening's load has read: OK stores only these.
    enum Champ : unsigned { ChampCiel = 1, ChampLune = 2, ChampAnnees = 4, ChampStyle = 8 };
    unsigned m_champsLus = 0;
};

} // namespace app
