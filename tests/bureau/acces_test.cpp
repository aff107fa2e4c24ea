// What a screen reader finds in the windows: every control named, the buttons and panels as push
// buttons that can be pressed, the configuration window's bars within reach of Tab.
#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "OutilsFixture.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/ControlFactory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QScrollBar>

namespace {

struct Objet {
    QString chemin; // object names from the window down, for the failure messages
    QAccessibleInterface* iface;
    QAccessibleInterface* parent;
};

void parcourir(QAccessibleInterface* iface, QAccessibleInterface* parent, const QString& chemin,
               std::vector<Objet>& out) {
    const QString nom = iface->object() ? iface->object()->objectName() : QString();
    const QString ici = chemin + QLatin1Char('/') + (nom.isEmpty() ? QStringLiteral("-") : nom);
    out.push_back({ici, iface, parent});
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* enfant = iface->child(i)) {
            parcourir(enfant, iface, ici, out);
        }
    }
}

// The accessibility tree of a window, hidden controls included.
std::vector<Objet> arbre(QWidget* fenetre) {
    std::vector<Objet> out;
    parcourir(QAccessible::queryAccessibleInterface(fenetre), nullptr, QString(), out);
    return out;
}

// Plain containers (frames, lines, pictures) need no name, nor a drop-down list's own list, nor
// a label that shows nothing yet.
bool sansNom(const Objet& o) {
    if (auto* label = qobject_cast<QLabel*>(o.iface->object())) {
        return label->text().isEmpty();
    }
    return o.iface->role() == QAccessible::Client ||
           (o.iface->role() == QAccessible::List && o.parent &&
            o.parent->role() == QAccessible::ComboBox);
}

bool boutonOuPanneau(const Objet& o) {
    return qobject_cast<button::VykBttn*>(o.iface->object()) ||
           (o.parent && qobject_cast<com::HostedControl*>(o.parent->object()));
}

QStringList actions(QAccessibleInterface* iface) {
    QAccessibleActionInterface* a = iface->actionInterface();
    return a ? a->actionNames() : QStringList();
}

// Fails on every unnamed control of the window, on a label that doesn't read as it shows, and on a
// button or panel that isn't a push button, or can't be pressed while enabled. Returns how many
// buttons and panels it saw.
int verifier(forms::Form& f) {
    SCOPED_TRACE(f.name().toStdString());
    int boutons = 0;
    for (const Objet& o : arbre(f.window())) {
        if (!sansNom(o) && o.iface->text(QAccessible::Name).trimmed().isEmpty()) {
            ADD_FAILURE() << "unnamed: " << o.chemin.toStdString() << " (role 0x" << std::hex
                          << o.iface->role() << ")";
        }
        if (auto* label = qobject_cast<QLabel*>(o.iface->object())) {
            const QString donne = label->accessibleName();
            EXPECT_EQ(o.iface->text(QAccessible::Name), donne.isEmpty() ? label->text() : donne)
                << o.chemin.toStdString();
        }
        if (!boutonOuPanneau(o)) {
            continue;
        }
        ++boutons;
        EXPECT_EQ(o.iface->role(), QAccessible::Button) << o.chemin.toStdString();
        const bool actif = !o.iface->state().disabled;
        EXPECT_EQ(actions(o.iface).contains(QAccessibleActionInterface::pressAction()), actif)
            << o.chemin.toStdString();
    }
    return boutons;
}

QString nom(QObject* o) {
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}

void appuyer(QObject* o) {
    QAccessible::queryAccessibleInterface(o)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

class AccesTest : public FenPrinTest {
protected:
    void TearDown() override {
        if (config) {
            config->Unload();
        }
        FenPrinTest::TearDown();
    }
    std::unique_ptr<app::Configure> config;
};

TEST_F(AccesTest, MainAndConfigurationWindowsNameEveryControl) {
    ASSERT_TRUE(charger());
    EXPECT_GT(verifier(*fen), 31 + 8);
    config = std::make_unique<app::Configure>();
    config->Show();
    EXPECT_GT(verifier(*config), 8);
}

TEST_F(AccesTest, NamesSayWhatTheControlsDo) {
    ASSERT_TRUE(charger());
    struct Cas {
        const char* controle;
        int index;
        const char* nom;
    };
    const Cas cas[] = {
        {"Jour", 4, "5"},                // its caption
        {"CmdFermer", -1, "Fermer"},     // "x" says nothing
        {"CmdReduire", -1, "Réduire"},   // nor does "-"
        {"CmdCompteur", -1, "Compteur"}, // a picture: its tooltip, even with tooltips off
        {"Forme1", -1, "Bordure de la fenêtre"},
        {"CmdAnMois", -1, "Choix du mois et de l'année"},
        {"PopUpInfos", -1, "Configuration des couleurs, etc."}, // a panel's caption
        {"Fond", -1, "Fond de la fenêtre"},
    };
    app::programme().BulAide = false;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.controle);
        QWidget* w = fen->control(QString::fromLatin1(c.controle), c.index);
        EXPECT_EQ(nom(forms::containerWidget(w)), QString::fromUtf8(c.nom));
    }
    // A caption set at run time names the button.
    auto* anMois = fen->ui.CmdAnMois;
    anMois->setAccessibleName(QString());
    anMois->setCaption(QStringLiteral("18/11/2001"));
    EXPECT_EQ(nom(anMois), QStringLiteral("18/11/2001"));
}

