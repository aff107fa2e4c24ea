/*
 * Draws one month as a 7 by 6 grid of day numbers, today in red, and pages it month by month.
 * joursMiniCalend places each day and moisVoisin steps the month; m_curDate holds the shown month,
 * which GetDate, SetCurDate and paging set and picMonthPaint reads on every paint to print the
 * numbers, refresh the title and publish the grid as an accessible table. A day watch moves
 * today's mark at midnight.
 */
#include "FenMiniCalend.h"

#include "Logging.h"
#include "OutilFenetre.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/com/ControlHost.h"

#include <QFontMetricsF>
#include <algorithm>

namespace app {

namespace {

constexpr platform::OLE_COLOR kNoir = 0x000000;
// OLE_COLOR keeps red in the low byte, so this is pure red.
constexpr platform::OLE_COLOR kRouge = 0x0000FF;

QString titreMois(platform::DATE date) {
    return platform::Format(date, QStringLiteral("mmmm yyyy"));
}

} // namespace

QList<CaseJour> joursMiniCalend(platform::DATE date, platform::DATE aujourdhui) {
    const int annee = platform::Year(date), mois = platform::Month(date);
    const bool moisCourant =
        annee == platform::Year(aujourdhui) && mois == platform::Month(aujourdhui);
    const platform::DATE premier = platform::DateSerial(annee, mois, 1);
    // Counted on the calendar itself, so that December 9999 has its 31 days too.
    const int n = platform::toQDate(premier).daysInMonth();
    // With Weekday counting Sunday as 1, p is one less than the first day's column, so q = p + d
    // is the cell index; a month starting on Saturday gives p 5, day 1 at column 6 row 0, and day
    // 31 at column 1 row 5.
    const int p = platform::Weekday(premier) - 2;
    QList<CaseJour> jours;
    for (int d = 1; d <= n; ++d) {
        const int q = p + d;
        jours.append({d, q % 7, q / 7, moisCourant && d == platform::Day(aujourdhui)});
    }
    return jours;
}

platform::DATE moisVoisin(platform::DATE date, int sens) {
    const int annee = platform::Year(date), mois = platform::Month(date) + sens;
    // Day 0 of the month after is the last day of the target month; from 31 January this gives 28
    // or 29, so the result is the last of February.
    const int dernier = platform::Day(platform::DateSerial(annee, mois + 1, 0));
    return platform::DateSerial(annee, mois, std::min(platform::Day(date), dernier));
}

FenMiniCalend::FenMiniCalend() = default;

qint16 FenMiniCalend::GetDate(platform::DATE date) {
    m_curDate = date;
    Show();
    return 0;
}

void FenMiniCalend::chargement() {
    const CouleursInterface& couleurs = programme().couleurs();
    peindreDegrade(ui.FondMiniCalend, couleurs.CoulDeb, couleurs.CoulFin);
    for (forms::Label* etiquette : {ui.Label1, ui.lblPrev, ui.lblMonth, ui.lblNext}) {
        etiquette->setForeColor(couleurs.CoulAutrTxt.ole());
    }
    ui.picMonth->setBackColor(couleurs.CoulVisu.ole());

    placer(3540, 3255);

    forms::PictureBox* grille = ui.picMonth;
    grille->setCursor(Qt::CrossCursor);
    premierPlanSur(grille);
    connect(grille, &forms::PictureBox::Paint, this, &FenMiniCalend::picMonthPaint);
    connect(ui.lblPrev, &forms::Label::MouseDown, this,
            [this](int bouton, int, float, float) { pager(bouton, -1); });
    connect(ui.lblNext, &forms::Label::MouseDown, this,
            [this](int bouton, int, float, float) { pager(bouton, 1); });
    // Tab, Space, Enter and screen readers page too.
    ui.lblPrev->setPressable(true);
    ui.lblNext->setPressable(true);

    // One screen pixel less than the inner area, shared out among the columns and rows.
    m_cellWidth = static_cast<qint16>((forms::widthOf(grille) - forms::kTwipsPerPixel) / 7);
    m_cellHeight = static_cast<qint16>((forms::heightOf(grille) - forms::kTwipsPerPixel) / 6);

    // At midnight today's mark moves, and the grid on today's month follows today into the next.
    connect(new platform::DayWatch(grille), &platform::DayWatch::dayChanged, this,
            [this](platform::DATE avant, platform::DATE jour) {
                // Only a grid showing the month of the day that ended follows, and only when
                // midnight crosses into a new month; otherwise the repaint just moves the red
                // mark.
                if (platform::sameMonth(m_curDate, avant) && !platform::sameMonth(avant, jour)) {
                    SetCurDate(jour);
                } else {
                    ui.picMonth->update();
                }
            });

    // Last, after the cell size and signals are set, so the first paint finds them.
    GetDate(platform::Date());
}

void FenMiniCalend::SetCurDate(platform::DATE date) {
    const bool memeMois = platform::sameMonth(date, m_curDate);
    m_curDate = date;
    // Within one month the drawing doesn't change, so no repaint is asked.
    if (!memeMois) {
        ui.lblMonth->setCaption(titreMois(m_curDate));
        ui.picMonth->update();
    }
}

void FenMiniCalend::picMonthPaint() {
    ui.lblMonth->setCaption(titreMois(m_curDate));
    forms::PictureBox* p = ui.picMonth;
    // The scale makes the drawing coordinates twips, the unit of the cell sizes, so cell corners
    // can be used as they are.
    p->Scale(0, 0, forms::widthOf(p), forms::heightOf(p));
    const QFontMetricsF fm(p->font());
    // What a screen reader reads of the grid: the month and year, and the days drawn.
    forms::DrawnTable lue{
        titreMois(m_curDate), 6, 7, QRectF(0, 0, 7 * m_cellWidth, 6 * m_cellHeight), {}};
    const platform::DATE premier =
        platform::DateSerial(platform::Year(m_curDate), platform::Month(m_curDate), 1);
    for (const CaseJour& c : joursMiniCalend(m_curDate, platform::Date())) {
        const QString t = QString::number(c.jour);
        const double w = forms::twips(1) * fm.horizontalAdvance(t);
        const double h = forms::twips(1) * fm.height();
        p->setForeColor(c.aujourdhui ? kRouge : kNoir);
        // Each number is centred in its cell: half the cell's spare width and height is added to
        // the cell's corner.
        p->Print(c.colonne * m_cellWidth + (m_cellWidth - w) / 2,
                 c.rangee * m_cellHeight + (m_cellHeight - h) / 2, t);
        lue.cells.append(celluleJour(
            premier + c.jour - 1, c, c.colonne,
            QRectF(c.colonne * m_cellWidth, c.rangee * m_cellHeight, m_cellWidth, m_cellHeight)));
    }
    p->setAccessibleTable(std::move(lue));
}

void FenMiniCalend::pager(int bouton, int sens) {
    if (bouton != 1) {
        return;
    }
    // Before January of year 100 or after December 9999: the month stays.
    platform::ignoreErrors(lcTools, "paging the mini calendar",
                           [this, sens] { SetCurDate(moisVoisin(m_curDate, sens)); });
}

} // namespace app
