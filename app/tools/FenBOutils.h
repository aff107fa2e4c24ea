// The toolbox: a three-by-three grid of picture buttons, eight that open or close a tool window
// each and one for help. Owned by the main window.
#pragma once

#include "OutilFenetre.h"
#include "platform/CommonDialog.h"
#include "ui_FenBOutils.h"

#include <QString>
#include <vector>

namespace app {

class FenBOutils : public forms::FormWith<ui::FenBOutils>, public SurFenPrin {
    Q_OBJECT
public:
    FenBOutils();

    // Shows the toolbox, owned by the main window, or unloads it.
    void basculer(bool afficher);

    // One tool button: the button, its tooltip and the window it opens, with the toolbox's flags
    // that window keeps.
    class Outil {
    public:
        template <class Fenetre>
        Outil(button::VykBttn* ui::FenBOutils::*leBouton, Fenetre& fenetre)
            : bouton(leBouton), m_fenetre(&fenetre), m_etat(&fenetre) {}

        button::VykBttn* ui::FenBOutils::*bouton;
        QString bulle;
        forms::Form& fenetre() const { return *m_fenetre; }
        OutilDeBoite& etat() const { return *m_etat; }

    private:
        forms::Form* m_fenetre;
        OutilDeBoite* m_etat;
    };
    // The eight tool windows, each by its button; the buttons' own tooltips go with them.
    void setOutils(std::vector<Outil> outils);
    // The eight tool buttons, row by row.
    const std::vector<Outil>& outils() const { return m_outils; }

    // A tool button's click: opens its tool when the tool counts as closed, else unloads it.
    static void basculerOutil(const Outil& outil);

protected:
    void onLoad() override;
    void onActivate() override;
    // The close button, and a close asked by the window system: unloads the toolbox, the tools
    // staying open.
    void onCloseRequest() override;

private:
    void placer();

    std::vector<Outil> m_outils;
    platform::CommonDialog CommonDialog1;
};

} // namespace app
