// The main window's month grid: lists, month set-up, day click.
#include "FenPrin.h"

#include "Logging.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

namespace app {

namespace {

// The date text the program hands to the conversions: ' 18/ 11/ 2001'.
QString texteDate(int jour, int mois, int annee) {
    const auto n = [](int v) {
        return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
    };
    return n(jour) + QLatin1Char('/') + n(mois) + QLatin1Char('/') + n(annee);
}

} // namespace

QString majusculeJour(const QString& mot) {
    const int jour = platform::weekdayNumber(mot);
    return jour ? platform::weekdayTitle(jour) : mot;
}
QString decalageJulien(const QString& mot) {
    // Three weekdays on: the Julian calendar's weekday of the same Gregorian date.
    const int jour = platform::weekdayNumber(mot);
    return jour ? platform::weekdayTitle((jour + 2) % 7 + 1) : mot;
}

DateLongue decoupeDateLongue(const QString& longue) {
    DateLongue d;
    const qsizetype p1 = longue.indexOf(QLatin1Char(' '));
    const qsizetype p2 = p1 < 0 ? -1 : longue.indexOf(QLatin1Char(' '), p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : longue.indexOf(QLatin1Char(' '), p2 + 1);
    if (p3 < 0) {
        throw platform::VbError(platform::kInvalidCall);
    }
    d.jour = longue.left(p1);
    d.numero = longue.mid(p1 + 1, p2 - p1 - 1);
    d.mois = longue.mid(p2 + 1, p3 - p2 - 1);
    d.annee = longue.mid(p3 + 1);
    return d;
}

QString DateLongue::texte() const {
    return jour + QLatin1Char(' ') + numero + QLatin1Char(' ') + mois + QLatin1Char(' ') + annee;
}

void FenPrin::connecterGrille() {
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
    ui.LDMois->setListIndex(platform::Month(aujourdhui) - 1);
    m_jourSel = static_cast<qint16>(platform::Day(aujourdhui));
}

qint16 FenPrin::ProcMoisChoisi() const {
    return static_cast<qint16>(ui.LDMois->ListIndex() + 1);
}

qint16 FenPrin::ProcAnneeChoisie() const {
    const int i = ui.LDAnnee->ListIndex();
    if (i < 0) {
        return 0;
    }
    return static_cast<qint16>(platform::CInt(ui.LDAnnee->List(i).trimmed()));
}

void FenPrin::ProcActualiseMois() {
    ProcPrepareMois(ProcMoisChoisi(), ProcAnneeChoisie());
}

void FenPrin::listeAnneesClick() {
    if (!m_premierClic) {
        m_premierClic = true;
        return;
    }
    listeMoisClick();
}

void FenPrin::listeMoisClick() {
    ProcActualiseMois();
    JourClick(m_jourSel - 1);
}

void FenPrin::ProcFinMois(qint16 n) {
    for (int i = 28; i <= 30; ++i) {
        ui.Jour[i]->setEnabled(false);
    }
    for (int i = 28; i <= n - 1; ++i) {
        ui.Jour[i]->setEnabled(true);
    }
}

void FenPrin::ProcRetablitJours() {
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
    for (int d = 28; d <= 32; ++d) {
        if (!platform::IsDate(texteDate(d, mois, annee))) {
            ProcFinMois(static_cast<qint16>(d - 1));
            break;
        }
    }
}

void FenPrin::JourClick(int index) {
    try {
        m_jourSel = static_cast<qint16>(index + 1);
        const int mois = ui.LDMois->ListIndex() + 1;
        const int annee = ui.LDAnnee->ListIndex() + m_anDebListe;
        const QString s = texteDate(m_jourSel, mois, annee);
        DateLongue d = decoupeDateLongue(platform::LongDateOf(s));
        if (m_moisReforme) {
            d.jour = platform::CDbl(d.numero) < 15 ? decalageJulien(d.jour) : majusculeJour(d.jour);
        } else if (m_avantAn1582 || m_avant1582Oct) {
            d.jour = decalageJulien(d.jour);
        } else {
            d.jour = majusculeJour(d.jour);
        }
        ui.CmdDateJour->setCaption(d.texte());
        m_dateAff = platform::Format(platform::CDate(s), QStringLiteral("dd/mm/yyyy"));
        ProcPhaseLune();
        ui.Image2->repaint();
        ui.Image1->repaint();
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
