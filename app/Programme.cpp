/*
 * Holds the program's setting values and the texts waiting to be saved. charger reads each
 * setting's start-up text, checks the colours, stores missing defaults, bounds the year range,
 * drops any pending texts and takes the values through prendre, which emits one signal per group
 * that differs. Each setter queues its setting's text in m_aEnregistrer, one entry per setting,
 * updates the value and signals only on a change; enregistrer writes the queue in one save and
 * empties it. programme() gives the single instance.
 */
#include "Programme.h"

#include "Reglages.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Stores the value; true when it changed.
template <class T> bool changer(T& membre, const T& valeur) {
    // An equal value is neither stored nor reported, so setters emit nothing for it.
    if (membre == valeur) {
        return false;
    }
    membre = valeur;
    return true;
}

// The value a start takes.
template <class T> T lu(const ReglageDe<T>& reglage) {
    return reglage.lire(reglage.texteAuDemarrage());
}

// Stores, in one save, the default of each setting that a start stores when it finds it missing
// or empty.
void stockerDefautsManquants() {
    QList<platform::SettingText> defauts;
    for (const Reglage* r : reglages::kTous) {
        // Only settings flagged defautStocke whose text is empty are written; when none qualifies
        // no save is made.
        if (r->defautStocke && r->texte().isEmpty()) {
            defauts.append({r->section.toString(), r->cle.toString(), r->defaut.toString()});
        }
    }
    if (!defauts.isEmpty()) {
        platform::SaveSettings(defauts);
    }
}

} // namespace

void Programme::charger() {
    using namespace reglages;
    Valeurs v;
    for (Coul c : kCouls) {
        v.couleurs[c] = lu(CouleursInterface::reglage(c));
        // A colour that is no number ends the load here, before anything is stored.
        v.couleurs[c].number();
    }
    stockerDefautsManquants();
    v.ciel = lu(CouleurCiel);
    v.lune = lu(CouleurEtoiles);
    v.anDeb = anneeDebutRetenue(platform::CDbl(lu(AnneeDebut)));
    v.anFin = anneeFinRetenue(platform::CDbl(lu(AnneeFin)));
    v.styleDemarrage = lu(StyleDemarrage);
    v.bulAide = lu(InfoBulles);
    v.conseilDem = lu(ConseilDemarrage);
    // The values just read are not queued for saving, and no earlier pending text survives the
    // load.
    m_aEnregistrer.clear();
    prendre(v);
}

void Programme::prendre(const Valeurs& v) {
    // A start-up style difference emits nothing; each other group has its own signal, the two
    // years sharing one.
    const Valeurs avant = std::exchange(m_v, v);
    if (avant.couleurs != v.couleurs) {
        emit couleursChangees();
    }
    if (avant.ciel != v.ciel) {
        emit cielChange();
    }
    if (avant.lune != v.lune) {
        emit luneChange();
    }
    if (avant.bulAide != v.bulAide) {
        emit bulAideChange(v.bulAide);
    }
    if (avant.conseilDem != v.conseilDem) {
        emit conseilDemChange(v.conseilDem);
    }
    if (avant.anDeb != v.anDeb || avant.anFin != v.anFin) {
        emit anneesChangees();
    }
}

template <class T> void Programme::aEnregistrer(const ReglageDe<T>& reglage, const T& valeur) {
    const QString texte = reglage.texteDe(valeur);
    // Settings are matched by address: a second value for one setting replaces its queued text in
    // place, keeping its first position.
    const auto deja = std::find_if(m_aEnregistrer.begin(), m_aEnregistrer.end(),
                                   [&](const Texte& t) { return t.reglage == &reglage; });
    if (deja != m_aEnregistrer.end()) {
        deja->texte = texte;
    } else {
        m_aEnregistrer.append({&reglage, texte});
    }
}

bool Programme::enregistrer() {
    QList<platform::SettingText> textes;
    // The queue is empty afterwards whatever SaveSettings returns; an empty queue counts as saved
    // without any call.
    for (const Texte& t : std::exchange(m_aEnregistrer, {})) {
        textes.append({t.reglage->section.toString(), t.reglage->cle.toString(), t.texte});
    }
    return textes.isEmpty() || platform::SaveSettings(textes);
}

void Programme::setCouleurs(const CouleursInterface& couleurs) {
    for (Coul c : kCouls) {
        // All seven colours are queued, changed or not.
        aEnregistrer(CouleursInterface::reglage(c), couleurs[c]);
    }
    if (changer(m_v.couleurs, couleurs)) {
        emit couleursChangees();
    }
}

void Programme::setCouleur(Coul c, const CouleurInterface& valeur) {
    aEnregistrer(CouleursInterface::reglage(c), valeur);
    if (changer(m_v.couleurs[c], valeur)) {
        emit couleursChangees();
    }
}

void Programme::setCiel(const CouleurRVB& ciel) {
    aEnregistrer(reglages::CouleurCiel, ciel);
    if (changer(m_v.ciel, ciel)) {
        emit cielChange();
    }
}

void Programme::setLune(const CouleurRVB& lune) {
    aEnregistrer(reglages::CouleurEtoiles, lune);
    if (changer(m_v.lune, lune)) {
        emit luneChange();
    }
}

void Programme::setBulAide(bool actives) {
    aEnregistrer(reglages::InfoBulles, actives);
    if (changer(m_v.bulAide, actives)) {
        emit bulAideChange(actives);
    }
}

void Programme::setConseilDem(bool actif) {
    aEnregistrer(reglages::ConseilDemarrage, actif);
    if (changer(m_v.conseilDem, actif)) {
        emit conseilDemChange(actif);
    }
}

void Programme::setAnnees(int debut, int fin) {
    const int deb = anneeDebutRetenue(debut);
    const int der = anneeFinRetenue(fin);
    // The years are queued as given while the held values are the retained ones: setAnnees(1400,
    // 12000) queues 1400 and 12000 and holds 1600 and 9999.
    aEnregistrer(reglages::AnneeDebut, QString::number(debut));
    aEnregistrer(reglages::AnneeFin, QString::number(fin));
    // The start year is compared first into a variable so that the end year is always stored; in
    // one || expression a changed start would skip it.
    const bool change = changer(m_v.anDeb, deb);
    if (changer(m_v.anFin, der) || change) {
        emit anneesChangees();
    }
}

int Programme::anneeDebutRetenue(double debut) {
    // Below 1501 the start becomes 1600, not 1501: 1500 gives 1600, while 1501 stays.
    return platform::CInt(debut < 1501 ? 1600 : debut);
}

int Programme::anneeFinRetenue(double fin) {
    // Only an upper bound applies: 12000 gives 9999, while a low end year is kept.
    return platform::CInt(fin > 9999 ? 9999 : fin);
}

void Programme::setStyleDemarrage(const QString& style) {
    aEnregistrer(reglages::StyleDemarrage, style);
    // Queued and held with no signal.
    m_v.styleDemarrage = style;
}

void Programme::reinitialiser() {
    // Back to default values with no signal and nothing left to save.
    m_v = {};
    m_aEnregistrer.clear();
}

Programme& programme() {
    // Created on the first call and shared by every caller after it.
    static Programme p;
    return p;
}

} // namespace app
