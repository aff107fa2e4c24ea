// The main window: month grid, moon phase and sky, two-dates counter, views, options panel.
#pragma once

#include "Couleurs.h"
#include "platform/CommonDialog.h"
#include "platform/Date.h"
#include "ui_FenPrin.h"

#include <QDate>

namespace app {

class FenPrin : public forms::FormWith<ui::FenPrin> {
    Q_OBJECT
public:
    FenPrin();

    // The configuration button's work: shows `configuration` modally, then selects today. The
    // year list and the sky pictures follow the program's year range and sky and moon colours as
    // they change.
    void ouvrirConfiguration(forms::Form& configuration);

    // A day button's click: the long date, the moon phase and the sky pictures of that day.
    void JourClick(int index);

    // The window-level state, read-only from outside.
    int anDebListe() const { return m_anDebListe; }
    qint16 jourSel() const { return m_jourSel; }
    // The day shown, invalid before the first.
    const QDate& dateAff() const { return m_dateAff; }
    bool premierClic() const { return m_premierClic; }
    platform::DATE dateGreg() const { return m_dateGreg; }
    double phaseLune() const { return m_phaseLune; }
    bool fenAgrandie() const { return m_fenAgrandie; }
    bool affCompteur() const { return m_affCompteur; }
    bool affLune() const { return m_affLune; }
    // The phase the moon picture shows until the next day click.
    void setPhaseLune(double phase) { m_phaseLune = phase; }

signals:
    // The load has come to the point where the start-up window closes, just before the window
    // shows.
    void demarrageTermine();
    // The end of the load, when tips at start-up are on.
    void conseilsDemandes();
    void aproposDemande();
    void configurationDemandee();
    // The toolbox button: shows the toolbox, or unloads it when it is loaded.
    void boiteAOutilsDemandee();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void onCloseRequest() override;

private:
    // The year list's range, the program's as the list was last built.
    int m_anDebListe = 0, m_anFinListe = 0;
    qint16 m_jourSel = 0;
    QDate m_dateAff;
    bool m_moisReforme = false, m_avant1582Oct = false, m_avantAn1582 = false;
    bool m_premierClic = false;
    platform::DATE m_dateGreg = 0;
    double m_phaseLune = 0;
    bool m_fenAgrandie = false, m_affCompteur = false, m_affLune = false;
    platform::DATE m_datePrem = 0, m_dateDeux = 0;
    platform::DATE m_datePremCopie = 0;
    QString m_txtPremDate, m_txtDeuxDate, m_longPremDate, m_longDeuxDate;

    // The colour dialog and the help.
    platform::CommonDialog m_dialogue;

    // The load, in the order of its steps.
    void chargement();
    // Follows the program's settings while the window is loaded: the interface colours, the sky
    // and moon colours, the two options and the year range.
    void ecouterReglages();
    void disposerAuDemarrage(const QString& style);
    // The captions of the two option buttons, from the options.
    void montrerInfoBulles();
    void montrerConseilDem();

    // Interface colours.
    void ProcCoulDefUtil();
    // The colour dialog for colour c: the colour confirmed, or c's own on cancel; any other
    // failure of the dialog goes to the caller.
    CouleurInterface ProcChangeCoul(Coul c);
    void connecterCouleurs();
    void connecterOptions();
    void cacherMenu();

    // Month grid.
    void connecterGrille();
    void ProcListeMois();
    void ProcListeAnnees();
    void ProcAujourdhui();
    // The year list rebuilt on the program's range, and today selected.
    void suivreAnnees();
    // Today in the lists, or no year selected when today's year is not in the list.
    void selectionnerAujourdhui();
    void ProcPrepareMois(qint16 mois, qint16 annee);
    void listeMoisClick();
    void listeAnneesClick();
    void ProcActualiseMois();
    qint16 ProcMoisChoisi() const;
    qint16 ProcAnneeChoisie() const;
    void ProcFinMois(qint16 n);
    void ProcRetablitJours();
    void ProcJoursSupprimes();

    // Moon phase and sky.
    // Gives both sky pictures the sky as background and the moon and stars as drawing colour.
    void colorierCiel();
    void ProcPhaseLune();
    void DessineCiel();
    void DessineLune();

    // The counter, today and copy buttons.
    void connecterCompteur();
    void CmdPremDateClick();
    void CmdDeuxDateClick();
    void CmdDateAJClick();
    void CmdDateJourClick();
    void CmdCopierClick();
    // The shown date becomes the second date of the counter.
    void retenirDeuxiemeDate();
    QString formeCourte() const;

    // Views: the view buttons and the month-and-year button.
    void connecterVues();
    void ProcDispCompteur();
    void ProcDispLune();
    void basculerCompteur();
    void basculerLune();
    void couvrirListes();
    void montrerListes();
    // The normal or the enlarged geometry of the window and its side bars.
    void disposer(bool agrandie);
};

// The long date of a day, weekday capitalised: "Dimanche 18 novembre 2001". With `julien`, the
// weekday is the Julian calendar's for the same numbers, three days on.
QString dateLongue(const QDate& date, bool julien = false);
// The moon phase of a date (Julian dates before 15 October 1582 moved ten days forward), and the
// Gregorian date it was computed for.
double phaseLunaire(int jour, int mois, int annee, platform::DATE* dateGreg);

} // namespace app
