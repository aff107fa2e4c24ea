// A window's code naming a control its layout doesn't have.
#include "ui_Fenetre.h"

void cliquer(const ui::Fenetre& ui) {
    ui.CmdOK->Click(0);
    ui.CmdAbsent->Click(0);
}
