// The program's settings, each declared once: its section and key in the settings store, its
// default text, whether a start stores that default, and the type the program holds it as. The
// program's settings object (app/Programme.h) reads and writes the store through these; the tests
// look at the store through them.
#pragma once

#include "Couleurs.h"

#include <QString>
#include <QStringView>
#include <array>

namespace app {

// One setting: every value in the store is a text.
struct Reglage {
    QStringView section;
    QStringView cle;
    QStringView defaut;
    // A start that finds the setting missing or empty stores the default and takes it; any other
    // setting missing is read as its default, which is not stored.
    bool defautStocke = false;

    // The stored text, empty when the setting is missing.
    QString texte() const;
    // The text a start takes: the stored text, or the default when the setting is missing (and,
    // for a setting whose default is stored, when it is empty).
    QString texteAuDemarrage() const;
    // Stores the text; false when nothing could be written.
    bool ecrireTexte(const QString& valeur) const;
};

namespace reglages {
inline constexpr QStringView kOui = u"Oui";
inline constexpr QStringView kNon = u"Non";
} // namespace reglages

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
// An option: on when its text is exactly "Oui"; stored as "Oui" or "Non".
template <> struct TexteReglage<bool> {
    static bool lire(const QString& t) { return t == reglages::kOui; }
    static QString ecrire(bool v) { return (v ? reglages::kOui : reglages::kNon).toString(); }
};

// A setting the program holds as a T.
template <class T> struct ReglageDe : Reglage {
    T lire(const QString& texte) const { return TexteReglage<T>::lire(texte); }
    QString texteDe(const T& valeur) const { return TexteReglage<T>::ecrire(valeur); }
    T valeurParDefaut() const { return lire(defaut.toString()); }
};

namespace reglages {

// The start-up views: normal, counter, moon phases.
inline constexpr std::array<QStringView, 3> kStyles{u"Normal", u"AfficheCompteur",
                                                    u"AffichePhasesLune"};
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
    {u"Couleur du ciel", u"Couleur", u"119 119 119", true}};
inline constexpr ReglageDe<CouleurRVB> CouleurEtoiles{
    {u"Couleur des étoiles", u"Couleur", u"255 255 255", true}};
// First and last year of the main window's year list, decimal texts; the range a run takes from
// them is Programme's.
inline constexpr ReglageDe<QString> AnneeDebut{{u"Année de début", u"Valeur", u"1700", true}};
inline constexpr ReglageDe<QString> AnneeFin{{u"Année de fin", u"Valeur", u"2100", true}};
// The view the main window opens in: one of kStyles, or any text, which lays nothing out.
inline constexpr ReglageDe<QString> StyleDemarrage{
    {u"Style d'affichage au démarrage", u"Style", kStyles[0], true}};
// Tooltips on, and tips at start-up.
inline constexpr ReglageDe<bool> InfoBulles{{u"Affichage des info-bulles", u"Valeur", kOui}};
inline constexpr ReglageDe<bool> ConseilDemarrage{
    {u"Conseils du jour", u"Conseil au démarrage", kOui}};

// Every setting, in the order of the list above.
inline constexpr std::array<const Reglage*, 14> kTous{
    &CoulDeb,     &CoulFin,        &CoulTxt,     &CoulLumiere,     &CoulAutrTxt,
    &CoulFondFen, &CoulVisu,       &CouleurCiel, &CouleurEtoiles,  &AnneeDebut,
    &AnneeFin,    &StyleDemarrage, &InfoBulles,  &ConseilDemarrage};

} // namespace reglages

} // namespace app
