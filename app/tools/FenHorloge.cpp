#include "FenHorloge.h"

#include "Chrome.h"
#include "OutilFenetre.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/forms/Controls.h"

#include <QFontMetricsF>
#include <cmath>

namespace app {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kCentre = 1000;
// Hands by Aiguille: length in twips.
constexpr double kLongueurs[] = {500, 700, 850};

QPointF bout(double degres, double longueur) {
    const double a = degres * kPi / 180;
    return {static_cast<float>(kCentre + std::sin(a) * longueur),
            static_cast<float>(kCentre - std::cos(a) * longueur)};
}

// What the face tells assistive technologies at a time of day: "Il est 15 h 05".
QString heureDite(const QTime& heure) {
    return QStringLiteral("Il est %1 h %2")
        .arg(heure.hour())
        .arg(heure.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

FenHorloge::FenHorloge() = default;

std::array<forms::Line*, 3> FenHorloge::aiguilles() const {
    return {ui.AiguilleHeure, ui.AiguilleMinute, ui.AiguilleSeconde};
}

QPointF FenHorloge::pointe(Aiguille a) const {
    return m_pointes[static_cast<std::size_t>(a)];
}

std::array<QPointF, 3> FenHorloge::pointes(const QTime& heure) {
    const int h = heure.hour();
    const int m = heure.minute();
    const int s = heure.second();
    return {bout((h + m / 60.0) * 30, kLongueurs[Heure]),
            bout((m + s / 60.0) * 6, kLongueurs[Minute]), bout(s * 6.0, kLongueurs[Seconde])};
}

QPointF FenHorloge::positionChiffre(int i, double largeur, double hauteur) {
    const double a = i * 30 * kPi / 180;
    const int w = platform::CInt(largeur) / 2;
    const int h = platform::CInt(hauteur) / 2;
    return {static_cast<float>(kCentre + std::sin(a) * 860 - w),
            static_cast<float>(kCentre - std::cos(a) * 860 - h)};
}

void FenHorloge::chargement() {
    forms::PictureBox* cadran = ui.FondHorloge;
    premierPlanSur(cadran);
    // No close button: Tab reaches the face, which tells the time, and Escape closes the clock
    // as the window system's close does.
    cadran->setFocusPolicy(Qt::TabFocus);
    surTouche(
        window(), [](QKeyEvent* e) { return e->key() == Qt::Key_Escape; },
        [this] { onCloseRequest(); });
    forms::Timer* timer = ui.Timer1;
    connect(timer, &forms::Timer::Timer_, this, &FenHorloge::DeplaceAiguilles);

    const CouleursInterface& couleurs = programme().couleurs();
    for (forms::Line* aiguille : aiguilles()) {
        aiguille->setBorderColor(couleurs.CoulTxt.ole());
    }
    cadran->setForeColor(couleurs.CoulAutrTxt.ole());
    cadran->setBackColor(couleurs.CoulVisu.ole());

    placer(3195, 3225);
    timer->setEnabled(false);
    imprimeCadran();
    DeplaceAiguilles();
    timer->setEnabled(true);
}

void FenHorloge::imprimeCadran() {
    forms::PictureBox* cadran = ui.FondHorloge;
    // The drawing area counts 2000 twips each way, origin at the top-left corner.
    cadran->Scale(0, 0, 2000, 2000);
    const QFontMetricsF mesure(cadran->font());
    const double twipsParPixel = 2000.0 / cadran->width();
    for (int i = 1; i <= 12; ++i) {
        const QString t = QString::number(i);
        const QPointF at = positionChiffre(i, mesure.horizontalAdvance(t) * twipsParPixel,
                                           mesure.height() * twipsParPixel);
        cadran->Print(at.x(), at.y(), t);
    }
}

void FenHorloge::DeplaceAiguilles() {
    // One reading of the clock for the three hands, so that they always agree, and for the time
    // the face tells assistive technologies.
    const QTime heure = platform::CurrentDateTime().time();
    m_pointes = pointes(heure);
    platform::setAccessibleName(ui.FondHorloge, heureDite(heure));
    for (int a = Heure; a <= Seconde; ++a) {
        const QPointF& p = m_pointes[static_cast<std::size_t>(a)];
        aiguilles()[static_cast<std::size_t>(a)]->setPoints(
            static_cast<int>(kCentre), static_cast<int>(kCentre),
            static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    }
}

} // namespace app
