#include "Reglages.h"

#include "platform/Numbers.h"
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

QString reglages::anneeDebutRetenue(const QString& stockee) {
    return platform::CDbl(stockee) < 1501 ? QStringLiteral("1600") : stockee;
}

QString reglages::anneeFinRetenue(const QString& stockee) {
    return platform::CDbl(stockee) > 9999 ? QStringLiteral("9999") : stockee;
}

} // namespace app
