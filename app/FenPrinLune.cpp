// The main window's moon phase and its sky and moon pictures.
#include "FenPrin.h"

#include "Programme.h"

#include "platform/Rnd.h"

#include <algorithm>
#include <cmath>

namespace app {

// Returns the moon's age as a fraction of a 29.53059-day cycle, in [0, 1), for a day given by its
// numbers; when dateGreg is not null it also receives the serial date used.
double phaseLunaire(int jour, int mois, int annee, platform::DATE* dateGreg) {
    // A day before 15 October 1582 is moved 10 days on before it becomes a serial date; later days
    // are taken as given.
    if (annee < 1582 || (annee == 1582 && mois < 10) ||
        (annee == 1582 && mois == 10 && jour < 15)) {
        jour += 10;
    }
    const platform::DATE greg = platform::DateSerial(annee, mois, jour);
    if (dateGreg) {
        *dateGreg = greg;
    }
    // Formed in plain floating point: past late November 3387 the sum leaves the date range.
    const double q =
        (std::floor(greg) + static_cast<double>(platform::kDay0JulianDay) + 1.0 + 4.867) / 29.53059;
    // Keeping only the fraction drops each whole cycle: a q of 123.75 gives 0.75.
    return q - std::floor(q);
}

// Recomputes m_phaseLune and m_dateGreg from m_dateAff, then titles Forme3 from the phase, 0.5 and
// above reading as waxing.
void FenPrin::ProcPhaseLune() {
    // No day shown yet is a type mismatch, as for a day the month lacks.
    if (!m_dateAff.isValid()) {
        throw platform::VbError(platform::kTypeMismatch);
    }
    m_phaseLune = phaseLunaire(m_dateAff.day(), m_dateAff.month(), m_dateAff.year(), &m_dateGreg);
    ui.Forme3->setCaption(m_phaseLune >= 0.5 ? QStringLiteral("Lune croissante")
                                             : QStringLiteral("Lune décroissante"));
}

namespace {
void etoiles(forms::PictureBox* image, platform::OLE_COLOR couleur) {
    // With the unit square as scale, each pair of Rnd values places one of the 50 stars inside the
    // picture.
    image->Scale(0, 0, 1, 1);
    for (int i = 0; i < 50; ++i) {
        const double x = platform::Rnd();
        const double y = platform::Rnd();
        image->PSet(x, y, couleur);
    }
}

} // namespace

void FenPrin::DessineCiel() {
    etoiles(ui.Image2, programme().lune().ole());
}

void FenPrin::DessineLune() {
    forms::PictureBox* image = ui.Image1;
    const int n = static_cast<int>(std::lround(image->height() + 1.0));
    etoiles(image, programme().lune().ole());
    // The stars go down first in the unit scale; this scale then centres a radius-1 disc inside a
    // span three units across.
    image->Scale(-1.5, -1.5, 1.5, 1.5);
    const platform::OLE_COLOR ciel = programme().ciel().ole();
    const platform::OLE_COLOR lumiere = image->foreColor();
    // One row step per unit of height over the three-unit span: a height of 299 gives n 300 and
    // steps of 0.01.
    const double s = 3.0 / n;
    for (double r = 0; r <= 1; r += s) {
        const double w = std::sqrt(1 - r * r);
        // Each row first paints its full chord in the sky colour, above and below the centre, and
        // then its lit part over it.
        image->Line(-w, r, w, r, ciel);
        image->Line(-w, -r, w, -r, ciel);
        double x1, x2;
        // Below 0.5 the light runs from the left edge: phase 0 lights the whole chord, 0.25 half
        // of it, near 0.5 nothing; from 0.5 it runs from the right edge, 0.75 lighting half and
        // near 1 all.
        if (m_phaseLune < 0.5) {
            x1 = -w;
            x2 = w * (1 - 4 * m_phaseLune);
        } else {
            x1 = w;
            x2 = w * (3 - 4 * m_phaseLune);
        }
        image->Line(x1, r, x2, r, lumiere);
        image->Line(x1, -r, x2, -r, lumiere);
    }
}

} // namespace app
