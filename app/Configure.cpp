#include "Configure.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "FenPrin.h"
#include "Logging.h"
#include "Module.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "platform/com/ControlHost.h"
#include "tools/OutilFenetre.h"

#include <limits>

namespace app {

namespace {

const QString kSectionCiel = QStringLiteral("Couleur du ciel");
const QString kSectionLune = QStringLiteral("Couleur des étoiles");
const QString kSectionAnDeb = QStringLiteral("Année de début");
const QString kSectionAnFin = QStringLiteral("Année de fin");
const QString kSectionStyle = QStringLiteral("Style d'affichage au démarrage");
const QString kCleCouleur = QStringLiteral("Couleur");
const QString kCleValeur = QStringLiteral("Valeur");
const QString kCleStyle = QStringLiteral("Style");

const QString kStyles[] = {QStringLiteral("Normal"), QStringLiteral("AfficheCompteur"),
                           QStringLiteral("AffichePhasesLune")};

// A colour part as a whole number limited to 0..255.
int partie(const QString& texte) {
    return std::clamp(platform::CInt(texte), 0, 255);
}

QString texteRVB(int r, int v, int b) {
    return QStringLiteral("%1 %2 %3").arg(r).arg(v).arg(b);
}

// A stored year as the bar can take it: a number within the bar's limits, else the default.
QString anneeLue(const QString& texte, int mini, int maxi, const QString& defaut) {
    QString lue = defaut;
    platform::ignoreErrors(lcApp, "reading a stored year", [&] {
        const long n = platform::CLng(platform::CDbl(texte));
        if (n >= mini && n <= maxi) {
            lue = texte;
        }
    });
    return lue;
}

int anneeCourante() {
    return platform::Year(platform::Date());
}

} // namespace

std::optional<std::array<QString, 3>> partiesRVB(const QString& texte) {
    const qsizetype p1 = texte.indexOf(QLatin1Char(' '));
    if (p1 < 0) {
        return std::nullopt;
    }
    const QString reste = texte.mid(p1 + 1);
    const qsizetype p2 = reste.indexOf(QLatin1Char(' '));
    if (p2 < 0) {
        return std::nullopt;
    }
    std::array<QString, 3> parties{texte.left(p1), reste.left(p2), reste.mid(p2 + 1)};
    for (const QString& p : parties) {
        const QString t = p.trimmed();
        if (t.isEmpty() || t != p) {
            return std::nullopt;
        }
        bool entier = false;
        const int n = t.toInt(&entier);
        if (!entier || n < 0 || n > 255) {
            return std::nullopt;
        }
    }
    return parties;
}

Configure::Configure() = default;

Configure& Configure::instance() {
    static Configure* fen = new Configure;
    return *fen;
}

void Configure::montrer(com::HostedControl* panneau, const QString& texte) {
    panneau->put(QStringLiteral("Caption"), texte);
}

void Configure::colorer(com::HostedControl* panneau, platform::OLE_COLOR c) {
    panneau->put(QStringLiteral("BackColor"), QVariant::fromValue<qint32>(static_cast<qint32>(c)));
}

void Configure::onLoad() {
    installChrome(*this, cadre(ui), [this] { Unload(); });
    connecter();
    // What the load could not set stays as designed, and OK leaves it out.
    platform::ignoreErrors(lcApp, "loading the configuration window", [this] { chargement(); });
}

void Configure::connecter() {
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
    surClic(ui.CmdAide, [this] {
        CommonDialog1.HelpFile = FichierAide;
        CommonDialog1.HelpCommand = platform::CommonDialog::HelpCommandContext;
        CommonDialog1.HelpContext = 3;
        CommonDialog1.setAction(platform::CommonDialog::ActionShowHelp);
    });
    surBoutonDroit(ui.CmdAide, [] { platform::openWholeHelpFile(FichierAide); });
    setTip(ui.CmdAide, QStringLiteral("Appel de l'aide sur la fenêtre/Appel de l'aide générale"));

    for (forms::ScrollBar* barre : {ui.Rouge, ui.Vert, ui.Bleu}) {
        connect(barre, &forms::ScrollBar::Change, this, garde([this] { rafraichirMelange(); }));
    }
    connect(ui.ScrollDeb, &forms::ScrollBar::Change, this, garde([this] { borneDebut(); }));
    connect(ui.ScrollFin, &forms::ScrollBar::Change, this, garde([this] { borneFin(); }));
    for (forms::OptionButton* option : ui.AffDemOpt) {
        connect(option, &forms::OptionButton::Click, this, [this] { choisirStyle(); });
    }
}

void Configure::appliquerCouleurs() {
    using enum Role;
    using Controles = QList<QWidget*>;
    const auto tous = [&](const Controles& controles, Role p, const CouleurInterface& c) {
        const platform::OLE_COLOR valeur = c.ole();
        for (QWidget* w : controles) {
            colorier(w, p, valeur);
        }
    };
    const Controles debutDeb = {ui.CmdDeplaceFen, ui.CmdFermer,   ui.Forme2,      ui.Forme4,
                                ui.Forme7,        ui.CmdCoulCiel, ui.CmdCoulLune, ui.CmdCoulOK,
                                ui.CmdAnnul,      ui.CmdAide,     ui.CmdOK,       ui.FondConfig};
    const Controles finDeb = {ui.Forme1, ui.Forme3, ui.Forme5, ui.Forme6};
    const Controles titre = {ui.CmdDeplaceFen, ui.CmdFermer};
    const Controles boutons = {ui.CmdCoulCiel, ui.CmdCoulLune, ui.CmdCoulOK,
                               ui.CmdAnnul,    ui.CmdAide,     ui.CmdOK};
    const Controles affichages = {ui.TextCiel,  ui.TextLune,  ui.TextCoul,
                                  ui.TextAnDeb, ui.TextAnFin, ui.FondAffDem};
    const Controles options(ui.AffDemOpt.begin(), ui.AffDemOpt.end());

    tous(debutDeb, DebutDegrade, CoulDeb);
    tous(finDeb, FinDegrade, CoulDeb);
    tous(debutDeb, FinDegrade, CoulFin);
    tous(finDeb, DebutDegrade, CoulFin);
    tous(titre, Texte, CoulTxt);
    tous(titre + boutons, Lumiere, CoulLumiere);
    tous(boutons + affichages + Controles{ui.LblAnDeb, ui.LblAnFin} + options, Texte, CoulAutrTxt);
    setBackColor(CoulFondFen.ole());
    tous(affichages + options, Fond, CoulVisu);
}

void Configure::chargement() {
    m_champsLus = 0;
    // A colour that can't be read leaves the rest as designed.
    platform::ignoreErrors(lcApp, "interface colours of the configuration window",
                           [this] { appliquerCouleurs(); });
    setWidth(5430);
    setHeight(6180);
    centrerSurFenPrin(*this);

    // Each setting loads by itself: one that fails leaves the others loaded.
    const auto charger = [this](Champ champ, const char* quoi, auto lire) {
        if (platform::ignoreErrors(lcApp, quoi, lire)) {
            m_champsLus |= champ;
        }
    };
    charger(ChampCiel, "loading the sky colour", [this] {
        lireCouleur(kSectionCiel, QStringLiteral("119 119 119"), CielR, CielV, CielB, ui.CoulCiel,
                    ui.TextCiel);
    });
    charger(ChampLune, "loading the moon-and-stars colour", [this] {
        lireCouleur(kSectionLune, QStringLiteral("255 255 255"), LuneR, LuneV, LuneB, ui.CoulLune,
                    ui.TextLune);
    });
    charger(ChampAnnees, "loading the year range", [this] { lireAnnees(); });
    ui.CmdCoulOK->setEnabled(false);
    charger(ChampStyle, "loading the start-up view", [this] { lireStyle(); });
}

void Configure::lireCouleur(const QString& section, const QString& defaut, QString& r, QString& v,
                            QString& b, com::HostedControl* pastille, com::HostedControl* texte) {
    // A colour this window can't read (not three parts 0-255) is offered as its default.
    QString lue = platform::GetSetting(section, kCleCouleur);
    auto parties = partiesRVB(lue);
    if (!parties) {
        lue = defaut;
        parties = partiesRVB(lue);
    }
    r = (*parties)[0];
    v = (*parties)[1];
    b = (*parties)[2];
    colorer(pastille, couleurRVB(r, v, b));
    montrer(texte, lue);
}

void Configure::lireAnnees() {
    AnDeb = platform::GetSetting(kSectionAnDeb, kCleValeur);
    AnFin = platform::GetSetting(kSectionAnFin, kCleValeur);

    forms::ScrollBar* deb = ui.ScrollDeb;
    AnDeb = anneeLue(AnDeb, std::numeric_limits<int>::min(), deb->Max(), QStringLiteral("1700"));
    if (platform::CDbl(AnDeb) < 1501) {
        AnDeb = QStringLiteral("1600");
    }
    deb->setValue(platform::CLng(platform::CDbl(AnDeb)));
    // The clamp also when the bar already stood on that value and so raised no change.
    borneDebut();

    forms::ScrollBar* fin = ui.ScrollFin;
    AnFin = anneeLue(AnFin, fin->Min(), std::numeric_limits<int>::max(), QStringLiteral("2100"));
    if (platform::CDbl(AnFin) > 9999) {
        AnFin = QStringLiteral("9999");
    }
    fin->setValue(platform::CLng(platform::CDbl(AnFin)));
    borneFin();
}

void Configure::lireStyle() {
    StyleDemarrage = platform::GetSetting(kSectionStyle, kCleStyle);
    // A style removed from the store is offered as the default view.
    if (StyleDemarrage.isEmpty()) {
        StyleDemarrage = kStyles[0];
    }
    for (int i = 0; i < 3; ++i) {
        if (StyleDemarrage == kStyles[i]) {
            ui.AffDemOpt[i]->setValue(true);
        }
    }
}

void Configure::rafraichirMelange() {
    const int r = ui.Rouge->Value();
    const int v = ui.Vert->Value();
    const int b = ui.Bleu->Value();
    colorer(ui.CoulReg, platform::rgb(r, v, b));
    montrer(ui.TextCoul, texteRVB(r, v, b));
}

void Configure::etatEdition(bool edition) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui.CmdOK, ui.CmdAnnul, ui.ScrollDeb, ui.ScrollFin}) {
        w->setEnabled(!edition);
    }
}

