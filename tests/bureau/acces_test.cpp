// What a screen reader finds in the windows: every control named, the buttons and panels as push
// buttons that can be pressed, the bars with the values they stand for and within reach of Tab,
// no decoration, nothing out of sight reached with Tab, the clock's time, caption changes told.
#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "EcouteNoms.h"
#include "OutilsFixture.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/ControlFactory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QRegularExpression>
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

// The names of the controls Tab and Shift+Tab reach, going round the window from `depart`.
QSet<QString> atteintsParTab(QWidget* depart) {
    QWidget* fenetre = depart->window();
    fenetre->activateWindow();
    if (!QTest::qWaitForWindowActive(fenetre)) {
        ADD_FAILURE() << "window not active";
        return {};
    }
    QSet<QString> atteints;
    for (const Qt::Key touche : {Qt::Key_Tab, Qt::Key_Backtab}) {
        depart->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 120; ++i) {
            QTest::keyClick(QApplication::focusWidget(), touche);
            atteints.insert(QApplication::focusWidget()->objectName());
        }
    }
    return atteints;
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
        {"CmdAnMois", -1, "Choix du mois et de l'année"},
        {"PopUpInfos", -1, "Configuration des couleurs, etc."}, // a panel's caption
        {"Fond", -1, "Fond de la fenêtre"},
    };
    app::programme().setBulAide(false);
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

TEST_F(AccesTest, APanelTellsWhenItsCaptionChanges) {
    ASSERT_TRUE(charger());
    config = std::make_unique<app::Configure>();
    config->Show();
    QWidget* annee = forms::containerWidget(config->ui.TextAnDeb);
    EcouteNoms ecoute;
    config->ui.ScrollDeb->setValue(1850);
    ASSERT_EQ(ecoute.recus().size(), 1U);
    EXPECT_EQ(ecoute.recus()[0].objet, annee);
    EXPECT_EQ(ecoute.recus()[0].nom, QStringLiteral("1850"));

    // The same caption again changes nothing, and tells nothing.
    ecoute.oublier();
    config->ui.TextAnDeb->put(QStringLiteral("Caption"), QStringLiteral("1850"));
    EXPECT_TRUE(ecoute.recus().empty());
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

TEST_F(AccesTest, BarsReportTheValuesTheyStandFor) {
    ASSERT_TRUE(charger());
    config = std::make_unique<app::Configure>();
    config->Show();
    struct Cas {
        forms::ScrollBar* barre;
        int mini, maxi;
    };
    const Cas cas[] = {{config->ui.Rouge, 0, 255},
                       {config->ui.Vert, 0, 255},
                       {config->ui.Bleu, 0, 255},
                       {config->ui.ScrollDeb, 1501, 9999},
                       {config->ui.ScrollFin, 100, 9999}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.barre->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.barre);
        QAccessibleValueInterface* valeur = iface->valueInterface();
        ASSERT_TRUE(valeur);
        EXPECT_EQ(valeur->currentValue().toInt(), c.barre->Value());
        EXPECT_EQ(iface->text(QAccessible::Value), QString::number(c.barre->Value()));
        EXPECT_EQ(valeur->minimumValue().toInt(), c.mini);
        EXPECT_EQ(valeur->maximumValue().toInt(), c.maxi);
    }
    // The years as the window shows them, and set through the interface as with the keys.
    auto* annees = QAccessible::queryAccessibleInterface(config->ui.ScrollDeb)->valueInterface();
    EXPECT_EQ(annees->currentValue().toString(),
              config->ui.TextAnDeb->get(QStringLiteral("Caption")).toString());
    annees->setCurrentValue(1800);
    EXPECT_EQ(config->ui.ScrollDeb->Value(), 1800);
    EXPECT_EQ(config->ui.TextAnDeb->get(QStringLiteral("Caption")).toString(),
              QStringLiteral("1800"));
}

TEST(AccesBarre, ABarReportsItsBoundsLowFirstAndTakesOnlyValuesWithin) {
    struct Cas {
        int min, max, valeur, demande, obtenu;
    };
    const Cas cas[] = {
        {0, 255, 10, 300, 255},
        {10, 0, 7, -4, 0}, // Min above Max: the arrow towards Min counts up
        {-5, 5, -5, 2, 2},
        {9999, 100, 2000, 1, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        forms::HScrollBar barre;
        barre.setMin(c.min);
        barre.setMax(c.max);
        barre.setValue(c.valeur);
        QAccessibleValueInterface* v =
            QAccessible::queryAccessibleInterface(&barre)->valueInterface();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->currentValue().toInt(), c.valeur);
        EXPECT_EQ(v->minimumValue().toInt(), std::min(c.min, c.max));
        EXPECT_EQ(v->maximumValue().toInt(), std::max(c.min, c.max));
        v->setCurrentValue(c.demande);
        EXPECT_EQ(barre.Value(), c.obtenu);
    }
}

