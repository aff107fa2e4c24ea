/*
 * Lists the movable holidays of a year, from Easter Sunday to Whit Monday, above a fixed reminder
 * of the other holidays. A year typed or set on the scroll bar reaches Affichage_des_jours_feries
 * through the bar's Change handler; it finds Easter with fPaques, adds each feast's offset in
 * days, and writes each date through AffJour. Dates cross between DATE serials and QDate by Julian
 * Day.
 */
#include "FenPaques.h"

#include "Chrome.h"
#include "Logging.h"
#include "OutilFenetre.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/VbError.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace app {

namespace {

// The serial day count of DATE is kept for years 1 to 99 too, which the platform's dates leave
// out: Easter of year 33 is in year 33, not 1933.
platform::DATE serieDe(const QDate& d) {
    return static_cast<platform::DATE>(d.toJulianDay() - platform::kDay0JulianDay);
}

QDate dateDe(platform::DATE d) {
    return QDate::fromJulianDay(static_cast<qint64>(d) + platform::kDay0JulianDay);
}

QString dateCourte(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

struct Fete {
    const char* texte;
    int jours; // after Easter Sunday
};
constexpr std::array<Fete, 5> kFetes{{{"Pâques : ", 0},
                                      {"Lundi de Pâques : ", 1},
                                      {"Ascension : ", 39},
                                      {"Pentecôte : ", 49},
                                      {"Lundi de Pentecôte : ", 50}}};

const QString kFeriesFixes = QStringLiteral(
    "Et pour mémoire : \n1er Janvier\n1er Mai\n8 Mai\n14 Juillet\n15 Août\n1er Novembre\n"
    "11 Novembre\n25 Décembre");

} // namespace

FenPaques::FenPaques() = default;

// Gregorian computus in integer arithmetic; for 2024, a 10, b 20, c 24, h 4, L 5, m 0, and h + L +
// 114 = 123 gives month 123 / 31 = 3 and day 123 % 31 + 1 = 31, that is 31 March.
platform::DATE FenPaques::fPaques(qint16 An) {
    const int a = An % 19;
    const int b = An / 100;
    const int c = An % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int L = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * L) / 451;
    const int mois = (h + L - 7 * m + 114) / 31;
    const int jour = (h + L - 7 * m + 114) % 31 + 1;
    return serieDe(QDate(An, mois, jour));
}

QString FenPaques::AffJour(const QString& JourF) {
    QString texte = JourF;
    texte.remove(QLatin1Char(' '));
    const QStringList parts = texte.split(QLatin1Char('/'));
    const QDate d =
        parts.size() == 3 ? QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt()) : QDate();
    // Any text that isn't three numbers forming a real date in years 1 to 9999 throws a type
    // mismatch.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        throw platform::VbError(platform::kTypeMismatch);
    }
    const QString longue = QStringLiteral("%1 %2 %3 %4")
                               .arg(platform::weekdayName(d.dayOfWeek() % 7 + 1))
                               .arg(d.day())
                               .arg(platform::monthName(d.month()))
                               .arg(d.year(), 4, 10, QLatin1Char('0'));
    // The year is always four digits, so dropping four characters leaves the weekday, day and
    // month with a trailing space.
    return longue.left(longue.size() - 4);
}

void FenPaques::Affichage_des_jours_feries() {
    const auto An = static_cast<qint16>(platform::CInt(ui.TxtAnnee->Text()));
    const QDate paques = dateDe(fPaques(An));
    QStringList lignes;
    for (const Fete& fete : kFetes) {
        // Each date goes to text and back through AffJour, which reads the dd/mm/yyyy form
        // dateCourte writes.
        lignes << QString::fromUtf8(fete.texte) + AffJour(dateCourte(paques.addDays(fete.jours)));
    }
    ui.Label1->setCaption(lignes.join(QLatin1Char('\n')));
}

void FenPaques::chargement() {
    forms::TextBox* annee = ui.TxtAnnee;
    forms::ScrollBar* curseur = ui.ChangeAn;
    connect(annee, &forms::TextBox::Change, this, [annee, curseur] {
        // A number too large to read: left as typed.
        platform::ignoreErrors(lcTools, "year of the holidays window",
                               [=] { accorderCurseur(annee, curseur, 1, 9999); });
    });
    // Typing only matches the bar; the list is recomputed here, from the bar's Change, and never
    // straight from the text.
    connect(curseur, &forms::ScrollBar::Change, this, [this, annee, curseur] {
        ecrireValeur(annee, curseur);
        Affichage_des_jours_feries();
    });

    const CouleursInterface& couleurs = programme().couleurs();
    peindreDegrade(ui.FondPaques, couleurs.CoulDeb, couleurs.CoulFin);
    annee->setForeColor(couleurs.CoulAutrTxt.ole());
    annee->setBackColor(couleurs.CoulVisu.ole());
    for (forms::Label* etiquette : {ui.Label1, ui.Label2, ui.Label3}) {
        etiquette->setForeColor(couleurs.CoulAutrTxt.ole());
    }

    placer(4860, 6390);

    annee->setText(QLatin1Char(' ') + QString::number(platform::Year(platform::Date())));
    ui.Label3->setCaption(kFeriesFixes);
    // Computed once here so the list shows on opening.
    Affichage_des_jours_feries();
}

} // namespace app