void Configure::editer(bool ciel) {
    ModifCiel = ciel;
    (ciel ? ui.CmdCoulLune : ui.CmdCoulCiel)->setEnabled(false);
    etatEdition(true);
    const QString& r = ciel ? CielR : LuneR;
    const QString& v = ciel ? CielV : LuneV;
    const QString& b = ciel ? CielB : LuneB;
    ui.Rouge->setValue(partie(r));
    ui.Vert->setValue(partie(v));
    ui.Bleu->setValue(partie(b));
    colorer(ui.CoulReg, couleurRVB(r, v, b));
    montrer(ui.TextCoul, texteRVB(ui.Rouge->Value(), ui.Vert->Value(), ui.Bleu->Value()));
    ui.CmdCoulOK->setEnabled(true);
}

void Configure::appliquerMelange() {
    const int r = ui.Rouge->Value();
    const int v = ui.Vert->Value();
    const int b = ui.Bleu->Value();
    colorer(ModifCiel ? ui.CoulCiel : ui.CoulLune, platform::rgb(r, v, b));
    montrer(ModifCiel ? ui.TextCiel : ui.TextLune, texteRVB(r, v, b));
    QString* parties[] = {&LuneR, &LuneV, &LuneB};
    if (ModifCiel) {
        parties[0] = &CielR;
        parties[1] = &CielV;
        parties[2] = &CielB;
    }
    *parties[0] = QString::number(r);
    *parties[1] = QString::number(v);
    *parties[2] = QString::number(b);
    ui.CmdCoulCiel->setEnabled(true);
    ui.CmdCoulLune->setEnabled(true);
    etatEdition(false);
    ui.CmdCoulOK->setEnabled(false);
}

