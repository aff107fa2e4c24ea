/*
 * Each setting's text goes to and from the platform settings store under its section and key.
 */
#include "Reglages.h"

#include "platform/Settings.h"

namespace app {

QString Reglage::texte() const {
    return platform::GetSetting(section.toString(), cle.toString());
}

QString Reglage::texteAuDemarrage() const {
    // Here missing and empty read alike, so either takes the default.
    if (defautStocke) {
        const QString lu = texte();
        return lu.isEmpty() ? defaut.toString() : lu;
    }
    return platform::GetSetting(section.toString(), cle.toString(), defaut.toString());
}

bool Reglage::ecrireTexte(const QString& valeur) const {
    return platform::SaveSetting(section.toString(), cle.toString(), valeur);
}

} // namespace app
