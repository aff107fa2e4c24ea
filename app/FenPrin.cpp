#include "FenPrin.h"

#include "Chrome.h"
#include "Demarre2.h"
#include "GeneralModule.h"
#include "Module.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Rnd.h"
#include "platform/com/ControlHost.h"

#include <QGuiApplication>
#include <QScreen>

namespace app {

namespace {

const QString kFatalText =
    QStringLiteral("Dans la doc, je vous ai dit d'entrer des valeurs correctes si vous modifiez "
                   "vous-même les paramètres dans la base du registre.\nVous n'avez plus qu'à "
                   "recommencer...");

} // namespace

FenPrin::FenPrin() = default;

void FenPrin::onLoad() {
    CommonDialog1 = platform::CommonDialog{}; // made anew with the window's controls
    installChrome(*this, cadre(ui), [] { ProcQuitter(); });
    connecterGrille();
    connecterCouleurs();
    connecterOptions();
    connecterCompteur();
    connecterVues();
    try {
        chargement();
    } catch (const std::exception& e) {
        ErreurFatale(kFatalText, e.what());
    } catch (...) {
        ErreurFatale(kFatalText, "an exception of unknown type");
    }
}

void FenPrin::chargement() {
    setWidth(5040);
    setHeight(5340);
    TitreFenetre = QStringLiteral("Tavelo");
    ui.CmdDeplaceFen->setCaption(TitreFenetre);

    lireCouleursInterface();
    ProcCoulDefUtil();
    disposerAuDemarrage(lireReglagesDemarrage());

    forms::instance<Demarre2>().Unload();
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

    lireOptions();
}

void FenPrin::lireCouleursInterface() {
    for (const DefinitionCouleur& c : couleursInterface()) {
        *c.couleur = c.reglage->lire();
    }
}

QString FenPrin::lireReglagesDemarrage() {
    QString style;
    std::tie(Ciel, Lune, AnDeb, AnFin, style) =
        lireOuStockerDefauts(reglages::CouleurCiel, reglages::CouleurEtoiles, reglages::AnneeDebut,
                             reglages::AnneeFin, reglages::StyleDemarrage);

    colorierCiel();
    AnDeb = reglages::anneeDebutRetenue(AnDeb);
    AnDebListe = AnDeb;
    AnFin = reglages::anneeFinRetenue(AnFin);
    AnFinListe = AnFin;
    return style;
}

void FenPrin::colorierCiel() {
    const platform::OLE_COLOR fond = Ciel.ole();
    const platform::OLE_COLOR etoiles = Lune.ole();
    for (forms::PictureBox* image : {ui.Image2, ui.Image1}) {
        image->setBackColor(fond);
        image->setForeColor(etoiles);
    }
}

void FenPrin::disposerAuDemarrage(const QString& style) {
    // Compared as exact text; any other style lays nothing out.
    if (style == reglages::kStyles[0]) {
        layoutNormal();
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        Move((forms::twips(ecran.width()) - Width()) / 2,
             (forms::twips(ecran.height()) - Height()) / 2);
    } else if (style == reglages::kStyles[1]) {
        ProcDispCompteur();
    } else if (style == reglages::kStyles[2]) {
        ProcDispLune();
    }
}

void FenPrin::lireOptions() {
    BulAideTxt = reglages::InfoBulles.lire();
    BulAide = BulAideTxt == reglages::kOui;
    montrerInfoBulles();

    FichierAide = platform::DataFolder() + QStringLiteral("/Tavelo.hlp");

    ConseilDem = reglages::ConseilDemarrage.lire();
    montrerConseilDem();
    if (ConseilDem == reglages::kOui && ouvrirConseils) {
        ouvrirConseils();
    }
}

void FenPrin::montrerInfoBulles() {
    ui.CmdBulAide->setCaption(BulAide ? QStringLiteral("Affichage des info-bulles «")
                                      : QStringLiteral("Affichage des info-bulles"));
}

void FenPrin::montrerConseilDem() {
    ui.CmdConseilDem->setCaption(ConseilDem == reglages::kOui
                                     ? QStringLiteral("Conseils au démarrage «")
                                     : QStringLiteral("Conseils au démarrage"));
}

void FenPrin::onActivate() {
    ui.CmdDeplaceFen->setCaption(TitreFenetre);
    montrerConseilDem();
}

void FenPrin::onCloseRequest() {
    ProcQuitter();
}

} // namespace app