void Configure::borneDebut() {
    forms::ScrollBar* deb = ui.ScrollDeb;
    const int annee = anneeCourante();
    if (deb->Value() > annee) {
        deb->setValue(annee);
    }
    montrer(ui.TextAnDeb, QString::number(deb->Value()));
}

void Configure::borneFin() {
    forms::ScrollBar* fin = ui.ScrollFin;
    const int annee = anneeCourante();
    if (fin->Value() < annee) {
        fin->setValue(annee);
    }
    montrer(ui.TextAnFin, QString::number(fin->Value()));
}

void Configure::choisirStyle() {
    for (int i = 0; i < 3; ++i) {
        if (ui.AffDemOpt[i]->Value()) {
            StyleDemarrage = kStyles[i];
            return;
        }
    }
}

void Configure::enregistrer() {
    // Only what the load set is stored; the year bars are held around the current year again,
    // which may have turned while the window was open.
    if (m_champsLus & ChampCiel) {
        platform::SaveSetting(kSectionCiel, kCleCouleur,
                              CielR + QLatin1Char(' ') + CielV + QLatin1Char(' ') + CielB);
    }
    if (m_champsLus & ChampLune) {
        platform::SaveSetting(kSectionLune, kCleCouleur,
                              LuneR + QLatin1Char(' ') + LuneV + QLatin1Char(' ') + LuneB);
    }
    if (m_champsLus & ChampAnnees) {
        borneDebut();
        borneFin();
        AnDeb = QString::number(ui.ScrollDeb->Value());
        AnFin = QString::number(ui.ScrollFin->Value());
        platform::SaveSetting(kSectionAnDeb, kCleValeur, AnDeb);
        platform::SaveSetting(kSectionAnFin, kCleValeur, AnFin);
    }
    if (m_champsLus & ChampStyle) {
        platform::SaveSetting(kSectionStyle, kCleStyle, StyleDemarrage);
    }
    if (m_champsLus & ChampCiel) {
        CielRouge = partie(CielR);
        CielVert = partie(CielV);
        CielBleu = partie(CielB);
    }
    if (m_champsLus & ChampLune) {
        LuneRouge = partie(LuneR);
        LuneVert = partie(LuneV);
        LuneBleu = partie(LuneB);
    }
    Unload();
}

