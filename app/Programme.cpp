#include "Programme.h"

#include "platform/Numbers.h"

namespace app {

namespace {

// Stores the value; true when it changed.
template <class T> bool changer(T& membre, const T& valeur) {
    if (membre == valeur) {
        return false;
    }
    membre = valeur;
    return true;
}

} // namespace

void Programme::setCouleurs(const CouleursInterface& couleurs) {
    if (changer(m_v.couleurs, couleurs)) {
        emit couleursChangees();
    }
}

void Programme::setCouleur(Coul c, const CouleurInterface& valeur) {
    if (changer(m_v.couleurs[c], valeur)) {
        emit couleursChangees();
    }
}

void Programme::setCiel(const CouleurRVB& ciel) {
    if (changer(m_v.ciel, ciel)) {
        emit cielChange();
    }
}

void Programme::setLune(const CouleurRVB& lune) {
    if (changer(m_v.lune, lune)) {
        emit luneChange();
    }
}

void Programme::setBulAide(bool actives) {
    if (changer(m_v.bulAide, actives)) {
        emit bulAideChange(actives);
    }
}

void Programme::setConseilDem(bool actif) {
    if (changer(m_v.conseilDem, actif)) {
        emit conseilDemChange(actif);
    }
}

void Programme::setAnnees(double debut, double fin) {
    const int deb = anneeDebutRetenue(debut);
    const int der = anneeFinRetenue(fin);
    const bool change = changer(m_v.anDeb, deb);
    if (changer(m_v.anFin, der) || change) {
        emit anneesChangees();
    }
}

int Programme::anneeDebutRetenue(double debut) {
    return platform::CInt(debut < 1501 ? 1600 : debut);
}

int Programme::anneeFinRetenue(double fin) {
    return platform::CInt(fin > 9999 ? 9999 : fin);
}

void Programme::reinitialiser() {
    m_v = {};
}

Programme& programme() {
    static Programme p;
    return p;
}

} // namespace app
