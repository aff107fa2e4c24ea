#include "FenPrin.h"

#include "Chrome.h"
#include "GeneralModule.h"
#include "Logging.h"
#include "Programme.h"
#include "Reglages.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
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
    m_dialogue = platform::CommonDialog{}; // made anew with the window's controls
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
    const Demarrage demarrage = lireReglagesDemarrage();
    disposerAuDemarrage(demarrage.style);
    ecouterReglages();

    emit demarrageTermine();
    Show();

    m_jourSel = static_cast<qint16>(platform::Day(platform::Date()));
    ProcListeMois();
    // A year beyond 16 bits once kept ends the load here, the window shown.
    programme().setAnnees(demarrage.anDeb, demarrage.anFin);
    m_anDebListe = programme().anDeb();
    m_anFinListe = programme().anFin();
    ProcListeAnnees();
    ProcAujourdhui();
    ProcPhaseLune();
    // The counter view of the start-up style takes the date now shown as its first date, as
    // its button does; when the view was laid out no date was shown yet.
    if (m_affCompteur) {
        m_datePrem = m_dateGreg;
    }
    platform::Randomize();
    ui.LDAnnee->hide();
    ui.LDMois->hide();
    ui.CmdAnMois->setCaption(QString());

    lireOptions();
}

FenPrin::Demarrage FenPrin::lireReglagesDemarrage() {
    Programme& p = programme();
    const auto [ciel, lune, anDeb, anFin, style] =
        lireOuStockerDefauts(reglages::CouleurCiel, reglages::CouleurEtoiles, reglages::AnneeDebut,
                             reglages::AnneeFin, reglages::StyleDemarrage);
    p.setCiel(ciel);
    p.setLune(lune);
    colorierCiel();
    // A year that is no number ends the load here, like a colour.
    Demarrage d{style, platform::CDbl(anDeb), 0};
    d.anFin = platform::CDbl(anFin);
    return d;
}

void FenPrin::colorierCiel() {
    const platform::OLE_COLOR fond = programme().ciel().ole();
    const platform::OLE_COLOR etoiles = programme().lune().ole();
    for (forms::PictureBox* image : {ui.Image2, ui.Image1}) {
        image->setBackColor(fond);
        image->setForeColor(etoiles);
    }
}

void FenPrin::ouvrirConfiguration(forms::Form& configuration) {
    configuration.ShowModal();
    m_anDebListe = programme().anDeb();
    m_anFinListe = programme().anFin();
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
        disposer(false);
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
    p.setBulAide(reglages::InfoBulles.lire() == reglages::kOui);
    montrerInfoBulles();
    p.setConseilDem(reglages::ConseilDemarrage.lire() == reglages::kOui);
    montrerConseilDem();
    if (p.conseilDem()) {
        emit conseilsDemandes();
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
    montrerOption(ui.CmdBulAide, QStringLiteral("Affichage des info-bulles"),
                  programme().bulAide());
}

void FenPrin::montrerConseilDem() {
    montrerOption(ui.CmdConseilDem, QStringLiteral("Conseils au démarrage"),
                  programme().conseilDem());
}

void FenPrin::onActivate() {
    ui.CmdDeplaceFen->setCaption(kTitreFenetre);
    montrerConseilDem();
}

void FenPrin::onCloseRequest() {
    ProcQuitter();
}

} // namespace app
