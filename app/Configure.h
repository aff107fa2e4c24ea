// The configuration window: sky and moon-and-stars colours mixed on three bars, the year range
// of the main window's year list, and the view the main window opens in.
#pragma once

#include "platform/CommonDialog.h"
#include "platform/button/VykBttn.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <array>
#include <optional>

namespace com {
class HostedControl;
}

namespace app {

class FenPrin;

class Configure : public forms::Form {
    Q_OBJECT
public:
    // The program's configuration window.
    static Configure& instance();
    Configure();

    // Window-level state, kept between openings.
    QString CielR, CielV, CielB, LuneR, LuneV, LuneB;
    bool ModifCiel = false;
    QString StyleDemarrage;

    platform::CommonDialog CommonDialog1;

    // Controls.
    button::VykBttn* bt(const QString& name) const { return ctl<button::VykBttn>(name); }
    com::HostedControl* panel(const QString& name) const;
    forms::ScrollBar* barre(const QString& name) const { return ctl<forms::ScrollBar>(name); }
    forms::OptionButton* AffDemOpt(int index) const {
        return ctl<forms::OptionButton>(QStringLiteral("AffDemOpt"), index);
    }

protected:
    void onLoad() override;

private:
    void connecter();
    void appliquerCouleurs();
    void chargement();
    void lireCouleur(const QString& section, const QString& defaut, QString& r, QString& v,
                     QString& b, const char* pastille, const char* texte);
    void lireAnnees();
    void lireStyle();
    void rafraichirMelange();
    void editer(bool ciel);
    void appliquerMelange();
    void borneDebut();
    void borneFin();
    void choisirStyle();
    void enregistrer();
    void etatEdition(bool edition);
    void montrer(const char* panneau, const QString& texte);
    void colorer(const char* panneau, platform::OLE_COLOR c);

    // The settings this opening's load has read: OK stores only these.
    enum Champ : unsigned { ChampCiel = 1, ChampLune = 2, ChampAnnees = 4, ChampStyle = 8 };
    unsigned m_champsLus = 0;
};

// The main window's side of the opening: hands its sky and moon-and-stars components over,
// shows the window modally, takes the components back, recolours its sky pictures and rebuilds
// its year list from the range, then selects today.
void ouvrirConfiguration(FenPrin& prin, Configure& config);

// The three parts of a colour text "R V B": the text before the first blank, the text between
// the first and the second blank, the rest. Empty when the text doesn't hold three whole numbers
// separated by single blanks.
std::optional<std::array<QString, 3>> partiesRVB(const QString& texte);

} // namespace app
