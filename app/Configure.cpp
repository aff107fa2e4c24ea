/*
 * Loads the configuration window from the program's settings and writes them back on OK. The user
 * mixes the sky or moon-and-stars colour on three bars and bounds the year range around the
 * current year. The load runs chrome, handler connections, then chargement, which reads the
 * settings into members and shows each one under its own error guard, recording in m_champsLus
 * which ones showed. Editing a colour locks OK, Cancel and the year bars until the mix is applied.
 * enregistrer then writes only the recorded settings, saves and closes.
 */
#include "Configure.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Logging.h"
#include "Panneau.h"
#include "Programme.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/com/ControlHost.h"
#include "tools/OutilFenetre.h"

namespace app {

namespace {

int anneeCourante() {
    // The year of the current date, read anew at each call.
    return platform::Year(platform::Date());
}

} // namespace

Configure::Configure() = default;

void Configure::montrer(com::HostedControl* panneau, const QString& texte) {
    panneau::ecrireCaption(panneau, texte);
}

void Configure::onLoad() {
    installChrome(*this, cadre(ui), [this] { Unload(); });
    connecter();
    // What the load could not set stays as designed, and OK leaves it out.
    platform::ignoreErrors(lcApp, "loading the configuration window", [this] { chargement(); });
}

void Configure::connecter() {
    // Wraps an action so a failure in a bar's Change handler is logged and dropped; the wrapper
    // takes and ignores whatever arguments the signal passes.
    const auto garde = [](auto action) {
        return [action](auto&&...) {
            platform::ignoreErrors(lcApp, "a configuration window handler", action);
        };
    };
    surClic(ui.CmdCoulCiel, [this] { editer(true); });
    surClic(ui.CmdCoulLune, [this] { editer(false); });
    surClic(ui.CmdCoulOK, [this] { appliquerMelange(); });
    surClic(ui.CmdOK, [this] { enregistrer(); });
    surClic(ui.CmdAnnul, [this] { Unload(); });
    // This window always asks for help topic 3.
    brancherAide(ui.CmdAide, m_dialogue, [] { return 3; });

    for (forms::ScrollBar* barre : {ui.Rouge, ui.Vert, ui.Bleu}) {
        connect(barre, &forms::ScrollBar::Change, this, garde([this] { rafraichirMelange(); }));
    }
    connect(ui.ScrollDeb, &forms::ScrollBar::Change, this, garde([this] { borneDebut(); }));
    connect(ui.ScrollFin, &forms::ScrollBar::Change, this, garde([this] { borneFin(); }));
    for (forms::OptionButton* option : ui.AffDemOpt) {
        // Each click re-reads all three options rather than only the one clicked.
        connect(option, &forms::OptionButton::Click, this, [this] { choisirStyle(); });
    }
}

void Configure::appliquerCouleurs() {
    using enum Role;
    using Controles = QList<QWidget*>;
    // Converts the colour once, then sets it in the same role on every listed control.
    const auto tous = [&](const Controles& controles, Role p, const CouleurInterface& c) {
        const platform::OLE_COLOR valeur = c.ole();
        for (QWidget* w : controles) {
            colorier(w, p, valeur);
        }
    };
    couleursBoutons(*this,
                    {ui.CmdDeplaceFen, ui.CmdFermer, ui.Forme2, ui.Forme4, ui.Forme7,
                     ui.CmdCoulCiel, ui.CmdCoulLune, ui.CmdCoulOK, ui.CmdAnnul, ui.CmdAide,
                     ui.CmdOK, ui.FondConfig},
                    {ui.Forme1, ui.Forme3, ui.Forme5, ui.Forme6}, {ui.CmdDeplaceFen, ui.CmdFermer});
    const Controles boutons = {ui.CmdCoulCiel, ui.CmdCoulLune, ui.CmdCoulOK,
                               ui.CmdAnnul,    ui.CmdAide,     ui.CmdOK};
    const Controles affichages = {ui.TextCiel,  ui.TextLune,  ui.TextCoul,
                                  ui.TextAnDeb, ui.TextAnFin, ui.FondAffDem};
    const Controles options(ui.AffDemOpt.begin(), ui.AffDemOpt.end());

    const CouleursInterface& c = programme().couleurs();
    tous(boutons, Lumiere, c.CoulLumiere);
    // Buttons take the highlight and text colours, the display fields and options take text and
    // background, and the two year labels take text only.
    tous(boutons + affichages + Controles{ui.LblAnDeb, ui.LblAnFin} + options, Texte,
         c.CoulAutrTxt);
    tous(affichages + options, Fond, c.CoulVisu);
}

void Configure::chargement() {
    // Cleared first, so settings shown by an earlier opening don't count for this one.
    m_champsLus = 0;
    // A colour that can't be read leaves the rest as designed.
    platform::ignoreErrors(lcApp, "interface colours of the configuration window",
                           [this] { appliquerCouleurs(); });
    setWidth(5430);
    setHeight(6180);
    centrerSurFenPrin(*this);

    // The window opens on the program's settings; each one shows by itself, one that fails
    // leaving the others shown.
    const Programme& p = programme();
    // The members hold the settings even when showing one of them then fails; only the flag
    // decides whether OK writes it back.
    m_ciel = p.ciel();
    m_lune = p.lune();
    m_styleDemarrage = p.styleDemarrage();
    const auto charger = [this](Champ champ, const char* quoi, auto etape) {
        // The flag is set only when ignoreErrors returns true for the step.
        if (platform::ignoreErrors(lcApp, quoi, etape)) {
            m_champsLus |= champ;
        }
    };
    charger(ChampCiel, "showing the sky colour",
            [this] { montrerCouleur(m_ciel, ui.CoulCiel, ui.TextCiel); });
    charger(ChampLune, "showing the moon-and-stars colour",
            [this] { montrerCouleur(m_lune, ui.CoulLune, ui.TextLune); });
    charger(ChampAnnees, "showing the year range", [this] { montrerAnnees(); });
    // The mixer's OK stays off until a colour button starts an edit.
    ui.CmdCoulOK->setEnabled(false);
    charger(ChampStyle, "showing the start-up view", [this] { montrerStyle(); });
}

void Configure::montrerCouleur(const CouleurRVB& couleur, com::HostedControl* pastille,
                               com::HostedControl* texte) {
    colorier(pastille, Role::Fond, couleur.ole());
    montrer(texte, couleur.texte());
}

void Configure::montrerAnnees() {
    const Programme& p = programme();
    ui.ScrollDeb->setValue(p.anDeb());
    // The clamp also when the bar already stood on that value and so raised no change.
    borneDebut();
    ui.ScrollFin->setValue(p.anFin());
    borneFin();
}

void Configure::montrerStyle() {
    for (int i = 0; i < 3; ++i) {
        // The option whose style equals the stored one is checked; a stored style matching none
        // leaves the options as designed.
        if (m_styleDemarrage == reglages::kStyles[static_cast<std::size_t>(i)]) {
            ui.AffDemOpt[i]->setValue(true);
        }
    }
}

CouleurRVB Configure::melange() const {
    return CouleurRVB::de(ui.Rouge->Value(), ui.Vert->Value(), ui.Bleu->Value());
}

void Configure::rafraichirMelange() {
    const CouleurRVB m = melange();
    colorier(ui.CoulReg, Role::Fond, m.ole());
    montrer(ui.TextCoul, m.texte());
}

void Configure::etatEdition(bool edition) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui.CmdOK, ui.CmdAnnul, ui.ScrollDeb, ui.ScrollFin}) {
        // OK, Cancel and the year bars stay off during an edit, so the window can't be saved or
        // closed with a colour half mixed.
        w->setEnabled(!edition);
    }
}

