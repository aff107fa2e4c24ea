// The main window's two-dates counter, today button and clipboard copy.
#include "FenPrin.h"

#include "Chrome.h"
#include "GeneralModule.h"
#include "Logging.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <cmath>

namespace app {

namespace {

// Whole calendar days from `debut` to `fin`.
long jours(platform::DATE debut, platform::DATE fin) {
    // Each date loses its time of day before the subtraction: 100.75 to 102.25 gives 102 - 100 = 2
    // days. An earlier `fin` gives a negative count.
    return static_cast<long>(std::floor(fin) - std::floor(debut));
}

} // namespace

// Digits without padding, day/month/year: 5 March 2001 gives "5/3/2001".
QString FenPrin::formeCourte() const {
    // 0/0/0 while no day is shown.
    return QString::number(m_dateAff.day()) + QLatin1Char('/') +
           QString::number(m_dateAff.month()) + QLatin1Char('/') +
           QString::number(m_dateAff.year());
}

// Records the shown date as the first date. The day count is only computed when a second date is
// taken.
void FenPrin::CmdPremDateClick() {
    m_txtPremDate = formeCourte();
    m_datePrem = m_dateGreg;
    ui.CmdPremDate->setCaption(QStringLiteral("Première date : ") + m_txtPremDate);
    ui.CmdAnMois->setCaption(m_txtPremDate);
    // The long date already on the today button is kept for the clipboard copy.
    m_longPremDate = ui.CmdDateJour->caption();
}

void FenPrin::retenirDeuxiemeDate() {
    m_txtDeuxDate = formeCourte();
    m_dateDeux = m_dateGreg;
    ui.CmdDeuxDate->setCaption(QStringLiteral("Deuxième date : ") + m_txtDeuxDate);
}

void FenPrin::CmdDeuxDateClick() {
    retenirDeuxiemeDate();
    // Puts the recorded first date back on its button, since CmdDateAJClick may have replaced it
    // with today's date.
    ui.CmdPremDate->setCaption(QStringLiteral("Première date : ") + m_txtPremDate);
    ui.TexteNBJ->setCaption(QStringLiteral("Temps écoulé entre les deux dates : ") +
                            QString::number(jours(m_datePrem, m_dateDeux)) +
                            QStringLiteral(" jours"));
    // The copy counts from this date: the first date here, today in CmdDateAJClick.
    m_datePremCopie = m_datePrem;
    ui.CmdAnMois->setCaption(m_txtDeuxDate);
    m_longDeuxDate = ui.CmdDateJour->caption();
}

// Counts from today to the shown date. The result is negative when the shown date is earlier:
// today the 10th and a shown 7th give -3.
void FenPrin::CmdDateAJClick() {
    retenirDeuxiemeDate();
    const platform::DATE jour = platform::Date();
    ui.CmdPremDate->setCaption(QStringLiteral("Première date : ") +
                               platform::Format(jour, QStringLiteral("dd/mm/yyyy")));
    ui.TexteNBJ->setCaption(QStringLiteral("Temps écoulé depuis aujourd'hui : ") +
                            QString::number(jours(jour, m_dateDeux)) + QStringLiteral(" jours"));
    m_datePremCopie = jour;
    // The long form of today, so the copy names today as its first date.
    m_longPremDate = dateLongue(platform::toQDate(jour));
    m_longDeuxDate = ui.CmdDateJour->caption();
}

void FenPrin::CmdDateJourClick() {
    m_dateAff = platform::toQDate(platform::Date());
    ui.CmdDateJour->setCaption(dateLongue(m_dateAff));
    ProcPhaseLune();
    // Repaints both sky pictures so they draw the phase ProcPhaseLune has just computed.
    ui.Image2->update();
    ui.Image1->update();
}

void FenPrin::CmdCopierClick() {
    // The copied lines are the long date shown, Forme3's caption, a line holding a single blank,
    // the two long dates and the count of days.
    const QString texte =
        ui.CmdDateJour->caption() + QLatin1Char('\n') + ui.Forme3->caption() + QLatin1Char('\n') +
        QLatin1Char(' ') + QLatin1Char('\n') + QStringLiteral("Première date : ") + m_longPremDate +
        QLatin1Char('\n') + QStringLiteral("Deuxième date : ") + m_longDeuxDate +
        QLatin1Char('\n') + QStringLiteral("Temps écoulé entre les deux dates : ") +
        QString::number(jours(m_datePremCopie, m_dateDeux)) + QStringLiteral(" jours");
    // The sound plays only when the clipboard took the text.
    if (platform::SetClipboardText(texte)) {
        JoueSon(19);
    }
}

namespace {

// The right button on the copy button: a clipboard viewer, or a message when there is none.
void ouvrirPressePapiers() {
    // Only a missing viewer shows the message; every other outcome of the start is silent.
    if (platform::startClipboardViewer() == platform::Start::NotFound) {
        platform::MsgBox(
            QStringLiteral(
                "Le presse-papiers n'existe pas dans le répertoire 'windows' ou bien il a été "
                "renommé. Son nom d'origine est 'clipbrd.exe'. Vérifie qu'il est présent dans "
                "le répertoire 'windows'. Au cas ou tu utilises la version complète de Windows "
                "95, tu n'as pas de presse-papiers et il ne te reste plus qu'à râler auprès de "
                "Microsoft pour exiger qu'ils l'incorporent."),
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
            QStringLiteral("Tavelo - Erreur !"), platform::MsgResult::Ok);
    }
}

} // namespace

void FenPrin::connecterCompteur() {
    surClic(ui.CmdPremDate, [this] { CmdPremDateClick(); });
    surClic(ui.CmdDeuxDate, [this] { CmdDeuxDateClick(); });
    surClic(ui.CmdDateAJ, [this] { CmdDateAJClick(); });
    surClic(ui.CmdDateJour, [this] { CmdDateJourClick(); });
    // A copy that fails (the clipboard, the sound) ends without a word.
    surClic(ui.CmdCopier, [this] {
        platform::ignoreErrors(lcApp, "copying to the clipboard", [this] { CmdCopierClick(); });
    });
    surBoutonDroit(ui.CmdCopier, ouvrirPressePapiers);
    setTip(ui.CmdCopier, QStringLiteral("Copier/Appel du presse-papiers"));
}

} // namespace app
