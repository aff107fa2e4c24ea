#include "Chrome.h"

#include "Module.h"
#include "platform/forms/WindowMove.h"

namespace app {

void setTip(button::VykBttn* b, const QString& text) {
    b->setAccessibleDescription(text);
    QObject::connect(b, &button::VykBttn::MouseEnter, b,
                     [b, text] { b->setToolTipText(BulAide ? text : QString()); });
}

namespace {
button::VykBttn* optionalButton(forms::Form& form, const QString& name) {
    try {
        return form.ctl<button::VykBttn>(name);
    } catch (const forms::ControlNotFound&) {
        return nullptr;
    }
}
} // namespace

void installChrome(forms::Form& form, const std::function<void()>& onClose) {
    auto* titre = form.ctl<button::VykBttn>(QStringLiteral("CmdDeplaceFen"));
    QObject::connect(titre, &button::VykBttn::MouseDown, titre,
                     [&form](int, int, float, float) { forms::startWindowMove(form.window()); });
    setTip(titre, QStringLiteral("Déplacement de la fenêtre"));
    if (auto* fermer = optionalButton(form, QStringLiteral("CmdFermer"))) {
        QObject::connect(fermer, &button::VykBttn::Click, fermer, [onClose](int) { onClose(); });
        setTip(fermer, QStringLiteral("Fermer"));
        fermer->setAccessibleName(QStringLiteral("Fermer"));
    }
    if (auto* reduire = optionalButton(form, QStringLiteral("CmdReduire"))) {
        QObject::connect(reduire, &button::VykBttn::Click, reduire,
                         [&form](int) { form.minimize(); });
        setTip(reduire, QStringLiteral("Réduire"));
        reduire->setAccessibleName(QStringLiteral("Réduire"));
    }
    for (int i = 1; i <= 8; ++i) {
        auto* barre = optionalButton(form, QStringLiteral("Forme%1").arg(i));
        if (barre && !barre->isEnabled()) {
            barre->setAccessibleName(QStringLiteral("Bordure de la fenêtre"));
        }
    }
}

void clearBarTips(forms::Form& form) {
    for (int i = 1; i <= 7; ++i) {
        auto* barre = form.ctl<button::VykBttn>(QStringLiteral("Forme%1").arg(i));
        QObject::connect(barre, &button::VykBttn::MouseEnter, barre,
                         [barre] { barre->setToolTipText(QString()); });
    }
}

} // namespace app
