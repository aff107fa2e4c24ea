// The toolbox: a three-by-three grid of picture buttons, eight that open or close a tool window
// each and one for help. Owned by the main window.
#pragma once

#include "OutilFenetre.h"
#include "platform/CommonDialog.h"
#include "ui_FenBOutils.h"

#include <QString>
#include <functional>
#include <vector>

namespace app {

class FenBOutils : public forms::FormWith<ui::FenBOutils> {
    Q_OBJECT
public:
    FenBOutils();

    // Shows the program's toolbox, owned by the main window, or unloads it.
    static void basculer(bool afficher);

    // One tool button: the button, its tooltip and the window it opens.
    struct Outil {
        button::VykBttn* ui::FenBOutils::*bouton;
        QString bulle;
        std::function<forms::Form&()> fenetre;
        // The toolbox's flags, which the tool window keeps.
        OutilDeBoite& etat() const { return dynamic_cast<OutilDeBoite&>(fenetre()); }
    };
    // The eight tool buttons, row by row.
    static const std::vector<Outil>& outils();

    // A tool button's click: opens its tool when the tool counts as closed, else unloads it.
    static void basculerOutil(const Outil& outil);

    platform::CommonDialog CommonDialog1;

protected:
    void onLoad() override;
    void onActivate() override;
    // The close button, and a close asked by the window system: unloads the toolbox, the tools
    // staying open.
    void onCloseRequest() override;

private:
    void placer();
};

} // namespace app
