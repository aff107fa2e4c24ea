#include "FenPrin.h"

#include "Chrome.h"
#include "Demarre2.h"
#include "GeneralModule.h"
#include "Logging.h"
#include "Programme.h"
#include "Reglages.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Folders.h"
#include "platform/Rnd.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace app {

namespace {

const QString kFatalText =
    QStringLiteral("Dans la doc, je vous ai dit d'entrer des valeurs correctes si vous modifiez "
                   "vous-même les paramètres dans la base du registre.\nVous n'avez plus qu'à "
                   "recommencer...");

const QString kTitreFenetre = QStringLiteral("Tavelo");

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
    ui.CmdDeplaceFen->setCaption(kTitreFenetre);

    programme().setCouleurs(CouleursInterface::lues());
    ProcCoulDefUtil();
    ecouterCouleurs();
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

QString FenPrin::lireReglagesDemarrage() {
    Programme& p = programme();
    QString style;
    std::tie(Ciel, Lune, p.AnDeb, p.AnFin, style) =
        lireOuStockerDefauts(reglages::CouleurCiel, reglages::CouleurEtoiles, reglages::AnneeDebut,
                             reglages::AnneeFin, reglages::StyleDemarrage);

    colorierCiel();
    p.AnDeb = reglages::anneeDebutRetenue(p.AnDeb);
    AnDebListe = p.AnDeb;
    p.AnFin = reglages::anneeFinRetenue(p.AnFin);
    AnFinListe = p.AnFin;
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

void FenPrin::ouvrirConfiguration(forms::Form& configuration) {
    Programme& p = programme();
    p.CielEchange = Ciel.bornee();
    p.LuneEchange = Lune.bornee();
    configuration.ShowModal();
    Ciel = p.CielEchange;
    Lune = p.LuneEchange;
    colorierCiel();
    AnDebListe = p.AnDeb;
    AnFinListe = p.AnFin;
    ui.LDAnnee->Clear();
    ProcListeAnnees();
    // Today may lie outside the range (the date has passed the stored last year): the list then
    // stays without a selection and the month shown stays as it was.
    platform::ignoreErrors(lcApp, "selecting today in the new year range",
                           [this] { ProcAujourdhui(); });
}

void FenPrin::disposerAuDemarrage(const QString& style) {
    // Compared as exact text; any other style lays nothing out.
    if (style == reglages::kStyles[0]) {
        layoutNormal();
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        Move((forms::twips(ecran.width()) - Width()) / 2,
             (forms::twips(ecran.height()) - Height()) / 2);
        forms::keepOnScreen(window());
    } else if (style == reglages::kStyles[1]) {
        ProcDispCompteur();
    } else if (style == reglages::kStyles[2]) {
        ProcDispLune();
    }
}

void FenPrin::lireOptions() {
    Programme& p = programme();
    p.BulAideTxt = reglages::InfoBulles.lire();
    p.BulAide = p.BulAideTxt == reglages::kOui;
    montrerInfoBulles();

    p.FichierAide = platform::DataFolder() + QStringLiteral("/Tavelo.hlp");

    p.ConseilDem = reglages::ConseilDemarrage.lire();
    montrerConseilDem();
    if (p.ConseilDem == reglages::kOui && ouvrirConseils) {
        ouvrirConseils();
    }
}

namespace {

// An option's button: its caption, marked while the option is on; screen readers read the
// option without the mark, as an item on or off.
void montrerOption(button::VykBttn* bouton, const QString& option, bool active) {
    bouton->setCaption(active ? option + QStringLiteral(" «") : option);
    platform::setAccessibleName(bouton, option);
    platform::setAccessibleChecked(bouton, active);
}

} // namespace

void FenPrin::montrerInfoBulles() {
    montrerOption(ui.CmdBulAide, QStringLiteral("Affichage des info-bulles"), programme().BulAide);
}

void FenPrin::montrerConseilDem() {
    montrerOption(ui.CmdConseilDem, QStringLiteral("Conseils au démarrage"),
                  programme().ConseilDem == reglages::kOui);
}

void FenPrin::onActivate() {
    ui.CmdDeplaceFen->setCaption(kTitreFenetre);
    montrerConseilDem();
}

void FenPrin::onCloseRequest() {
    ProcQuitter();
}

} // namespace app
