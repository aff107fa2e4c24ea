#include "FenCalendrier.h"

#include "Chrome.h"
#include "Logging.h"
#include "OutilFenetre.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/VbError.h"

#include <QFontMetricsF>
#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr platform::OLE_COLOR kNoir = 0x000000;
constexpr platform::OLE_COLOR kRouge = 0x0000FF;

// The abbreviated name of Monday-first column j, in capitals.
QString nomColonne(int j) {
    // 1 January 2001 was a Monday.
    return platform::Format(platform::DateSerial(2001, 1, j), QStringLiteral("ddd"))
        .toUpper()
        .trimmed();
}

// Width and height of a text in the picture's units.
QSizeF tailleTexte(const forms::PictureBox* p, const QString& t) {
    const QFontMetricsF fm(p->font());
    return {fm.horizontalAdvance(t) * p->scaleWidth() / std::max(p->width(), 1),
            fm.height() * p->scaleHeight() / std::max(p->height(), 1)};
}

// The days' grid as a screen reader reads it: six rows of seven days under the header row.
forms::DrawnTable grilleJours(const QString& nom) {
    return {nom, 6, 7, QRectF(0, 1, 7, 6), {}};
}

} // namespace

QList<CaseJour> joursCalendrier(int annee, int mois, platform::DATE aujourdhui) {
    using platform::DateSerial;
    // Day 31 carried past a shorter month's end lands on day 1, 2 or 3 of the next one.
    const int n = 31 - platform::Day(DateSerial(annee, mois, 31)) % 31;
    // The weekday (Sunday = 1) of the day before each day, which is its Monday-first column. It
    // is counted back from the day itself: the day before 1 January 100 can't be built.
    const platform::DATE premier = DateSerial(annee, mois, 1);
    const auto colonne = [premier](int d) {
        const int w = platform::Weekday(premier + d - 1);
        return w == 1 ? 7 : w - 1;
    };
    const int s = colonne(1);
    const double jourMeme = std::floor(aujourdhui);
    QList<CaseJour> jours;
    for (int d = 1; d <= n; ++d) {
        CaseJour c;
        c.jour = d;
        c.colonne = colonne(d);
        c.rangee = (s + d - 2) / 7;
        c.aujourdhui = premier + d - 1 == jourMeme;
        jours.append(c);
    }
    return jours;
}

forms::DrawnCell celluleJour(platform::DATE date, const CaseJour& jour, int colonne,
                             const QRectF& zone) {
    return {jour.rangee,
            colonne,
            zone,
            platform::Format(date, QStringLiteral("long date")),
            jour.aujourdhui ? QStringLiteral("aujourd'hui") : QString(),
            jour.aujourdhui};
}

FenCalendrier::FenCalendrier() = default;

void FenCalendrier::chargement() {
    const CouleursInterface& couleurs = programme().couleurs();
    const platform::OLE_COLOR texte = couleurs.CoulAutrTxt.ole(), visu = couleurs.CoulVisu.ole();
    ui.AffHeure->setForeColor(texte);
    ui.AffHeure->setBackColor(visu);
    ui.AffMois->setForeColor(texte);
    ui.AffMois->setBackColor(visu);
    ui.AffAn->setForeColor(texte);
    ui.AffAn->setBackColor(visu);
    ui.AffCalendrier->setBackColor(couleurs.CoulFondFen.ole());

    placer(6600, 4485);

    ui.AffCalendrier->setCursor(Qt::CrossCursor);
    premierPlanSur(ui.AffCalendrier);
    connect(ui.Timer1, &forms::Timer::Timer_, this, &FenCalendrier::montreHeure);
    connect(ui.AffAn, &forms::TextBox::Change, this, &FenCalendrier::anneeChangee);
    connect(ui.ChangeAn, &forms::ScrollBar::Change, this, &FenCalendrier::spinnerChange);
    connect(ui.AffMois, &forms::ComboList::Click, this, [this] {
        // A year field holding no number or a negative year: the empty grid stays.
        platform::ignoreErrors(lcTools, "month of the month calendar", [this] { AfficheMois(); });
    });

    for (const QString& mois : platform::monthListItems()) {
        ui.AffMois->AddItem(mois);
    }
    const platform::DATE aujourdhui = platform::Date();
    ui.AffMois->setListIndex(platform::Month(aujourdhui) - 1);
    ui.AffAn->setText(QString::number(platform::Year(aujourdhui)));
    ui.ChangeAn->setValue(platform::Year(aujourdhui));
    AfficheMois();
    m_jourHorloge = aujourdhui;
    // The clock shows the time from the start rather than its stored "00:00:00".
    montreHeure();
}

void FenCalendrier::montreHeure() {
    // One reading of the clock for the time and the date, so that the mark moves with the time.
    const platform::DATE maintenant = platform::Now();
    ui.AffHeure->setCaption(platform::Format(maintenant, QStringLiteral("long time")));
    const platform::DATE jour = std::floor(maintenant);
    if (jour != m_jourHorloge) {
        nouveauJour(std::exchange(m_jourHorloge, jour), jour);
    }
}

