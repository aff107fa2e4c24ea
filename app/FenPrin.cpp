#include "FenPrin.h"

#include "Chrome.h"
#include "Demarre2.h"
#include "General.h"
#include "Module.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Rnd.h"
#include "platform/Settings.h"
#include "platform/com/ControlHost.h"

#include <QGuiApplication>
#include <QScreen>

namespace app {

namespace {

const QString kFatalText =
    QStringLiteral("Dans la doc, je vous ai dit d'entrer des valeurs correctes si vous modifiez "
                   "vous-même les paramètres dans la base du registre.\nVous n'avez plus qu'à "
                   "recommencer...");

// Splits a "R V B" text at its first two blanks.
void decoupeRVB(const QString& texte, QString& r, QString& v, QString& b) {
    const qsizetype p1 = texte.indexOf(QLatin1Char(' '));
    if (p1 < 0) {
        r = texte;
        v.clear();
        b.clear();
        return;
    }
    r = texte.left(p1);
    const qsizetype p2 = texte.indexOf(QLatin1Char(' '), p1 + 1);
    if (p2 < 0) {
        v = texte.mid(p1 + 1);
        b.clear();
        return;
    }
    v = texte.mid(p1 + 1, p2 - p1 - 1);
    b = texte.mid(p2 + 1);
}

} // namespace

FenPrin::FenPrin() = default;

FenPrin& FenPrin::instance() {
    static FenPrin* fen = new FenPrin;
    return *fen;
}

void FenPrin::onLoad() {
    CommonDialog1 = platform::CommonDialog{}; // made anew with the window's controls
    installChrome(*this, cadre(ui), [] { ProcQuitter(); });
    connecterGrille();
    connecterOptions();
    connecterCompteur();
    connecterVues();
    try {
        chargement();
    } catch (...) {
        ErreurFatale(kFatalText);
    }
}

void FenPrin::chargement() {
    setWidth(5040);
    setHeight(5340);

    TitreFenetre = QStringLiteral("Tavelo");
    ui.CmdDeplaceFen->setCaption(TitreFenetre);

    for (const DefinitionCouleur& c : couleursInterface()) {
        c.couleur->setText(platform::GetSetting(kSectionCouleurs, c.cle, c.defautTexte));
    }
    ProcCoulDefUtil();

    QString ciel =
        platform::GetSetting(QStringLiteral("Couleur du ciel"), QStringLiteral("Couleur"));
    QString lune =
        platform::GetSetting(QStringLiteral("Couleur des étoiles"), QStringLiteral("Couleur"));
    AnDeb = platform::GetSetting(QStringLiteral("Année de début"), QStringLiteral("Valeur"));
    AnFin = platform::GetSetting(QStringLiteral("Année de fin"), QStringLiteral("Valeur"));
    QString style = platform::GetSetting(QStringLiteral("Style d'affichage au démarrage"),
                                         QStringLiteral("Style"));
    const auto defaut = [](QString& v, const QString& section, const QString& key,
                           const QString& d) {
        if (v.isEmpty()) {
            platform::SaveSetting(section, key, d);
            v = d;
        }
    };
    defaut(ciel, QStringLiteral("Couleur du ciel"), QStringLiteral("Couleur"),
           QStringLiteral("119 119 119"));
    defaut(lune, QStringLiteral("Couleur des étoiles"), QStringLiteral("Couleur"),
           QStringLiteral("255 255 255"));
    defaut(AnDeb, QStringLiteral("Année de début"), QStringLiteral("Valeur"),
           QStringLiteral("1700"));
    defaut(AnFin, QStringLiteral("Année de fin"), QStringLiteral("Valeur"), QStringLiteral("2100"));
    defaut(style, QStringLiteral("Style d'affichage au démarrage"), QStringLiteral("Style"),
           QStringLiteral("Normal"));

    decoupeRVB(ciel, CielR, CielV, CielB);
    decoupeRVB(lune, LuneR, LuneV, LuneB);
    const platform::OLE_COLOR fondCiel = couleurRVB(CielR, CielV, CielB);
    const platform::OLE_COLOR etoiles = couleurRVB(LuneR, LuneV, LuneB);
    for (forms::PictureBox* image : {ui.Image2, ui.Image1}) {
        image->setBackColor(fondCiel);
        image->setForeColor(etoiles);
    }

    if (platform::CDbl(AnDeb) < 1501) {
        AnDeb = QStringLiteral("1600");
    }
    AnDebListe = AnDeb;
    if (platform::CDbl(AnFin) > 9999) {
        AnFin = QStringLiteral("9999");
    }
    AnFinListe = AnFin;

    if (style == QLatin1String("Normal")) {
        layoutNormal();
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        Move((forms::twips(ecran.width()) - Width()) / 2,
             (forms::twips(ecran.height()) - Height()) / 2);
    } else if (style == QLatin1String("AfficheCompteur")) {
        ProcDispCompteur();
    } else if (style == QLatin1String("AffichePhasesLune")) {
        ProcDispLune();
    }

    Demarre2::instance().Unload();
    Show();

    JourSel = static_cast<qint16>(platform::Day(platform::Date()));
    ProcListeMois();
    ProcListeAnnees();
    ProcAujourdhui();
    ProcPhaseLune();
    // The counter view of the start-up style takes the date now shown as its first date, as
    // its button does; when the view was laid out no date was shown yet.
    if (AffCompteur) {
        DatePrem = DateGreg;
    }

    platform::Randomize();

    ui.LDAnnee->hide();
    ui.LDMois->hide();
    ui.CmdAnMois->setCaption(QString());

    BulAideTxt = platform::GetSetting(QStringLiteral("Affichage des info-bulles"),
                                      QStringLiteral("Valeur"), QStringLiteral("Oui"));
    BulAide = BulAideTxt == QLatin1String("Oui");
    ui.CmdBulAide->setCaption(BulAide ? QStringLiteral("Affichage des info-bulles «")
                                      : QStringLiteral("Affichage des info-bulles"));

    FichierAide = platform::DataFolder() + QStringLiteral("/Tavelo.hlp");

    ConseilDem =
        platform::GetSetting(QStringLiteral("Conseils du jour"),
                             QStringLiteral("Conseil au démarrage"), QStringLiteral("Oui"));
    if (ConseilDem == QLatin1String("Oui")) {
        ui.CmdConseilDem->setCaption(QStringLiteral("Conseils au démarrage «"));
        if (ouvrirConseils) {
            ouvrirConseils();
        }
    } else {
        ui.CmdConseilDem->setCaption(QStringLiteral("Conseils au démarrage"));
    }
}

void FenPrin::onActivate() {
    ui.CmdDeplaceFen->setCaption(TitreFenetre);
    ui.CmdConseilDem->setCaption(ConseilDem == QLatin1String("Oui")
                                     ? QStringLiteral("Conseils au démarrage «")
                                     : QStringLiteral("Conseils au démarrage"));
}

void FenPrin::onCloseRequest() {
    ProcQuitter();
}

} // namespace app
