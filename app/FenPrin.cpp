#include "FenPrin.h"

#include "Chrome.h"
#include "GeneralModule.h"
#include "Logging.h"
#include "Programme.h"
#include "Reglages.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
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

    Programme& p = programme();
    p.charger();
    ProcCoulDefUtil();
    colorierCiel();
    disposerAuDemarrage(p.styleDemarrage());
    ecouterReglages();

    emit demarrageTermine();
    Show();

    m_jourSel = static_cast<qint16>(platform::Day(platform::Date()));
    ProcListeMois();
    m_anDebListe = p.anDeb();
    m_anFinListe = p.anFin();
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

    montrerInfoBulles();
    montrerConseilDem();
    if (p.conseilDem()) {
        emit conseilsDemandes();
    }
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
    // The window shows today again, whatever the configuration changed.
    selectionnerAujourdhui();
}

void FenPrin::suivreAnnees() {
    m_anDebListe = programme().anDeb();
    m_anFinListe = programme().anFin();
    ui.LDAnnee->Clear();
    ProcListeAnnees();
    selectionnerAujourdhui();
}

void FenPrin::selectionnerAujourdhui() {
    // Today may lie outside the range (the date has passed the last year): the year list then
    // stays without a selection and the month shown stays as it was.
    if (!platform::ignoreErrors(lcApp, "selecting today in the year range",
                                [this] { ProcAujourdhui(); })) {
        ui.LDAnnee->setCurrentIndex(-1);
    }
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
