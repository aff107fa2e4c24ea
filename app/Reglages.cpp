#include "Reglages.h"

#include "platform/Settings.h"

namespace app {

QString Reglage::texte() const {
    return platform::GetSetting(section.toString(), cle.toString());
}

QString Reglage::texteOuDefaut() const {
    return platform::GetSetting(section.toString(), cle.toString(), defaut.toString());
}

QString Reglage::texteOuDefautStocke() const {
    const QString lu = texte();
    if (!lu.isEmpty()) {
        return lu;
    }
    ecrireTexte(defaut.toString());
    return defaut.toString();
}

bool Reglage::ecrireTexte(const QString& valeur) const {
    return platform::SaveSetting(section.toString(), cle.toString(), valeur);
}

} // namespace app
