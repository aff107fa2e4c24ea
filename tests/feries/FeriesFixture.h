// A tool window of the program over its loaded main window, on a fresh store and a fixed clock
// (18 November 2001).
#pragma once

#include "FenPrinFixture.h"
#include "platform/forms/Controls.h"

template <class Fenetre> class OutilTest : public FenPrinTest {
protected:
    void SetUp() override {
        FenPrinTest::SetUp();
        forms::instance<app::FenPrin>().Load();
        outil.setFenPrin(forms::instance<app::FenPrin>());
    }

    void TearDown() override {
        outil.Unload();
        forms::instance<app::FenPrin>().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FenPrinTest::TearDown();
    }

    // A field or a spinner of a table of them, by its name.
    forms::TextBox* champ(const char* nom) const { return outil.template ctl<forms::TextBox>(nom); }
    forms::ScrollBar* curseur(const char* nom) const {
        return outil.template ctl<forms::ScrollBar>(nom);
    }
    // The user typing a whole new text into a field.
    static void taper(forms::TextBox* champ, const QString& texte) { champ->setText(texte); }
    void taper(const char* nom, const QString& texte) { taper(champ(nom), texte); }

    // Each interface colour a number of its own: CoulDeb 1 ... CoulVisu 7.
    static void numeroterCouleurs() {
        app::CouleursInterface couleurs;
        qint32 n = 0;
        for (app::Coul c : app::kCouls) {
            couleurs[c].setNumber(++n);
        }
        app::programme().setCouleurs(couleurs);
    }
    // The chrome and the window in numbered colours; bars next to each other run opposite ways.
    void verifierChrome() const {
        for (const char* nom : {"CmdDeplaceFen", "CmdFermer", "Forme2", "Forme4", "Forme7"}) {
            auto* b = outil.template ctl<button::VykBttn>(nom);
            EXPECT_EQ(b->gradientColorStart(), 1u) << nom;
            EXPECT_EQ(b->gradientColorEnd(), 2u) << nom;
        }
        for (const char* nom : {"Forme1", "Forme3", "Forme5", "Forme6"}) {
            auto* b = outil.template ctl<button::VykBttn>(nom);
            EXPECT_EQ(b->gradientColorStart(), 2u) << nom;
            EXPECT_EQ(b->gradientColorEnd(), 1u) << nom;
        }
        for (const char* nom : {"CmdDeplaceFen", "CmdFermer"}) {
            auto* b = outil.template ctl<button::VykBttn>(nom);
            EXPECT_EQ(b->foreColor(), 3u) << nom;
            EXPECT_EQ(b->highlightColor(), 4u) << nom;
        }
        EXPECT_EQ(outil.window()->palette().color(QPalette::Window), QColor(6, 0, 0));
    }

    Fenetre outil;
};
