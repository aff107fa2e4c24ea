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
        clic(QStringLiteral("Jour"), jour - 1);
    }
    void clic(const QString& bouton, int index = -1) {
        fen->ctl<button::VykBttn>(bouton, index)->Click(index < 0 ? 0 : index);
    }
    // The right button pressed on a button.
    void clicDroit(const QString& bouton) {
        fen->ctl<button::VykBttn>(bouton)->MouseDown(2, 0, 0, 0);
    }
    void survoler(const QString& bouton) {
        QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(fen->ctl<button::VykBttn>(bouton), &entree);
    }
    QString legende(const QString& bouton) const {
        return fen->ctl<button::VykBttn>(bouton)->caption();
    }
};
