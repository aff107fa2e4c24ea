#include "Couleurs.h"

#include "Module.h"
#include "platform/Numbers.h"

namespace app {

qint32 CouleurInterface::number() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return *n;
    }
    return static_cast<qint32>(platform::CLng(std::get<QString>(m_held)));
}

QString CouleurInterface::text() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return QString::number(*n);
    }
    return std::get<QString>(m_held);
}

const std::array<DefinitionCouleur, 7>& couleursInterface() {
    static const std::array<DefinitionCouleur, 7> t = {{
        {&CoulDeb, QStringLiteral("Début du dégradé"), QStringLiteral("&H808000"), 8421376},
        {&CoulFin, QStringLiteral("Fin du dégradé"), QStringLiteral("&HE0E0E0"), 14737632},
        {&CoulTxt, QStringLiteral("Texte des boutons"), QStringLiteral("&H808000"), 8421376},
        {&CoulLumiere, QStringLiteral("'Lumière' des boutons"), QStringLiteral("&HDEFF6C"),
         14614380},
        {&CoulAutrTxt, QStringLiteral("Autres textes"), QStringLiteral("&HFFFFFF"), 16777215},
        {&CoulFondFen, QStringLiteral("Fond des fenêtres"), QStringLiteral("&H808000"), 8421376},
        {&CoulVisu, QStringLiteral("Visualisation, dossiers, etc."), QStringLiteral("&HD2D200"),
         13816320},
    }};
    return t;
}

} // namespace app
