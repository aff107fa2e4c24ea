// The main window fixture with the widest year range and a way to show a date.
#pragma once

#include "FenPrinFixture.h"

#include <QEnterEvent>
#include <ostream>

class LuneTest : public FenPrinTest {
protected:
    void SetUp() override {
        FenPrinTest::SetUp();
        app::reglages::AnneeDebut.ecrireTexte("1501");
        app::reglages::AnneeFin.ecrireTexte("9999");
    }

    // Chooses the month and clicks the day, as the user does.
    void montrer(int annee, int mois, int jour) {
        choisir(annee, mois);
        clic(fen->ui.Jour[jour - 1], jour - 1);
    }
    static void clic(button::VykBttn* bouton, int index = 0) { bouton->Click(index); }
    // A button of a table of buttons, by its name.
    button::VykBttn* bouton(const char* nom) const {
        return fen->ctl<button::VykBttn>(QString::fromLatin1(nom));
    }
    // The right button pressed on a button.
    static void clicDroit(button::VykBttn* bouton) { bouton->MouseDown(2, 0, 0, 0); }
    static void survoler(button::VykBttn* bouton) {
        QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(bouton, &entree);
    }
};
