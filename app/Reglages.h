// The program's settings, each declared once: its section and key in the settings store, its
// default text and the type the program reads it as. The windows and the tests reach the store
// only through these.
#pragma once

#include "Couleurs.h"

#include <QString>
#include <QStringView>
#include <array>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace app {

// One setting: every value in the store is a text.
struct Reglage {
    QStringView section;
    QStringView cle;
    QStringView defaut;

    // The stored text, empty when the setting is missing.
    QString texte() const;
    // The stored text, or the default when the setting is missing; the default is not stored.
    QString texteOuDefaut() const;
    // Stores the text; false when nothing could be written.
    bool ecrireTexte(const QString& valeur) const;
};

// How a setting's text becomes a value of the program and back.
template <class T> struct TexteReglage;
template <> struct TexteReglage<QString> {
    static QString lire(const QString& t) { return t; }
    static QString ecrire(const QString& v) { return v; }
};
template <> struct TexteReglage<CouleurInterface> {
    static CouleurInterface lire(const QString& t) { return CouleurInterface::lue(t); }
    static QString ecrire(const CouleurInterface& v) { return v.text(); }
};
template <> struct TexteReglage<CouleurRVB> {
    static CouleurRVB lire(const QString& t) { return CouleurRVB::lue(t); }
    static QString ecrire(const CouleurRVB& v) { return v.texte(); }
};

// A setting read as a T.
template <class T> struct ReglageDe : Reglage {
    // The stored value, or the default when the setting is missing (not stored).
    T lire() const { return TexteReglage<T>::lire(texteOuDefaut()); }
    // The stored value; when missing or empty, the default, which is stored first.
    T lireOuStockerDefaut() const;
    T valeurParDefaut() const { return TexteReglage<T>::lire(defaut.toString()); }
    bool ecrire(const T& valeur) const { return ecrireTexte(TexteReglage<T>::ecrire(valeur)); }
};

// The stored texts of several settings; each one missing or empty takes its default, and the
// defaults taken are stored first, in the order given, in one save.
std::vector<QString> textesOuDefautsStockes(std::span<const Reglage* const> reglages);

// The stored values of several settings; each one missing or empty takes its default, and the
// defaults taken are stored first, in the order given, in one save.
template <class... T> std::tuple<T...> lireOuStockerDefauts(const ReglageDe<T>&... reglages) {
    const std::array<const Reglage*, sizeof...(T)> tous{&reglages...};
    const std::vector<QString> textes = textesOuDefautsStockes(tous);
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return std::tuple<T...>{TexteReglage<T>::lire(textes[i])...};
    }
    (std::index_sequence_for<T...>{});
}

template <class T> T ReglageDe<T>::lireOuStockerDefaut() const {
    return std::get<0>(lireOuStockerDefauts(*this));
}

namespace reglages {

// The start-up views: normal, counter, moon phases.
inline constexpr std::array<QStringView, 3> kStyles{u"Normal", u"AfficheCompteur",
                                                    u"AffichePhasesLune"};
inline constexpr QStringView kOui = u"Oui";
inline constexpr QStringView kNon = u"Non";
// An option as stored: kOui or kNon.
inline QString ouiNon(bool oui) {
    return (oui ? kOui : kNon).toString();
}

inline constexpr QStringView kSectionCouleurs = u"Couleurs de l'interface";

// The seven interface colours, in the order of their keys in the store.
inline constexpr ReglageDe<CouleurInterface> CoulDeb{
    {kSectionCouleurs, u"Début du dégradé", u"&H808000"}};
inline constexpr ReglageDe<CouleurInterface> CoulFin{
    {kSectionCouleurs, u"Fin du dégradé", u"&HE0E0E0"}};
inline constexpr ReglageDe<CouleurInterface> CoulTxt{
    {kSectionCouleurs, u"Texte des boutons", u"&H808000"}};
inline constexpr ReglageDe<CouleurInterface> CoulLumiere{
    {kSectionCouleurs, u"'Lumière' des boutons", u"&HDEFF6C"}};
inline constexpr ReglageDe<CouleurInterface> CoulAutrTxt{
    {kSectionCouleurs, u"Autres textes", u"&HFFFFFF"}};
inline constexpr ReglageDe<CouleurInterface> CoulFondFen{
    {kSectionCouleurs, u"Fond des fenêtres", u"&H808000"}};
inline constexpr ReglageDe<CouleurInterface> CoulVisu{
    {kSectionCouleurs, u"Visualisation, dossiers, etc.", u"&HD2D200"}};

// The sky, and the moon and stars, of the moon view.
inline constexpr ReglageDe<CouleurRVB> CouleurCiel{
    {u"Couleur du ciel", u"Couleur", u"119 119 119"}};
inline constexpr ReglageDe<CouleurRVB> CouleurEtoiles{
    {u"Couleur des étoiles", u"Couleur", u"255 255 255"}};
// First and last year of the main window's year list, decimal texts; the range a run takes from
// them is Programme::setAnnees's.
inline constexpr ReglageDe<QString> AnneeDebut{{u"Année de début", u"Valeur", u"1700"}};
inline constexpr ReglageDe<QString> AnneeFin{{u"Année de fin", u"Valeur", u"2100"}};
// The view the main window opens in: one of kStyles.
inline constexpr ReglageDe<QString> StyleDemarrage{
    {u"Style d'affichage au démarrage", u"Style", kStyles[0]}};
// Tooltips on, and tips at start-up: kOui or kNon.
inline constexpr ReglageDe<QString> InfoBulles{{u"Affichage des info-bulles", u"Valeur", kOui}};
inline constexpr ReglageDe<QString> ConseilDemarrage{
    {u"Conseils du jour", u"Conseil au démarrage", kOui}};

} // namespace reglages

} // namespace app
