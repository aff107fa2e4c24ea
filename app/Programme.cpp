#include "Programme.h"

namespace app {

void Programme::setCouleurs(const CouleursInterface& couleurs) {
    m_couleurs = couleurs;
    emit couleursChangees();
}

void Programme::setCouleur(Coul c, const CouleurInterface& valeur) {
    m_couleurs[c] = valeur;
    emit couleursChangees();
}

Programme& programme() {
    static Programme p;
    return p;
}

} // namespace app
