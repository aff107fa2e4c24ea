/*
 * Wires the shared window chrome and button helpers. installChrome connects a window's title,
 * close and minimise buttons and marks disabled bars as decoration. setTip re-reads the tooltip
 * option each time the pointer enters a button. surClic and surBoutonDroit run actions through a
 * logging guard named after the button, and brancherAide combines both for a help button driven by
 * the window's common dialog. Each connection uses the button as its context, so it ends with the
 * button.
 */
#include "Chrome.h"

#include "Logging.h"
#include "Programme.h"
#include "platform/Accessible.h"
#include "platform/Errors.h"
#include "platform/Folders.h"
#include "platform/Shell.h"
#include "platform/forms/WindowMove.h"

namespace app {

void setTip(button::VykBttn* b, const QString& text) {
    b->setAccessibleDescription(text);
    QObject::connect(b, &button::VykBttn::MouseEnter, b,
                     [b, text] { b->setToolTipText(programme().bulAide() ? text : QString()); });
}

namespace {
// What a failing handler of the button is logged as: "<button> click".
QByteArray nomGestionnaire(const button::VykBttn* bouton, const char* evenement) {
    return bouton->objectName().toUtf8() + ' ' + evenement;
}
} // namespace

void surClic(button::VykBttn* bouton, std::function<void()> action) {
    QObject::connect(bouton, &button::VykBttn::Click, bouton,
                     [quoi = nomGestionnaire(bouton, "click"), action = std::move(action)](int) {
                         platform::ignoreUnexpected(lcApp, quoi.constData(), action);
                     });
}

void surBoutonDroit(button::VykBttn* bouton, std::function<void()> action) {
    QObject::connect(bouton, &button::VykBttn::MouseDown, bouton,
                     [quoi = nomGestionnaire(bouton, "right button"),
                      action = std::move(action)](int b, int, float, float) {
                         // Presses of other mouse buttons are ignored.
                         if (b == 2) {
                             platform::ignoreUnexpected(lcApp, quoi.constData(), action);
                         }
                     });
}

QString fichierAide() {
    return platform::DataFolder() + QStringLiteral("/Tavelo.hlp");
}

void brancherAide(button::VykBttn* aide, platform::CommonDialog& dialogue,
                  std::function<int()> sujet) {
    // The dialogue is captured by reference and must outlive the button. The topic is asked of
    // sujet at each click, not once.
    surClic(aide, [&dialogue, sujet = std::move(sujet)] {
        dialogue.HelpFile = fichierAide();
        dialogue.HelpCommand = platform::CommonDialog::HelpCommandContext;
        dialogue.HelpContext = sujet();
        // The file, command and topic are all set before the action that shows the help.
        dialogue.setAction(platform::CommonDialog::ActionShowHelp);
    });
    surBoutonDroit(aide, [] { platform::openWholeHelpFile(fichierAide()); });
    setTip(aide, QStringLiteral("Appel de l'aide sur la fenêtre/Appel de l'aide générale"));
}

void installChrome(forms::Form& form, const Cadre& cadre, const std::function<void()>& onClose) {
    QObject::connect(cadre.titre, &button::VykBttn::MouseDown, cadre.titre,
                     [&form](int, int, float, float) { forms::startWindowMove(form.window()); });
    setTip(cadre.titre, QStringLiteral("Déplacement de la fenêtre"));
    if (auto* fermer = cadre.fermer) {
        QObject::connect(fermer, &button::VykBttn::Click, fermer, [onClose](int) { onClose(); });
        setTip(fermer, QStringLiteral("Fermer"));
        fermer->setAccessibleName(QStringLiteral("Fermer"));
    }
    if (auto* reduire = cadre.reduire) {
        QObject::connect(reduire, &button::VykBttn::Click, reduire,
                         [&form](int) { form.minimize(); });
        setTip(reduire, QStringLiteral("Réduire"));
        reduire->setAccessibleName(QStringLiteral("Réduire"));
    }
    for (button::VykBttn* barre : cadre.formes) {
        // Only disabled bars become decoration; enabled bars and null slots are left alone.
        if (barre && !barre->isEnabled()) {
            platform::setDecoration(barre);
        }
    }
}

void clearBarTips(const Cadre& cadre) {
    for (button::VykBttn* barre : cadre.formes) {
        if (barre) {
            // Each non-null slot of cadre.formes gets this handler. Qt runs MouseEnter handlers in
            // connection order, so this one clears the tooltip after any handler connected earlier
            // has set it.
            QObject::connect(barre, &button::VykBttn::MouseEnter, barre,
                             [barre] { barre->setToolTipText(QString()); });
        }
    }
}

} // namespace app