TEST_F(AccesTest, TabPassesOverWhatTheWindowDoesntShow) {
    ASSERT_TRUE(charger());
    fen->Show();
    const QStringList compteur = {"CmdPremDate", "CmdDeuxDate", "CmdDateAJ"};
    const QStringList listes = {"LDAnnee", "LDMois"};
    const auto verifierTab = [&](const QStringList& vus, const QStringList& caches) {
        const QSet<QString> atteints = atteintsParTab(fen->ui.CmdDateJour);
        for (const QString& n : vus) {
            EXPECT_TRUE(atteints.contains(n)) << n.toStdString();
        }
        for (const QString& n : caches) {
            EXPECT_FALSE(atteints.contains(n)) << n.toStdString();
        }
        EXPECT_TRUE(atteints.contains(QStringLiteral("Jour")));
    };
    // The normal view cuts the counter off, and the month-and-year button covers the lists.
    {
        SCOPED_TRACE("normal view");
        verifierTab({"CmdAnMois"}, compteur + listes);
    }
    appuyer(fen->ui.CmdCompteur);
    {
        SCOPED_TRACE("counter view");
        verifierTab(compteur + QStringList{"CmdAnMois"}, listes);
    }
    appuyer(fen->ui.CmdCompteur);
    appuyer(fen->ui.CmdAnMois);
    {
        // The counter's buttons are still shown, below the window's edge.
        SCOPED_TRACE("normal view again, the lists uncovered");
        ASSERT_TRUE(fen->ui.CmdPremDate->isVisibleTo(fen->window()));
        verifierTab(listes, compteur);
    }
    emit fen->ui.CmdBOutils->MouseDown(2, 0, 0, 0);
    {
        SCOPED_TRACE("the lists covered again");
        ASSERT_TRUE(fen->ui.LDMois->isVisibleTo(fen->window()));
        verifierTab({"CmdAnMois"}, compteur + listes);
    }
}

class AccesOutilsTest : public OutilsTest {};

// Every window but the main and configuration windows.
std::vector<forms::Form*> autresFenetres() {
    return {&forms::instance<app::FenBOutils>(),    &forms::instance<app::FenCalendrier>(),
            &forms::instance<app::FenPaques>(),     &forms::instance<app::FenJourPlus>(),
            &forms::instance<app::FenMiniCalend>(), &forms::instance<app::FenHorloge>(),
            &forms::instance<app::FenLoterie>(),    &forms::instance<app::FenInitialise>(),
            &forms::instance<app::Fen2001>(),       &forms::instance<app::Fen2010>(),
            &forms::instance<app::Apropos>(),       &forms::instance<app::Conseils>()};
}

TEST_F(AccesOutilsTest, DecorationIsLeftOut) {
    std::vector<forms::Form*> formes = {&prin(), &forms::instance<app::Configure>()};
    const std::vector<forms::Form*> autres = autresFenetres();
    formes.insert(formes.end(), autres.begin(), autres.end());
    const QRegularExpression barre(QStringLiteral("^Forme[1-8]$"));
    for (forms::Form* f : formes) {
        SCOPED_TRACE(f->name().toStdString());
        f->Load();
        QSet<QObject*> vus;
        for (const Objet& o : arbre(f->window())) {
            vus.insert(o.iface->object());
            // Each object is found again where its parent lists it.
            if (o.parent) {
                const int i = o.parent->indexOfChild(o.iface);
                ASSERT_GE(i, 0) << o.chemin.toStdString();
                EXPECT_EQ(o.parent->child(i)->object(), o.iface->object())
                    << o.chemin.toStdString();
            }
        }
        int barres = 0;
        for (QWidget* w : f->allControls()) {
            if (barre.match(w->objectName()).hasMatch()) {
                ++barres;
                // A disabled bar only frames the window; the main window's moon-phase bar speaks.
                EXPECT_EQ(vus.contains(w), w->isEnabled()) << w->objectName().toStdString();
            }
        }
        EXPECT_GE(barres, 6);
        if (f != &prin()) {
            f->Unload();
        }
    }
}

TEST_F(AccesOutilsTest, TheClockIsNamedAndSaysTheTimeItShows) {
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(15, 30, 12)));
    auto& horloge = forms::instance<app::FenHorloge>();
    horloge.Show();
    EXPECT_EQ(horloge.window()->windowTitle(), QString());
    EXPECT_EQ(nom(horloge.window()), QStringLiteral("Horloge analogique"));
    QWidget* cadran = horloge.ui.FondHorloge;
    EXPECT_EQ(nom(cadran), QStringLiteral("Il est 15 h 30"));

    EcouteNoms ecoute;
    struct Cas {
        QTime heure;
        const char* dit;
        bool change;
    };
    const Cas cas[] = {
        {QTime(15, 30, 59), "Il est 15 h 30", false}, // the same minute: nothing to tell
        {QTime(15, 31, 0), "Il est 15 h 31", true},
        {QTime(0, 5, 0), "Il est 0 h 05", true},
        {QTime(23, 59, 59), "Il est 23 h 59", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dit);
        ecoute.oublier();
        platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), c.heure));
        horloge.DeplaceAiguilles();
        EXPECT_EQ(nom(cadran), QString::fromUtf8(c.dit));
        ASSERT_EQ(ecoute.recus().size(), c.change ? 1U : 0U);
        if (c.change) {
            EXPECT_EQ(ecoute.recus()[0].objet, cadran);
            EXPECT_EQ(ecoute.recus()[0].nom, QString::fromUtf8(c.dit));
        }
    }
}

TEST_F(AccesOutilsTest, EveryOtherWindowNamesItsButtonsAndPanels) {
    for (forms::Form* f : autresFenetres()) {
        f->Load();
        EXPECT_GT(verifier(*f), 0);
        f->Unload();
    }
}

} // namespace