void FenCalendrier::nouveauJour(platform::DATE avant, platform::DATE jour) {
    if (!m_moisAffiche) {
        return;
    }
    const platform::DATE premier = *m_moisAffiche;
    if (platform::sameMonth(premier, avant) && !platform::sameMonth(premier, jour)) {
        // The list draws the new month; a new year goes through the spinner, which writes it
        // into the field, which draws it.
        ui.AffMois->setListIndex(platform::Month(jour) - 1);
        if (platform::Year(jour) != platform::Year(premier)) {
            ui.ChangeAn->setValue(platform::Year(jour));
        }
    } else if (platform::sameMonth(premier, avant) || platform::sameMonth(premier, jour)) {
        DessineCalendrier();
        dessineJours(platform::Year(premier), platform::Month(premier), jour);
    }
}

void FenCalendrier::DessineCalendrier() {
    forms::PictureBox* p = ui.AffCalendrier;
    p->Cls();
    // The grid takes the colours as they are now, whenever it is drawn.
    const CouleursInterface& couleurs = programme().couleurs();
    const platform::OLE_COLOR visu = couleurs.CoulVisu.ole();
    p->setForeColor(visu);
    p->Scale(0, 0, 7, 7);
    p->setDrawWidth(1);
    for (int i = 1; i <= 6; ++i) {
        p->Line(i, 0, i, 7, visu);
        p->Line(0, i, 7, i, visu);
    }
    // The frame: 6.98 on the right, 7 at the bottom.
    p->setDrawWidth(3);
    p->Line(0, 0, 6.98, 0, visu);
    p->Line(6.98, 0, 6.98, 7, visu);
    p->Line(6.98, 7, 0, 7, visu);
    p->Line(0, 7, 0, 0, visu);
    p->setDrawWidth(1);

    const platform::OLE_COLOR entete = couleurs.CoulTxt.ole(), autre = couleurs.CoulAutrTxt.ole();
    for (int j = 1; j <= 7; ++j) {
        p->FillBox(j - 0.95, 0.05, j - 0.05, 0.95, entete);
        p->setForeColor(autre);
        const QString t = nomColonne(j);
        const QSizeF wh = tailleTexte(p, t);
        p->Print((j - 1) + wh.width() / 2 - 0.1, wh.height() / 2 - 0.3, t);
    }
    for (int i = 1; i <= 7; ++i) {
        for (int k = 1; k <= 6; ++k) {
            p->FillBox(i - 0.95, k + 0.05, i - 0.05, k + 0.95, autre);
        }
    }
}

void FenCalendrier::AfficheMois() {
    DessineCalendrier();
    m_moisAffiche.reset();
    const int mois = ui.AffMois->ListIndex() + 1;
    // Until the days are drawn, a screen reader finds the grid without days.
    forms::DrawnTable vide =
        grilleJours(platform::Format(platform::DateSerial(2000, mois, 1), QStringLiteral("mmmm")));
    try {
        const int annee = platform::CInt(ui.AffAn->Text());
        vide.name += QLatin1Char(' ') + QString::number(annee);
        dessineJours(annee, mois, platform::Date());
    } catch (const platform::VbError&) {
        ui.AffCalendrier->setAccessibleTable(vide);
        throw;
    }
}

void FenCalendrier::dessineJours(int annee, int mois, platform::DATE aujourdhui) {
    forms::PictureBox* p = ui.AffCalendrier;
    const QList<CaseJour> jours = joursCalendrier(annee, mois, aujourdhui);
    const platform::DATE premier = platform::DateSerial(annee, mois, 1);
    // What a screen reader reads of the grid: the month and year, and the days drawn.
    forms::DrawnTable lue = grilleJours(platform::Format(premier, QStringLiteral("mmmm yyyy")));
    for (const CaseJour& c : jours) {
        const QString t = QString::number(c.jour);
        const QSizeF wh = tailleTexte(p, t);
        p->setForeColor(c.aujourdhui ? kRouge : kNoir);
        p->Print((c.colonne - 0.5) - wh.width() / 2, c.rangee + 1.5 - wh.height() / 2, t);
        lue.cells.append(celluleJour(premier + c.jour - 1, c, c.colonne - 1,
                                     QRectF(c.colonne - 1, c.rangee + 1, 1, 1)));
    }
    p->setAccessibleTable(std::move(lue));
    m_moisAffiche = premier;
}

void FenCalendrier::anneeChangee() {
    // A text that is no number, or a year no date can be built for: this run stops there.
    platform::ignoreErrors(lcTools, "year of the month calendar", [this] {
        if (accorderCurseur(ui.AffAn, ui.ChangeAn, -1900, 9999)) {
            AfficheMois();
        }
    });
}

void FenCalendrier::spinnerChange() {
    ecrireValeur(ui.AffAn, ui.ChangeAn);
}

} // namespace app
