// The tip-of-the-day window: one tip at random from the tips file beside the program, the next
// tip on request, and the check box that switches the tips at start-up on or off.
#pragma once

#include "tools/OutilFenetre.h"
#include "ui_Conseils.h"

#include <QString>
#include <QStringList>

namespace app {

class Conseils : public forms::FormWith<ui::Conseils>, public SurFenPrin {
    Q_OBJECT
public:
    Conseils();

    // Fills the tips from the file `sFile` and picks the first tip; false when the path is empty
    // or names no ordinary, visible file. A file that can't be opened throws.
    bool LoadTips(const QString& sFile);
    // Shows the current tip; nothing while there is no tip.
    void DisplayCurrentTip();
    // The next tip, back to the first after the last.
    void NextTip();

    // The folder the tips file is read from: the program's folder unless set.
    void setDossier(const QString& dossier) { m_dossier = dossier; }

    // The tips (TipList), in file order, and the number of the one shown (CurrentTip, from 1; 0
    // until the first pick).
    const QStringList& tipList() const { return m_tipList; }
    qint32 currentTip() const { return m_currentTip; }

signals:
    // The load is done: the start-up window, if still there, closes.
    void demarrageTermine();

protected:
    void onLoad() override;

private:
    void chargement();
    void appliquerCouleurs();
    void PickRandomTip();
    void chkLoadTipsAtStartupClick();

    QString m_dossier;
    QStringList m_tipList;
    qint32 m_currentTip = 0;
};

// The lines of a text: each line end (LF, CR LF or CR) ends a line; a last line without a line
// end counts too, an empty text has none.
QStringList lignesTexte(const QString& texte);

} // namespace app
