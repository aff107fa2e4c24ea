// The configuration window: sky and moon-and-stars colours mixed on three bars, the year range
// of the main window's year list, and the view the main window opens in.
#pragma once

#include "Couleurs.h"
#include "platform/CommonDialog.h"
#include "tools/OutilFenetre.h"
#include "ui_Configure.h"

namespace app {

class Configure : public forms::FormWith<ui::Configure>, public SurFenPrin {
    Q_OBJECT
public:
    Configure();

    // The window-level state, read-only from outside: the sky colour as this opening holds it,
    // and which colour the mixer edits (the sky: true).
    const CouleurRVB& ciel() const { return m_ciel; }
    bool modifCiel() const { return m_modifCiel; }

protected:
    void onLoad() override;

private:
    void connecter();
    void appliquerCouleurs();
    void chargement();
    void montrerCouleur(const CouleurRVB& couleur, com::HostedControl* pastille,
                        com::HostedControl* texte);
    void montrerAnnees(int debut, int fin);
    void montrerStyle();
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

    // The settings this opening's load has shown: OK sets only these.
    enum Champ : unsigned { ChampCiel = 1, ChampLune = 2, ChampAnnees = 4, ChampStyle = 8 };
    unsigned m_champsLus = 0;

    // Kept between openings; every load sets them afresh from the store but m_modifCiel.
    CouleurRVB m_ciel, m_lune;
    bool m_modifCiel = false;
    QString m_styleDemarrage;

    platform::CommonDialog m_dialogue;
};

} // namespace app