void ouvrirConfiguration(FenPrin& prin, Configure& config) {
    CielRouge = partie(prin.CielR);
    CielVert = partie(prin.CielV);
    CielBleu = partie(prin.CielB);
    LuneRouge = partie(prin.LuneR);
    LuneVert = partie(prin.LuneV);
    LuneBleu = partie(prin.LuneB);
    config.ShowModal();
    prin.CielR = QString::number(CielRouge);
    prin.CielV = QString::number(CielVert);
    prin.CielB = QString::number(CielBleu);
    prin.LuneR = QString::number(LuneRouge);
    prin.LuneV = QString::number(LuneVert);
    prin.LuneB = QString::number(LuneBleu);
    const platform::OLE_COLOR ciel = platform::rgb(CielRouge, CielVert, CielBleu);
    const platform::OLE_COLOR etoiles = platform::rgb(LuneRouge, LuneVert, LuneBleu);
    for (forms::PictureBox* image : {prin.ui.Image1, prin.ui.Image2}) {
        image->setBackColor(ciel);
        image->setForeColor(etoiles);
    }
    prin.AnDebListe = AnDeb;
    prin.AnFinListe = AnFin;
    prin.ui.LDAnnee->Clear();
    prin.ProcListeAnnees();
    // Today may lie outside the range (the date has passed the stored last year): the list then
    // stays without a selection and the month shown stays as it was.
    platform::ignoreErrors(lcApp, "selecting today in the new year range",
                           [&prin] { prin.ProcAujourdhui(); });
}

} // namespace app
