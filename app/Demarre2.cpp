#include "Demarre2.h"

#include "GeneralModule.h"
#include "Logging.h"
#include "platform/Errors.h"
#include "platform/Instance.h"
#include "platform/MessageBox.h"
#include "platform/forms/Controls.h"

#include <algorithm>
#include <cmath>

namespace app {

Demarre2::Demarre2() = default;

QImage Demarre2::bandes(const QSize& taille) {
    QImage image(taille, QImage::Format_RGB32);
    // The height counts 512 units; band i covers units 2i to 2i + 2, at least one row, and a
    // band overlaps the one before it.
    const double unite = taille.height() / 512.0;
    for (int i = 0; i < 256; ++i) {
        const int haut = static_cast<int>(std::lround(2 * i * unite));
        const int bas = std::max(static_cast<int>(std::lround((2 * i + 2) * unite)), haut + 1);
        for (int y = haut; y < std::min(bas, image.height()); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(ligne, ligne + image.width(), qRgb(0, 0, i));
        }
    }
    return image;
}

void Demarre2::onLoad() {
    if (platform::AnotherInstanceRunning()) {
        const auto reponse = platform::MsgBox(
            QStringLiteral("Tavelo + est déjà en cours d'exécution.\nSouhaitez-vous exécuter une "
                           "nouvelle instance ?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QStringLiteral("Tavelo +"),
            platform::MsgResult::No);
        if (reponse == platform::MsgResult::No) {
            TerminerProgramme(0);
            return;
        }
    }
    QWidget* w = window();
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(bandes(w->size())));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    forms::Timer* timer = ui.Timer1;
    connect(timer, &forms::Timer::Timer_, this, [this, timer] {
        try {
            if (m_charger) {
                m_charger();
            }
        } catch (const std::exception& e) {
            // The window could not be built (a control class missing, a damaged layout); no
            // further tick tries again while the message is up.
            timer->setEnabled(false);
            ErreurFatale(QString::fromUtf8(e.what()), e.what());
        }
    });
    platform::ignoreErrors(lcApp, "showing the start-up window", [w] { w->show(); });
}

} // namespace app
