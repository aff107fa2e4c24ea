// The main window: month grid, moon phase and sky, two-dates counter, views, options panel.
#pragma once

#include "Couleurs.h"
#include "platform/CommonDialog.h"
#include "platform/Date.h"
#include "ui_FenPrin.h"

#include <QVariant>
#include <functional>

namespace app {

class FenPrin : public forms::FormWith<ui::FenPrin> {
    Q_OBJECT
public:
    FenPrin();

    // Interface colours.
    void ProcCoulDefUtil();
    void ProcChangeCoul();

    // Month grid.
    void ProcListeMois();
    void ProcListeAnnees();
    void ProcAujourdhui();
    void ProcPrepareMois(qint16 mois, qint16 annee);
    void JourClick(int index);

    // Moon phase and sky.
    // Gives both sky pictures the sky as background and the moon and stars as drawing colour.
    void colorierCiel();
    void ProcPhaseLune();
    void DessineCiel();
    void DessineLune();

    // Views.
    void ProcDispCompteur();
    void ProcDispLune();

    // The configuration button's work: hands the sky and moon-and-stars colours over, shows
    // `configuration` modally, takes the colours back, recolours the sky pictures and rebuilds
    // the year list from the year range, then selects today.
    void ouvrirConfiguration(forms::Form& configuration);

    // Opens the tip window at the end of the load; set by the tip window's module.
    static inline std::function<void()> ouvrirConseils;
    // Opens the About window; set by the About window's module.
    static inline std::function<void()> ouvrirApropos;
    // Opens the configuration window; set by the configuration window's module.
    static inline std::function<void()> ouvrirConfig;
    // Shows or unloads the toolbox; set by the toolbox's module.
    static inline std::function<void(bool show)> basculerBOutils;

    // The window-level state, read-only from outside.
    const CouleurRVB& ciel() const { return Ciel; }
    const QString& anDebListe() const { return AnDebListe; }
    qint16 jourSel() const { return JourSel; }
    const QString& dateAff() const { return DateAff; }
    bool premierClic() const { return PremierClic; }
    platform::DATE dateGreg() const { return DateGreg; }
    double phaseLune() const { return PhaseLune; }
    bool fenAgrandie() const { return FenAgrandie; }
    bool affCompteur() const { return AffCompteur; }
    bool affLune() const { return AffLune; }
    // The phase the moon picture shows until the next day click.
    void setPhaseLune(double phase) { PhaseLune = phase; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void onCloseRequest() override;

private:
    // Window-level state; the sky and the moon-and-stars colours as read from the store.
    CouleurRVB Ciel, Lune;
    QString AnDebListe, AnFinListe;
    qint16 JourSel = 0;
    QString DateAff;
    bool MoisReforme = false, Avant1582Oct = false, AvantAn1582 = false;
    bool PremierClic = false;
    platform::DATE DateGreg = 0;
    double PhaseLune = 0;
    bool FenAgrandie = false, AffCompteur = false, AffLune = false;
    platform::DATE DatePrem = 0, DateDeux = 0;
    QString DateAujourdhui;
    QVariant DatePremCopie;
    QString TxtPremDate, TxtDeuxDate, LongPremDate, LongDeuxDate;

    // The colour dialog and the help.
    platform::CommonDialog CommonDialog1;

    // The load, in the order of its steps.
    void chargement();
    // Applies every later change of the interface colours to this window while it is loaded.
    void ecouterCouleurs();
    // The five settings stored with their defaults when missing, the sky pictures' colours and
    // the year range of this run; returns the start-up style.
    QString lireReglagesDemarrage();
    void disposerAuDemarrage(const QString& style);
    // The tooltip option, the help file, the tip option and the tip window.
    void lireOptions();
    // The captions of the two option buttons, from BulAide and ConseilDem.
    void montrerInfoBulles();
    void montrerConseilDem();
    void connecterGrille();
    void connecterCouleurs();
    void connecterOptions();
    void cacherMenu();
    void connecterCompteur();
    // The counter, today and copy buttons.
    void CmdPremDateClick();
    void CmdDeuxDateClick();
    void CmdDateAJClick();
    void CmdDateJourClick();
    void CmdCopierClick();
    // The shown date becomes the second date of the counter.
    void retenirDeuxiemeDate();
    void connecterVues();
    // The view buttons and the month-and-year button.
    void basculerCompteur();
    void basculerLune();
    void couvrirListes();
    void montrerListes();
    void layoutNormal();
    void layoutAgrandi();
    void listeMoisClick();
    void listeAnneesClick();
    void ProcActualiseMois();
    qint16 ProcMoisChoisi() const;
    qint16 ProcAnneeChoisie() const;
    void ProcFinMois(qint16 n);
    void ProcRetablitJours();
    void ProcJoursSupprimes();
    QString formeCourte() const;
};

// The long date of `text`, weekday capitalised: "Dimanche 18 novembre 2001"; the parts split at
// the first three blanks.
struct DateLongue {
    QString jour, numero, mois, annee;
    QString texte() const;
};
DateLongue decoupeDateLongue(const QString& longue);
QString majusculeJour(const QString& mot);
// The moon phase of a date (Julian dates before 15 October 1582 moved ten days forward), and the
// Gregorian date it was computed for.
double phaseLunaire(int jour, int mois, int annee, platform::DATE* dateGreg);
QString decalageJulien(const QString& mot);

} // namespace app
