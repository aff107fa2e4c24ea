#include "FenInitialise.h"

#include "Chrome.h"
#include "FenLoterie.h"
#include "Module.h"
#include "OutilFenetre.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

namespace app {

FenInitialise::FenInitialise()
    : Form(QStringLiteral("FenInitialise"), QStringLiteral(":/layouts/FenInitialise.layout")) {}

FenInitialise& FenInitialise::instance() {
    static FenInitialise* fen = new FenInitialise;
    return *fen;
}

void FenInitialise::onLoad() {
    installChrome(*this, [] {});
    // Each bar shows its value in the label beside it, while its thumb is dragged too.
    const auto relier = [this](const char* barre, const char* etiquette) {
        auto* b = ctl<forms::ScrollBar>(QString::fromLatin1(barre));
        auto* l = ctl<forms::Label>(QString::fromLatin1(etiquette));
        connect(b, &forms::ScrollBar::Change, this,
                [b, l] { l->setCaption(QString::number(b->Value())); });
        return std::pair{b, l};
    };
    const auto [nbBoules, label3] = relier("VScroll1", "Label3");
    const auto [nbPartants, label4] = relier("VScroll2", "Label4");
    auto* command1 = ctl<button::VykBttn>(QStringLiteral("Command1"));
    connect(command1, &button::VykBttn::Click, this, [this](int) { Applique(); });
    label3->setAlignment(Qt::AlignCenter);
    label4->setAlignment(Qt::AlignCenter);

    couleursCadre(*this);
    peindreDegrade(ctl<com::HostedControl>(QStringLiteral("FondInitialise")));
    peindreDegrade(command1, CoulFin, CoulDeb);
    command1->setHighlightColor(CoulLumiere.ole());
    command1->setForeColor(CoulAutrTxt.ole());
    for (const char* nom : {"Label1", "Label2", "Label3", "Label4"}) {
        ctl<forms::Label>(QString::fromLatin1(nom))->setForeColor(CoulAutrTxt.ole());
    }

    setWidth(3540);
    setHeight(3510);
    centrerSurFenPrin(*this);
    label3->setCaption(QString::number(nbBoules->Value()));
    label4->setCaption(QString::number(nbPartants->Value()));
}

void FenInitialise::onActivate() {
    centrerSurFenPrin(*this);
}

void FenInitialise::Applique() {
    NbBoules = ctl<forms::ScrollBar>(QStringLiteral("VScroll1"))->Value();
    NbPartants = ctl<forms::ScrollBar>(QStringLiteral("VScroll2"))->Value();
    FenLoterie::instance().Show();
    Hide();
}

} // namespace app