TEST(AccesBouton, TheNameGivenWinsThenTheCaptionThenTheTooltip) {
    struct Cas {
        const char *donne, *legende, *bulle, *description, *attendu;
    };
    const Cas cas[] = {
        {"Fermer", "x", "Fermeture", "", "Fermer"},
        {"", "Lundi", "Jour", "Jour", "Lundi"},
        {"", "", "Compteur", "Phases", "Compteur"},
        {"", "", "", "Phases de la Lune", "Phases de la Lune"},
        {"", " ", "", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        button::VykBttn b;
        b.setAccessibleName(QString::fromUtf8(c.donne));
        b.setCaption(QString::fromUtf8(c.legende));
        b.setToolTipText(QString::fromUtf8(c.bulle));
        b.setAccessibleDescription(QString::fromUtf8(c.description));
        EXPECT_EQ(nom(&b).trimmed(), QString::fromUtf8(c.attendu));
    }
}

TEST_F(AccesTest, PressingThroughTheInterfaceClicks) {
    ASSERT_TRUE(charger());
    appuyer(fen->ui.Jour[14]);
    EXPECT_TRUE(dateJour().contains(QStringLiteral("15 novembre 2001")))
        << dateJour().toStdString();

    // A disabled bar offers no press, and a press asked anyway does nothing.
    auto* barre = fen->ui.Forme4;
    int clics = 0;
    QObject::connect(barre, &button::VykBttn::Click, [&clics](int) { ++clics; });
    EXPECT_FALSE(actions(QAccessible::queryAccessibleInterface(barre))
                     .contains(QAccessibleActionInterface::pressAction()));
    appuyer(barre);
    EXPECT_EQ(clics, 0);

    // A panel is pressed as the left button clicks it.
    auto* panneau = fen->ui.FondTexteNBJ;
    QStringList evenements;
    QObject::connect(panneau, &com::HostedControl::controlEvent,
                     [&evenements](const QString& n, QVariantList&) { evenements << n; });
    appuyer(panneau->container());
    EXPECT_EQ(evenements, QStringList({"MouseDown", "MouseUp", "Click"}));
}

TEST_F(AccesTest, TabReachesTheConfigurationBars) {
    ASSERT_TRUE(charger());
    config = std::make_unique<app::Configure>();
    config->Show();
    QWidget* fenetre = config->window();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    config->ui.CmdCoulCiel->setFocus(Qt::TabFocusReason);
    QSet<QString> atteints;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        atteints.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* barre : {"Rouge", "Vert", "Bleu", "ScrollDeb", "ScrollFin"}) {
        EXPECT_TRUE(atteints.contains(QString::fromLatin1(barre))) << barre;
    }
    // Once there, the keys set the value.
    forms::ScrollBar* rouge = config->ui.Rouge;
    rouge->setFocus(Qt::TabFocusReason);
    const int avant = rouge->Value();
    QTest::keyClick(rouge, Qt::Key_Right);
    EXPECT_EQ(rouge->Value(), avant + 1);
    QTest::keyClick(rouge, Qt::Key_PageDown);
    EXPECT_EQ(rouge->Value(), avant + 11);
    QTest::keyClick(rouge, Qt::Key_Left);
    EXPECT_EQ(rouge->Value(), avant + 10);
}

class AccesOutilsTest : public OutilsTest {};

TEST_F(AccesOutilsTest, EveryOtherWindowNamesItsButtonsAndPanels) {
    std::vector<forms::Form*> formes = {
        &forms::instance<app::FenBOutils>(),    &forms::instance<app::FenCalendrier>(),
        &forms::instance<app::FenPaques>(),     &forms::instance<app::FenJourPlus>(),
        &forms::instance<app::FenMiniCalend>(), &forms::instance<app::FenHorloge>(),
        &forms::instance<app::FenLoterie>(),    &forms::instance<app::FenInitialise>(),
        &forms::instance<app::Fen2001>(),       &forms::instance<app::Fen2010>(),
        &forms::instance<app::Apropos>(),       &forms::instance<app::Conseils>()};
    for (forms::Form* f : formes) {
        f->Load();
        EXPECT_GT(verifier(*f), 0);
        f->Unload();
    }
}

} // namespace
