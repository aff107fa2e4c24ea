// The panel control's properties and events that the windows use, typed, so that a misspelt one
// fails the build as a control's name does. The names are those of the panel's type library.
#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <functional>

class QObject;

namespace com {
class HostedControl;
}

namespace app::panneau {

enum class Couleur { GradientColorStart, GradientColorEnd, ForeColor, BackColor };

void ecrireCouleur(com::HostedControl* panneau, Couleur propriete, platform::OLE_COLOR c);
void ecrireCaption(com::HostedControl* panneau, const QString& texte);

// Runs `action` at each Click event of the panel, while `contexte` lives.
void surClic(com::HostedControl* panneau, QObject* contexte, std::function<void()> action);

} // namespace app::panneau
