/*
 * Turns the typed panel properties into the control's named properties, and its events into
 * callbacks. Each colour enumerator maps to its property name, and the colour is written as a
 * 32-bit integer variant through HostedControl::put; the caption is written as text. surClic
 * listens to the control's generic event signal and runs the action only for events named Click.
 */
#include "Panneau.h"

#include "platform/com/ControlHost.h"

namespace app::panneau {

namespace {

QString nom(Couleur propriete) {
    switch (propriete) {
    case Couleur::GradientColorStart:
        return QStringLiteral("GradientColorStart");
    case Couleur::GradientColorEnd:
        return QStringLiteral("GradientColorEnd");
    case Couleur::ForeColor:
        return QStringLiteral("ForeColor");
    case Couleur::BackColor:
        return QStringLiteral("BackColor");
    }
    // Only reached for a value outside the four enumerators, which gives an empty name.
    return {};
}

} // namespace

void ecrireCouleur(com::HostedControl* panneau, Couleur propriete, platform::OLE_COLOR c) {
    panneau->put(nom(propriete), QVariant::fromValue<qint32>(static_cast<qint32>(c)));
}

void ecrireCaption(com::HostedControl* panneau, const QString& texte) {
    panneau->put(QStringLiteral("Caption"), texte);
}

void surClic(com::HostedControl* panneau, QObject* contexte, std::function<void()> action) {
    QObject::connect(panneau, &com::HostedControl::controlEvent, contexte,
                     [action = std::move(action)](const QString& evenement, QVariantList&) {
                         if (evenement == QLatin1String("Click")) {
                             action();
                         }
                     });
}

} // namespace app::panneau
