/*
 * Shared helpers for tool windows: centring a window on the main window, the keep-on-top press and
 * its tooltip, chrome colours, a key hook, and keeping a number field in step with its spinner.
 * faceAuPremierPlan ties three of them together: it connects the face's MouseDown to premierPlan
 * and installs BulleFace, which asks bullePremierPlan for the tooltip text. BulleFace and Touches
 * are event filters parented to the widget they watch, so Qt deletes them with that widget.
 */
#include "OutilFenetre.h"

#include "Chrome.h"
#include "GeneralModule.h"
#include "Logging.h"
#include "Programme.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/VbError.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Placement.h"

#include <QEvent>
#include <QKeyEvent>
#include <cmath>

namespace app {

namespace {

// Sets the face's keep-on-top tooltip each time the pointer enters or moves over it.
class BulleFace : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast relies on the filter being installed only on a widget, as faceAuPremierPlan does.
    // The text is fetched at each event, so switching the tooltip option takes effect at the next
    // move. Returning false lets the event reach the face.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
            static_cast<QWidget*>(objet)->setToolTip(bullePremierPlan());
        }
        return false;
    }
};

class Touches : public QObject {
public:
    Touches(QObject* parent, std::function<bool(QKeyEvent*)> touche, std::function<void()> action)
        : QObject(parent), m_touche(std::move(touche)), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* touche = static_cast<QKeyEvent*>(e);
        // Skipping auto-repeats means holding a key down runs the action once.
        if (touche->isAutoRepeat() || !m_touche(touche)) {
            return false;
        }
        m_action();
        // Returning true consumes the matched key, so no parent sees it.
        return true;
    }

private:
    std::function<bool(QKeyEvent*)> m_touche;
    std::function<void()> m_action;
};

} // namespace

void surTouche(QWidget* w, std::function<bool(QKeyEvent*)> touche, std::function<void()> action) {
    w->installEventFilter(new Touches(w, std::move(touche), std::move(action)));
}

void SurFenPrin::centrerSurFenPrin(forms::Form& fenetre) const {
    if (!m_prin) {
        return;
    }
    const forms::Form& prin = *m_prin;
    // Example: main window height 6000, top 1000, own height 1650 gives 3000 + 1000 - 825 = 3175.
    // For width, 9000 + left 500 - own 6795 / 2 gives 1602.5, which lround turns into 1603.
    const double haut = prin.Height() / 2.0 + prin.Top() - fenetre.Height() / 2.0;
    const double gauche = prin.Width() / 2.0 + prin.Left() - fenetre.Width() / 2.0;
    fenetre.setTop(static_cast<int>(std::lround(haut)));
    fenetre.setLeft(static_cast<int>(std::lround(gauche)));
    forms::keepOnScreen(fenetre.window(), prin.window());
}

void premierPlan(forms::Form& fenetre, int bouton) {
    // Button 2 is the right button; only it releases the window.
    if (bouton != 2) {
        // No sound where no sound server runs; the window still goes on top.
        platform::ignoreUnexpected(lcTools, "sound of the keep-on-top press", [] { JoueSon(19); });
        fenetre.setTopMost(true);
    } else {
        fenetre.setTopMost(false);
    }
}

QString bullePremierPlan() {
    return programme().bulAide()
               ? QStringLiteral("Cliquer pour conserver le calendrier au premier plan")
               : QString();
}

void couleursCadre(forms::Form& fenetre, const Cadre& cadre) {
    couleursBoutons(fenetre,
                    {cadre.titre, cadre.fermer, cadre.forme(2), cadre.forme(4), cadre.forme(7)},
                    {cadre.forme(1), cadre.forme(3), cadre.forme(5), cadre.forme(6)},
                    {cadre.titre, cadre.fermer});
}

void faceAuPremierPlan(forms::Form& fenetre, const Cadre& cadre, forms::PictureBox* face) {
    clearBarTips(cadre);
    // The lambda holds fenetre by reference, and the connection's context is fenetre, so the
    // connection ends when the window is destroyed.
    QObject::connect(face, &forms::PictureBox::MouseDown, &fenetre,
                     [&fenetre](int bouton, int, float, float) { premierPlan(fenetre, bouton); });
    face->setMouseTracking(true);
    face->setAttribute(Qt::WA_AlwaysShowToolTips);
    face->installEventFilter(new BulleFace(face));
}

bool accorderCurseur(forms::TextBox* champ, forms::ScrollBar* curseur, int bas, int haut) {
    double valeur = 0;
    try {
        valeur = platform::CDbl(champ->Text());
    } catch (const platform::VbError& e) {
        platform::logIgnored(lcTools, qPrintable(champ->objectName() + QStringLiteral(" text")),
                             e.what());
        return false;
    }
    if (valeur < bas) {
        champ->setText(QString::number(bas));
    }
    if (platform::CDbl(champ->Text()) > haut) {
        champ->setText(QString::number(haut));
    }
    curseur->setValue(platform::CInt(platform::CDbl(champ->Text())));
    return true;
}

void ecrireValeur(forms::TextBox* champ, const forms::ScrollBar* curseur) {
    // The field shows a leading blank; for example, spinner value 7 gives " 7".
    champ->setText(QLatin1Char(' ') + QString::number(curseur->Value()));
}

} // namespace app
