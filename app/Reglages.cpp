#include "Reglages.h"

#include "platform/Settings.h"

namespace app {

QString Reglage::texte() const {
    return platform::GetSetting(section.toString(), cle.toString());
}

QString Reglage::texteOuDefaut() const {
    return platform::GetSetting(section.toString(), cle.toString(), defaut.toString());
}

std::vector<QString> textesOuDefautsStockes(std::span<const Reglage* const> reglages) {
    std::vector<QString> textes;
    QList<platform::SettingText> defauts;
    for (const Reglage* r : reglages) {
        textes.push_back(r->texte());
        if (textes.back().isEmpty()) {
            textes.back() = r->defaut.toString();
            defauts.append({r->section.toString(), r->cle.toString(), textes.back()});
        }
    }
    if (!defauts.isEmpty()) {
        platform::SaveSettings(defauts);
    }
    return textes;
}

bool Reglage::ecrireTexte(const QString& valeur) const {
    return platform::SaveSetting(section.toString(), cle.toString(), valeur);
}

} // namespace app
