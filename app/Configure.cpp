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

Configure::Configure()
    : Form(QStringLiteral("Configure"), QStringLiteral(":/layouts/Configure.layout")) {}

Configure& Configure::instance() {
    static Configure* fen = new Configure;
    return *fen;
}

com::HostedControl* Configure::panel(const QString& name) const {
    return ctl<com::HostedControl>(name);
}

void Configure::montrer(const char* panneau, const QString& texte) {
    panel(QString::fromLatin1(panneau))->put(QStringLiteral("Caption"), texte);
}

void Configure::colorer(const char* panneau, platform::OLE_COLOR c) {
    panel(QString::fromLatin1(panneau))
        ->put(QStringLiteral("BackColor"), QVariant::fromValue<qint32>(static_cast<qint32>(c)));
}

void Configure::onLoad() {
    installChrome(*this, [this] { Unload(); });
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
    const auto clic = [&](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::Click, this, garde(action));
    };
    clic("CmdCoulCiel", [this] { editer(true); });
    clic("CmdCoulLune", [this] { editer(false); });
    clic("CmdCoulOK", [this] { appliquerMelange(); });
    clic("CmdOK", [this] { enregistrer(); });
    clic("CmdAnnul", [this] { Unload(); });
    clic("CmdAide", [this] {
        CommonDialog1.HelpFile = FichierAide;
        CommonDialog1.HelpCommand = platform::CommonDialog::HelpCommandContext;
        CommonDialog1.HelpContext = 3;
        CommonDialog1.setAction(platform::CommonDialog::ActionShowHelp);
    });
    connect(bt(QStringLiteral("CmdAide")), &button::VykBttn::MouseDown, this,
            [](int bouton, int, float, float) {
                if (bouton == 2) {
                    platform::openWholeHelpFile(FichierAide);
                }
            });
    setTip(bt(QStringLiteral("CmdAide")),
           QStringLiteral("Appel de l'aide sur la fenêtre/Appel de l'aide générale"));

    for (const char* nom : {"Rouge", "Vert", "Bleu"}) {
        connect(barre(QString::fromLatin1(nom)), &forms::ScrollBar::Change, this,
                garde([this] { rafraichirMelange(); }));
    }
    connect(barre(QStringLiteral("ScrollDeb")), &forms::ScrollBar::Change, this,
            garde([this] { borneDebut(); }));
    connect(barre(QStringLiteral("ScrollFin")), &forms::ScrollBar::Change, this,
            garde([this] { borneFin(); }));
    for (int i = 0; i < 3; ++i) {
        connect(AffDemOpt(i), &forms::OptionButton::Click, this, [this] { choisirStyle(); });
    }
}

void Configure::appliquerCouleurs() {
    using enum Role;
    const auto tous = [&](const QStringList& noms, Role p, const CouleurInterface& c) {
        const platform::OLE_COLOR valeur = c.ole();
        for (const QString& nom : noms) {
            if (nom == QLatin1String("AffDemOpt")) {
                for (QWidget* w : controlArray(nom)) {
                    colorier(w, p, valeur);
                }
            } else {
                colorier(control(nom), p, valeur);
            }
        }
    };
    const QStringList debutDeb = {"CmdDeplaceFen", "CmdFermer",   "Forme2",      "Forme4",
                                  "Forme7",        "CmdCoulCiel", "CmdCoulLune", "CmdCoulOK",
                                  "CmdAnnul",      "CmdAide",     "CmdOK",       "FondConfig"};
    const QStringList finDeb = {"Forme1", "Forme3", "Forme5", "Forme6"};
    const QStringList titre = {"CmdDeplaceFen", "CmdFermer"};
    const QStringList boutons = {"CmdCoulCiel", "CmdCoulLune", "CmdCoulOK",
                                 "CmdAnnul",    "CmdAide",     "CmdOK"};
    const QStringList affichages = {"TextCiel",  "TextLune",  "TextCoul",
                                    "TextAnDeb", "TextAnFin", "FondAffDem"};

    tous(debutDeb, DebutDegrade, CoulDeb);
    tous(finDeb, FinDegrade, CoulDeb);
    tous(debutDeb, FinDegrade, CoulFin);
    tous(finDeb, DebutDegrade, CoulFin);
    tous(titre, Texte, CoulTxt);
    tous(titre + boutons, Lumiere, CoulLumiere);
    tous(boutons + affichages + QStringList{"LblAnDeb", "LblAnFin", "AffDemOpt"}, Texte,
         CoulAutrTxt);
    setBackColor(CoulFondFen.ole());
    tous(affichages + QStringList{"AffDemOpt"}, Fond, CoulVisu);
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

    colorer("CoulCiel", couleurRVB(CielR, CielV, CielB));
    colorer("CoulLune", couleurRVB(LuneR, LuneV, LuneB));
    montrer("TextCiel", ciel);
    montrer("TextLune", lune);

    auto* deb = barre(QStringLiteral("ScrollDeb"));
    AnDeb = anneeLue(AnDeb, std::numeric_limits<int>::min(), deb->Max(), QStringLiteral("1700"));
    if (platform::CDbl(AnDeb) < 1501) {
        AnDeb = QStringLiteral("1600");
    }
    deb->setValue(platform::CLng(platform::CDbl(AnDeb)));
    montrer("TextAnDeb", QString::number(deb->Value()));

    auto* fin = barre(QStringLiteral("ScrollFin"));
    AnFin = anneeLue(AnFin, fin->Min(), std::numeric_limits<int>::max(), QStringLiteral("2100"));
    if (platform::CDbl(AnFin) > 9999) {
        AnFin = QStringLiteral("9999");
    }
    fin->setValue(platform::CLng(platform::CDbl(AnFin)));
    montrer("TextAnFin", QString::number(fin->Value()));

    bt(QStringLiteral("CmdCoulOK"))->setEnabled(false);

    // A style removed from the store is offered as the default view.
    if (StyleDemarrage.isEmpty()) {
        StyleDemarrage = kStyles[0];
    }
    for (int i = 0; i < 3; ++i) {
        if (StyleDemarrage == kStyles[i]) {
            AffDemOpt(i)->setValue(true);
        }
    }
}

