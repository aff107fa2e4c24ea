#include "Chrome.h"

#include "Module.h"
#include "platform/forms/WindowMove.h"

namespace app {

void setTip(button::VykBttn* b, const QString& text) {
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

Cadre cadreParNom(forms::Form& form) {
    Cadre c;
    c.titre = form.ctl<button::VykBttn>(QStringLiteral("CmdDeplaceFen"));
    c.fermer = optionalButton(form, QStringLiteral("CmdFermer"));
    c.reduire = optionalButton(form, QStringLiteral("CmdReduire"));
    for (int i = 1; i <= 7; ++i) {
        c.formes[static_cast<std::size_t>(i - 1)] =
            optionalButton(form, QStringLiteral("Forme%1").arg(i));
    }
    return c;
}

void installChrome(forms::Form& form, const std::function<void()>& onClose) {
    installChrome(form, cadreParNom(form), onClose);
}

void installChrome(forms::Form& form, const Cadre& cadre, const std::function<void()>& onClose) {
    QObject::connect(cadre.titre, &button::VykBttn::MouseDown, cadre.titre,
                     [&form](int, int, float, float) { forms::startWindowMove(form.window()); });
    setTip(cadre.titre, QStringLiteral("Déplacement de la fenêtre"));
    if (auto* fermer = cadre.fermer) {
        QObject::connect(fermer, &button::VykBttn::Click, fermer, [onClose](int) { onClose(); });
        setTip(fermer, QStringLiteral("Fermer"));
    }
    if (auto* reduire = cadre.reduire) {
        QObject::connect(reduire, &button::VykBttn::Click, reduire,
                         [&form](int) { form.minimize(); });
        setTip(reduire, QStringLiteral("Réduire"));
    }
}

void clearBarTips(const Cadre& cadre) {
    for (button::VykBttn* barre : cadre.formes) {
        if (barre) {
            QObject::connect(barre, &button::VykBttn::MouseEnter, barre,
                             [barre] { barre->setToolTipText(QString()); });
        }
    }
}

void clearBarTips(forms::Form& form) {
    clearBarTips(cadreParNom(form));
}

} // namespace app
