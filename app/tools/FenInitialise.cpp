/*
 * Sets two values with two scroll bars, each shown as a number in the label beside it, and sends
 * both through donneChoisie when the button is pressed, then hides the window. chargement wires
 * the signals, paints the window and button from the program's colours, and fills the labels once.
 */
#include "FenInitialise.h"

#include "Chrome.h"
#include "OutilFenetre.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

namespace app {

FenInitialise::FenInitialise() = default;

void FenInitialise::chargement() {
    // Each bar shows its value in the label beside it, while its thumb is dragged too.
    const auto relier = [this](forms::ScrollBar* barre, forms::Label* etiquette) {
        connect(barre, &forms::ScrollBar::Change, this,
                [barre, etiquette] { etiquette->setCaption(QString::number(barre->Value())); });
    };
    relier(ui.VScroll1, ui.Label3);
    relier(ui.VScroll2, ui.Label4);
    connect(ui.Command1, &button::VykBttn::Click, this, [this](int) { Applique(); });
    ui.Label3->setAlignment(Qt::AlignCenter);
    ui.Label4->setAlignment(Qt::AlignCenter);

    const CouleursInterface& c = programme().couleurs();
    peindreDegrade(ui.FondInitialise, c.CoulDeb, c.CoulFin);
    peindreDegrade(ui.Command1, c.CoulFin, c.CoulDeb);
    ui.Command1->setHighlightColor(c.CoulLumiere.ole());
    ui.Command1->setForeColor(c.CoulAutrTxt.ole());
    for (forms::Label* etiquette : {ui.Label1, ui.Label2, ui.Label3, ui.Label4}) {
        etiquette->setForeColor(c.CoulAutrTxt.ole());
    }

    placer(3540, 3510);
    // Change fires only on later moves of a bar, so the labels take the bars' starting values
    // here; without these lines they stay unfilled until a bar moves.
    ui.Label3->setCaption(QString::number(ui.VScroll1->Value()));
    ui.Label4->setCaption(QString::number(ui.VScroll2->Value()));
}

void FenInitialise::Applique() {
    emit donneChoisie(ui.VScroll1->Value(), ui.VScroll2->Value());
    Hide();
}

} // namespace app
