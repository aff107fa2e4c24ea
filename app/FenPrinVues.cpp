// The main window's views (normal, counter, moon) and its shell buttons.
#include "FenPrin.h"

#include "Chrome.h"
#include "Logging.h"
#include "Module.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

namespace app {

void FenPrin::layoutNormal() {
    forms::setTop(bt(QStringLiteral("Forme3")), 4725);
    forms::setTop(bt(QStringLiteral("Forme8")), 4725);
    forms::setTop(bt(QStringLiteral("Forme7")), 5040);
    forms::setHeight(bt(QStringLiteral("Forme1")), 2100);
    forms::setHeight(bt(QStringLiteral("Forme5")), 2100);
    bt(QStringLiteral("Forme1"))->Refresh();
    bt(QStringLiteral("Forme5"))->Refresh();
    forms::setHeight(bt(QStringLiteral("Forme2")), 2025);
    forms::setHeight(bt(QStringLiteral("Forme6")), 2025);
    forms::setTop(bt(QStringLiteral("Forme2")), 2700);
    forms::setTop(bt(QStringLiteral("Forme6")), 2700);
    setHeight(5340);
}

void FenPrin::layoutAgrandi() {
    forms::setTop(bt(QStringLiteral("Forme3")), 7245);
    forms::setTop(bt(QStringLiteral("Forme8")), 7245);
    forms::setTop(bt(QStringLiteral("Forme7")), 7560);
    forms::setHeight(bt(QStringLiteral("Forme1")), 3480);
    forms::setHeight(bt(QStringLiteral("Forme5")), 3480);
    forms::setHeight(bt(QStringLiteral("Forme2")), 3165);
    forms::setHeight(bt(QStringLiteral("Forme6")), 3165);
    forms::setTop(bt(QStringLiteral("Forme2")), 4080);
    forms::setTop(bt(QStringLiteral("Forme6")), 4080);
    setHeight(7875);
}

void FenPrin::ProcDispCompteur() {
    FenAgrandie = true;
    AffCompteur = true;
    AffLune = false;
    layoutAgrandi();
    Image1()->setVisible(false);
    Image2()->setVisible(false);
    bt(QStringLiteral("CmdPremDate"))->setVisible(true);
    bt(QStringLiteral("CmdDeuxDate"))->setVisible(true);
    control(QStringLiteral("TexteNBJ"))->setVisible(true);
    bt(QStringLiteral("Forme3"))->setVisible(false);
    DatePrem = DateGreg;
}

void FenPrin::ProcDispLune() {
    FenAgrandie = true;
    AffLune = true;
    AffCompteur = false;
    layoutAgrandi();
    bt(QStringLiteral("CmdPremDate"))->setVisible(false);
    bt(QStringLiteral("CmdDeuxDate"))->setVisible(false);
    control(QStringLiteral("TexteNBJ"))->setVisible(false);
    Image2()->setVisible(true);
    Image1()->setVisible(true);
    bt(QStringLiteral("Forme3"))->setVisible(true);
}

void FenPrin::connecterVues() {
    const auto clic = [this](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::Click, this, [action](int) {
            try {
                action();
            } catch (...) {
            }
        });
    };
    const auto boutonDroit = [this](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::MouseDown, this,
                [action](int bouton, int, float, float) {
                    if (bouton == 2) {
                        try {
                            action();
                        } catch (...) {
                        }
                    }
                });
    };
    const auto couvrirListes = [this] {
        bt(QStringLiteral("CmdAnMois"))->setVisible(true);
        bt(QStringLiteral("CmdAnMois"))->setCaption(QString());
    };

    clic("CmdCompteur", [this, couvrirListes] {
        panel(QStringLiteral("PopUpInfos"))->setVisible(false);
        if (!AffLune && FenAgrandie) {
            FenAgrandie = false;
            AffCompteur = false;
            layoutNormal();
            couvrirListes();
        } else {
            ProcDispCompteur();
        }
    });
    clic("CmdLune", [this, couvrirListes] {
        if (!AffCompteur && FenAgrandie) {
            FenAgrandie = false;
            AffLune = false;
            layoutNormal();
            couvrirListes();
            Image2()->setVisible(false);
            Image1()->setVisible(false);
            bt(QStringLiteral("Forme3"))->setVisible(false);
        } else {
            couvrirListes();
            ProcDispLune();
        }
    });
    clic("CmdAide", [this] {
        CommonDialog1.HelpFile = FichierAide;
        CommonDialog1.HelpCommand = 1;
        CommonDialog1.HelpContext = AffCompteur ? 2 : 1;
        CommonDialog1.setAction(6);
    });
    boutonDroit("CmdAide", [] { platform::openWholeHelpFile(FichierAide); });
    clic("CmdAnMois", [this] {
        panel(QStringLiteral("PopUpInfos"))->setVisible(false);
        bt(QStringLiteral("CmdAnMois"))->setVisible(false);
        LDAnnee()->setVisible(true);
        LDMois()->setVisible(true);
    });
    boutonDroit("CmdAnMois", [this] {
        auto* anMois = bt(QStringLiteral("CmdAnMois"));
        anMois->setCaption(anMois->caption().isEmpty() ? formeCourte() : QString());
    });
    boutonDroit("CmdBOutils", [this] { bt(QStringLiteral("CmdAnMois"))->setVisible(true); });
    clic("CmdBOutils", [] {
        if (BOutilsOuverte) {
            if (basculerBOutils) {
                basculerBOutils(false);
            }
            BOutilsOuverte = false;
        } else {
            if (basculerBOutils) {
                basculerBOutils(true);
            }
            BOutilsOuverte = true;
        }
    });
    clic("CmdFuseauxHoraires", [] { platform::openDateTimeSettings(); });
    clic("CmdConfig", [] {
        if (ouvrirConfig) {
            ouvrirConfig();
        }
    });

    setTip(bt(QStringLiteral("CmdAide")),
           QStringLiteral("Appel de l'aide sur la fenêtre/Appel de l'aide générale"));
    setTip(bt(QStringLiteral("CmdBOutils")),
           QStringLiteral("\"Boîte à outils\"/Masquer la sélection mois-année"));
    setTip(bt(QStringLiteral("CmdCompteur")), QStringLiteral("Compteur"));
    setTip(bt(QStringLiteral("CmdLune")), QStringLiteral("Phases de la Lune"));
    setTip(bt(QStringLiteral("CmdFuseauxHoraires")), QStringLiteral("Fuseaux horaires"));
    setTip(bt(QStringLiteral("CmdConfig")), QStringLiteral("Configuration"));

    // A repaint asked by the window system has no caller to report to.
    connect(Image2(), &forms::PictureBox::Paint, this, [this] {
        platform::ignoreErrors(lcApp, "drawing the sky", [this] { DessineCiel(); });
    });
    connect(Image1(), &forms::PictureBox::Paint, this, [this] {
        platform::ignoreErrors(lcApp, "drawing the moon", [this] { DessineLune(); });
    });
}

} // namespace app
