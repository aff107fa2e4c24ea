// The main window's month grid: lists, month set-up, day click.
#include "FenPrin.h"

#include "Logging.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

namespace app {

namespace {

// Whether the grid's numbers make a day of the calendar.
bool jourExiste(int jour, int mois, int annee) {
    // False for any year outside the platform's first and last dates, even where QDate would
    // accept the day.
    return annee >= platform::Year(platform::kFirstDate) &&
           annee <= platform::Year(platform::kLastDate) && QDate(annee, mois, jour).isValid();
}

} // namespace

QString dateLongue(const QDate& date, bool julien) {
    const int jour = platform::Weekday(platform::fromQDate(date));
    // When julien, the weekday moves three places on within 1..7: 1 gives 4, 5 gives 1. The year
    // is padded to four digits, 800 showing as 0800.
    return platform::weekdayTitle(julien ? (jour + 2) % 7 + 1 : jour) + QLatin1Char(' ') +
           QString::number(date.day()) + QLatin1Char(' ') + platform::monthName(date.month()) +
           QLatin1Char(' ') + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

void FenPrin::connecterGrille() {
    // Each day button passes its zero-based index: the button for day 1 is index 0.
    for (button::VykBttn* b : ui.Jour) {
        connect(b, &button::VykBttn::Click, this, [this](int index) { JourClick(index); });
    }
    connect(ui.LDAnnee, &forms::ComboList::Click, this, [this] { listeAnneesClick(); });
    connect(ui.LDMois, &forms::ComboList::Click, this, [this] { listeMoisClick(); });
}

void FenPrin::ProcListeMois() {
    ui.LDMois->AddItems(platform::monthListItems());
}

void FenPrin::ProcListeAnnees() {
    const int debut = m_anDebListe;
    const int fin = m_anFinListe;
    QStringList annees;
    for (int annee = debut; annee <= fin; ++annee) {
        // Each year gets a leading space; ProcAnneeChoisie trims it before converting.
        annees.append(QLatin1Char(' ') + QString::number(annee));
    }
    ui.LDAnnee->AddItems(annees);
}

void FenPrin::ProcAujourdhui() {
    const platform::DATE aujourdhui = platform::Date();
    const int position = platform::Year(aujourdhui) - m_anDebListe;
    // Today's year must be in the list: -1, which would only clear the selection, fails too.
    if (position < 0 || position >= ui.LDAnnee->ListCount()) {
        throw platform::VbError(platform::kInvalidPropertyValue);
    }
    ui.LDAnnee->setListIndex(position);
    // The month list holds January at index 0.
    ui.LDMois->setListIndex(platform::Month(aujourdhui) - 1);
    m_jourSel = static_cast<qint16>(platform::Day(aujourdhui));
}

qint16 FenPrin::ProcMoisChoisi() const {
    return static_cast<qint16>(ui.LDMois->ListIndex() + 1);
}

qint16 FenPrin::ProcAnneeChoisie() const {
    const int i = ui.LDAnnee->ListIndex();
    // No year selected gives 0.
    if (i < 0) {
        return 0;
    }
    return static_cast<qint16>(platform::CInt(ui.LDAnnee->List(i).trimmed()));
}

void FenPrin::ProcActualiseMois() {
    ProcPrepareMois(ProcMoisChoisi(), ProcAnneeChoisie());
}

void FenPrin::listeAnneesClick() {
    // The year list's first Click only sets m_premierClic; each later one refreshes as a month
    // Click does.
    if (!m_premierClic) {
        m_premierClic = true;
        return;
    }
    listeMoisClick();
}

void FenPrin::listeMoisClick() {
    // The month is rebuilt before the held day is applied again, so JourClick checks that day
    // against the new month.
    ProcActualiseMois();
    JourClick(m_jourSel - 1);
}

void FenPrin::ProcFinMois(qint16 n) {
    // Buttons 28 to 30 are days 29 to 31: all are disabled, then those up to day n enabled again;
    // n 30 enables 28 and 29, n 28 none.
    for (int i = 28; i <= 30; ++i) {
        ui.Jour[i]->setEnabled(false);
    }
    for (int i = 28; i <= n - 1; ++i) {
        ui.Jour[i]->setEnabled(true);
    }
}

void FenPrin::ProcRetablitJours() {
    // Indices 4 to 13 are days 5 to 14; ProcPrepareMois turns them off only for October 1582.
    for (int i = 4; i <= 13; ++i) {
        ui.Jour[i]->setEnabled(true);
    }
}

void FenPrin::ProcJoursSupprimes() {
    for (int i = 4; i <= 13; ++i) {
        ui.Jour[i]->setEnabled(false);
    }
}

void FenPrin::ProcPrepareMois(qint16 mois, qint16 annee) {
    // At most one of the three flags ends true: before 1582, October 1582, or January to September
    // 1582; any other month of 1582 and every later year leave all three false.
    if (annee < 1582) {
        ProcRetablitJours();
        m_avantAn1582 = true;
        m_moisReforme = false;
        m_avant1582Oct = false;
    } else if (annee > 1582) {
        ProcRetablitJours();
        m_avantAn1582 = m_moisReforme = m_avant1582Oct = false;
    } else if (mois == 10) {
        ProcJoursSupprimes();
        m_moisReforme = true;
        m_avantAn1582 = m_avant1582Oct = false;
    } else if (mois >= 1 && mois <= 9) {
        ProcRetablitJours();
        m_avant1582Oct = true;
        m_avantAn1582 = m_moisReforme = false;
    } else {
        ProcRetablitJours();
        m_avantAn1582 = m_moisReforme = m_avant1582Oct = false;
    }
    // The first day number the month lacks gives its length: February 2023 fails at 29, so
    // ProcFinMois gets 28; a 31-day month fails at 32.
    for (int d = 28; d <= 32; ++d) {
        if (!jourExiste(d, mois, annee)) {
            ProcFinMois(static_cast<qint16>(d - 1));
            break;
        }
    }
}

void FenPrin::JourClick(int index) {
    try {
        m_jourSel = static_cast<qint16>(index + 1);
        const int mois = ui.LDMois->ListIndex() + 1;
        // The year comes from the list position, not from the item's text.
        const int annee = ui.LDAnnee->ListIndex() + m_anDebListe;
        if (!jourExiste(m_jourSel, mois, annee)) {
            // Caught below: a held day 31 in a 30-day month leaves m_jourSel at 30, while the
            // caption and the phase keep the previous day.
            throw platform::VbError(platform::kTypeMismatch);
        }
        const QDate date(annee, mois, m_jourSel);
        // In October 1582 days below 15 count as Julian; otherwise only days before 1582 or before
        // its October do.
        const bool julien = m_moisReforme ? m_jourSel < 15 : m_avantAn1582 || m_avant1582Oct;
        ui.CmdDateJour->setCaption(dateLongue(date, julien));
        // m_dateAff is set before ProcPhaseLune, which reads it.
        m_dateAff = date;
        ProcPhaseLune();
        // These updates bring the Paint events that redraw the sky and the moon for the new phase.
        ui.Image2->update();
        ui.Image1->update();
    } catch (const platform::VbError& e) {
        // A day the month lacks lowers the selection; any other failure is ignored.
        if (e.number() == platform::kTypeMismatch) {
            --m_jourSel;
        } else {
            platform::logIgnored(lcApp, "day click", e.what());
        }
    } catch (const std::exception& e) {
        platform::logIgnored(lcApp, "day click", e.what());
    }
}

} // namespace app
