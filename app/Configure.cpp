#include "Configure.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "FenPrin.h"
#include "Module.h"
#include "platform/Clock.h"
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
QString anneeLue(QString texte, int mini, int maxi, const QString& defaut) {
    try {
        const long n = platform::CLng(platform::CDbl(texte));
        if (n >= mini && n <= maxi) {
            return texte;
        }
    } catch (const std::exception&) {
    }
    return defaut;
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
        t.toInt(&entier);
        if (!entier) {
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
    try {
        chargement();
    } catch (const std::exception&) {
        // What the load could not set stays as designed.
    }
}

void Configure::connecter() {
    const auto garde = [](auto action) {
        return [action](auto&&...) {
            try {
                action();
            } catch (const std::exception&) {
            }
        };
    };
    const auto clic = [&](button::VykBttn* bouton, auto action) {
        connect(bouton, &button::VykBttn::Click, this, garde(action));
    };
    clic(ui.CmdCoulCiel, [this] { editer(true); });
    clic(ui.CmdCoulLune, [this] { editer(false); });
    clic(ui.CmdCoulOK, [this] { appliquerMelange(); });
    clic(ui.CmdOK, [this] { enregistrer(); });
    clic(ui.CmdAnnul, [this] { Unload(); });
    clic(ui.CmdAide, [this] {
        CommonDialog1.HelpFile = FichierAide;
        CommonDialog1.HelpCommand = platform::CommonDialog::HelpCommandContext;
        CommonDialog1.HelpContext = 3;
        CommonDialog1.setAction(platform::CommonDialog::ActionShowHelp);
    });
    connect(ui.CmdAide, &button::VykBttn::MouseDown, this, [](int bouton, int, float, float) {
        if (bouton == 2) {
            platform::openWholeHelpFile(FichierAide);
        }
    });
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
    try {
        appliquerCouleurs();
    } catch (const std::exception&) {
        // A colour that can't be read leaves the rest as designed.
    }
    setWidth(5430);
    setHeight(6180);
    centrerSurFenPrin(*this);

    QString ciel = platform::GetSetting(kSectionCiel, kCleCouleur);
    QString lune = platform::GetSetting(kSectionLune, kCleCouleur);
    AnDeb = platform::GetSetting(kSectionAnDeb, kCleValeur);
    AnFin = platform::GetSetting(kSectionAnFin, kCleValeur);
    StyleDemarrage = platform::GetSetting(kSectionStyle, kCleStyle);

    // A colour this window can't read is offered as its default.
    auto partiesCiel = partiesRVB(ciel);
    if (!partiesCiel) {
        ciel = QStringLiteral("119 119 119");
        partiesCiel = partiesRVB(ciel);
    }
    auto partiesLune = partiesRVB(lune);
    if (!partiesLune) {
        lune = QStringLiteral("255 255 255");
        partiesLune = partiesRVB(lune);
    }
    CielR = (*partiesCiel)[0];
    CielV = (*partiesCiel)[1];
    CielB = (*partiesCiel)[2];
    LuneR = (*partiesLune)[0];
    LuneV = (*partiesLune)[1];
    LuneB = (*partiesLune)[2];

    colorer(ui.CoulCiel, couleurRVB(CielR, CielV, CielB));
    colorer(ui.CoulLune, couleurRVB(LuneR, LuneV, LuneB));
    montrer(ui.TextCiel, ciel);
    montrer(ui.TextLune, lune);

    forms::ScrollBar* deb = ui.ScrollDeb;
    AnDeb = anneeLue(AnDeb, std::numeric_limits<int>::min(), deb->Max(), QStringLiteral("1700"));
    if (platform::CDbl(AnDeb) < 1501) {
        AnDeb = QStringLiteral("1600");
    }
    deb->setValue(platform::CLng(platform::CDbl(AnDeb)));
    montrer(ui.TextAnDeb, QString::number(deb->Value()));

    forms::ScrollBar* fin = ui.ScrollFin;
    AnFin = anneeLue(AnFin, fin->Min(), std::numeric_limits<int>::max(), QStringLiteral("2100"));
    if (platform::CDbl(AnFin) > 9999) {
        AnFin = QStringLiteral("9999");
    }
    fin->setValue(platform::CLng(platform::CDbl(AnFin)));
    montrer(ui.TextAnFin, QString::number(fin->Value()));

    ui.CmdCoulOK->setEnabled(false);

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
    const QString ciel = CielR + QLatin1Char(' ') + CielV + QLatin1Char(' ') + CielB;
    const QString lune = LuneR + QLatin1Char(' ') + LuneV + QLatin1Char(' ') + LuneB;
    AnDeb = QString::number(ui.ScrollDeb->Value());
    AnFin = QString::number(ui.ScrollFin->Value());
    platform::SaveSetting(kSectionCiel, kCleCouleur, ciel);
    platform::SaveSetting(kSectionLune, kCleCouleur, lune);
    platform::SaveSetting(kSectionAnDeb, kCleValeur, AnDeb);
    platform::SaveSetting(kSectionAnFin, kCleValeur, AnFin);
    platform::SaveSetting(kSectionStyle, kCleStyle, StyleDemarrage);
    CielRouge = partie(CielR);
    CielVert = partie(CielV);
    CielBleu = partie(CielB);
    LuneRouge = partie(LuneR);
    LuneVert = partie(LuneV);
    LuneBleu = partie(LuneB);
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
    try {
        prin.ProcAujourdhui();
    } catch (const std::exception&) {
        // Today lies outside the range (the date has passed the stored last year): the list
        // stays without a selection and the month shown stays as it was.
    }
}

} // namespace app