void Configure::rafraichirMelange() {
    const int r = barre(QStringLiteral("Rouge"))->Value();
    const int v = barre(QStringLiteral("Vert"))->Value();
    const int b = barre(QStringLiteral("Bleu"))->Value();
    colorer("CoulReg", platform::rgb(r, v, b));
    montrer("TextCoul", texteRVB(r, v, b));
}

void Configure::etatEdition(bool edition) {
    for (const char* nom : {"CmdOK", "CmdAnnul"}) {
        bt(QString::fromLatin1(nom))->setEnabled(!edition);
    }
    for (const char* nom : {"ScrollDeb", "ScrollFin"}) {
        barre(QString::fromLatin1(nom))->setEnabled(!edition);
    }
}

void Configure::editer(bool ciel) {
    ModifCiel = ciel;
    bt(ciel ? QStringLiteral("CmdCoulLune") : QStringLiteral("CmdCoulCiel"))->setEnabled(false);
    etatEdition(true);
    const QString& r = ciel ? CielR : LuneR;
    const QString& v = ciel ? CielV : LuneV;
    const QString& b = ciel ? CielB : LuneB;
    barre(QStringLiteral("Rouge"))->setValue(partie(r));
    barre(QStringLiteral("Vert"))->setValue(partie(v));
    barre(QStringLiteral("Bleu"))->setValue(partie(b));
    colorer("CoulReg", couleurRVB(r, v, b));
    montrer("TextCoul", texteRVB(barre(QStringLiteral("Rouge"))->Value(),
                                 barre(QStringLiteral("Vert"))->Value(),
                                 barre(QStringLiteral("Bleu"))->Value()));
    bt(QStringLiteral("CmdCoulOK"))->setEnabled(true);
}

void Configure::appliquerMelange() {
    const int r = barre(QStringLiteral("Rouge"))->Value();
    const int v = barre(QStringLiteral("Vert"))->Value();
    const int b = barre(QStringLiteral("Bleu"))->Value();
    colorer(ModifCiel ? "CoulCiel" : "CoulLune", platform::rgb(r, v, b));
    montrer(ModifCiel ? "TextCiel" : "TextLune", texteRVB(r, v, b));
    QString* parties[] = {&LuneR, &LuneV, &LuneB};
    if (ModifCiel) {
        parties[0] = &CielR;
        parties[1] = &CielV;
        parties[2] = &CielB;
    }
    *parties[0] = QString::number(r);
    *parties[1] = QString::number(v);
    *parties[2] = QString::number(b);
    bt(QStringLiteral("CmdCoulCiel"))->setEnabled(true);
    bt(QStringLiteral("CmdCoulLune"))->setEnabled(true);
    etatEdition(false);
    bt(QStringLiteral("CmdCoulOK"))->setEnabled(false);
}

void Configure::borneDebut() {
    auto* deb = barre(QStringLiteral("ScrollDeb"));
    const int annee = anneeCourante();
    if (deb->Value() > annee) {
        deb->setValue(annee);
    }
    montrer("TextAnDeb", QString::number(deb->Value()));
}

void Configure::borneFin() {
    auto* fin = barre(QStringLiteral("ScrollFin"));
    const int annee = anneeCourante();
    if (fin->Value() < annee) {
        fin->setValue(annee);
    }
    montrer("TextAnFin", QString::number(fin->Value()));
}

void Configure::choisirStyle() {
    for (int i = 0; i < 3; ++i) {
        if (AffDemOpt(i)->Value()) {
            StyleDemarrage = kStyles[i];
            return;
        }
    }
}

void Configure::enregistrer() {
    const QString ciel = CielR + QLatin1Char(' ') + CielV + QLatin1Char(' ') + CielB;
    const QString lune = LuneR + QLatin1Char(' ') + LuneV + QLatin1Char(' ') + LuneB;
    AnDeb = QString::number(barre(QStringLiteral("ScrollDeb"))->Value());
    AnFin = QString::number(barre(QStringLiteral("ScrollFin"))->Value());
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
