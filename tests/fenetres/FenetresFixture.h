// The tip and About windows on a fresh store, with seven distinct interface colours.
#pragma once

#include "CouleursFixture.h"

#include <QWidget>

class FenetresTest : public CouleursTest {
protected:
    void SetUp() override {
        CouleursTest::SetUp();
        app::CouleursInterface couleurs;
        qint32 n = 0x102030;
        for (app::Coul c : app::kCouls) {
            couleurs[c].setNumber(n);
            n += 0x0B0D0F;
        }
        app::programme().setCouleurs(couleurs);
        app::programme().setBulAide(true);
    }

    void TearDown() override {
        detruireFenetres();
        CouleursTest::TearDown();
    }

    static QColor fond(const QWidget* w, QPalette::ColorRole role = QPalette::Window) {
        return w->palette().color(role);
    }
};

// A button's gradient and, for the buttons that have them, caption and highlight colours.
struct CouleursAttendues {
    const char* nom;
    app::Coul debut, fin;
    bool texte; // caption CoulTxt, highlight CoulLumiere
};

inline void verifierBoutons(const forms::Form& fenetre,
                            std::initializer_list<CouleursAttendues> cas) {
    for (const CouleursAttendues& c : cas) {
        SCOPED_TRACE(c.nom);
        const app::CouleursInterface& couleurs = app::programme().couleurs();
        const auto* b = fenetre.ctl<button::VykBttn>(QString::fromLatin1(c.nom));
        EXPECT_EQ(b->gradientColorStart(), couleurs[c.debut].ole());
        EXPECT_EQ(b->gradientColorEnd(), couleurs[c.fin].ole());
        if (c.texte) {
            EXPECT_EQ(b->foreColor(), couleurs.CoulTxt.ole());
            EXPECT_EQ(b->highlightColor(), couleurs.CoulLumiere.ole());
        }
    }
}