void Configure::editer(bool ciel) {
    m_modifCiel = ciel;
    (ciel ? ui.CmdCoulLune : ui.CmdCoulCiel)->setEnabled(false);
    etatEdition(true);
    const CouleurRVB& c = ciel ? m_ciel : m_lune;
    // Each setValue that changes a bar raises Change and redraws the mix. The swatch and text set
    // below cover bars that already stood on these values.
    ui.Rouge->setValue(c.rouge());
    ui.Vert->setValue(c.vert());
    ui.Bleu->setValue(c.bleu());
    colorier(ui.CoulReg, Role::Fond, c.ole());
    // The text is read back from the bars after the three setValue calls.
    montrer(ui.TextCoul, melange().texte());
    ui.CmdCoulOK->setEnabled(true);
}

void Configure::appliquerMelange() {
    const CouleurRVB m = melange();
    colorier(m_modifCiel ? ui.CoulCiel : ui.CoulLune, Role::Fond, m.ole());
    montrer(m_modifCiel ? ui.TextCiel : ui.TextLune, m.texte());
    (m_modifCiel ? m_ciel : m_lune) = m;
    ui.CmdCoulCiel->setEnabled(true);
    ui.CmdCoulLune->setEnabled(true);
    etatEdition(false);
    ui.CmdCoulOK->setEnabled(false);
}

void Configure::borneDebut() {
    forms::ScrollBar* deb = ui.ScrollDeb;
    const int annee = anneeCourante();
    // The start year is held at the current year at most. This setValue raises Change, which calls
    // borneDebut again and finds nothing left to clamp.
    if (deb->Value() > annee) {
        deb->setValue(annee);
    }
    montrer(ui.TextAnDeb, QString::number(deb->Value()));
}

void Configure::borneFin() {
    forms::ScrollBar* fin = ui.ScrollFin;
    const int annee = anneeCourante();
    // The end year is held at the current year at least, by the same round trip through Change.
    if (fin->Value() < annee) {
        fin->setValue(annee);
    }
    montrer(ui.TextAnFin, QString::number(fin->Value()));
}

void Configure::choisirStyle() {
    for (int i = 0; i < 3; ++i) {
        if (ui.AffDemOpt[i]->Value()) {
            // The first checked option wins; with none checked, the previous style stays.
            m_styleDemarrage = reglages::kStyles[static_cast<std::size_t>(i)].toString();
            return;
        }
    }
}

void Configure::enregistrer() {
    Programme& p = programme();
    // Only what the load showed is set; the year bars are held around the current year again,
    // which may have turned while the window was open.
    if (m_champsLus & ChampCiel) {
        p.setCiel(m_ciel);
    }
    if (m_champsLus & ChampLune) {
        p.setLune(m_lune);
    }
    if (m_champsLus & ChampAnnees) {
        borneDebut();
        borneFin();
        p.setAnnees(ui.ScrollDeb->Value(), ui.ScrollFin->Value());
    }
    if (m_champsLus & ChampStyle) {
        p.setStyleDemarrage(m_styleDemarrage);
    }
    // Saved even when no setting was flagged.
    p.enregistrer();
    Unload();
}

} // namespace app
