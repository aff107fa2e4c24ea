// What a screen reader finds in the windows: every control named, the buttons and panels as push
// buttons that can be pressed, the bars with the values they stand for and within reach of Tab,
// no decoration, nothing out of sight reached with Tab nor shown, the clock's time, caption
// changes told, the on/off options checkable, the calendars' grids as tables of days, the mini
// calendar's paging labels as buttons, the About window's credits as text.
#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "EcouteNoms.h"
#include "OutilsFixture.h"
#include "PontAtspi.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/ControlFactory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <map>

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
// a label that shows nothing yet, nor a blank square of a table.
bool sansNom(const Objet& o) {
    if (auto* label = qobject_cast<QLabel*>(o.iface->object())) {
        return label->text().isEmpty();
    }
    return o.iface->role() == QAccessible::Client || o.iface->role() == QAccessible::Cell ||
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
        // An on/off option is a check box.
        EXPECT_EQ(o.iface->role(),
                  o.iface->state().checkable ? QAccessible::CheckBox : QAccessible::Button)
            << o.chemin.toStdString();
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
    QAccessibleActionInterface* a = QAccessible::queryAccessibleInterface(o)->actionInterface();
    ASSERT_TRUE(a) << o->objectName().toStdString() << " can't be pressed";
    a->doAction(QAccessibleActionInterface::pressAction());
}

QAccessible::State etat(QObject* o) {
    return QAccessible::queryAccessibleInterface(o)->state();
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

TEST_F(AccesTest, TheCounterShowsOnlyInTheCounterView) {
    ASSERT_TRUE(charger());
    fen->Show();
    QCoreApplication::processEvents();
    const QList<QWidget*> compteur = {
        fen->ui.CmdPremDate,  fen->ui.CmdDeuxDate,
        fen->ui.FondTexteNBJ, forms::containerWidget(fen->ui.FondTexteNBJ),
        fen->ui.TexteNBJ,     fen->ui.CmdDateAJ};
    const QList<QWidget*> toujours = {fen->ui.Jour[0], fen->ui.CmdCompteur, fen->ui.CmdApropos};
    const auto verifierVus = [&](bool compteurVu) {
        for (QWidget* w : compteur) {
            EXPECT_EQ(etat(w).invisible, !compteurVu) << w->objectName().toStdString();
        }
        for (QWidget* w : toujours) {
            EXPECT_FALSE(etat(w).invisible) << w->objectName().toStdString();
        }
    };
    {
        // Below the window's edge and under its bottom bars, though not hidden.
        SCOPED_TRACE("normal view");
        ASSERT_TRUE(fen->ui.CmdPremDate->isVisible());
        verifierVus(false);
    }
    EcouteNoms ecoute;
    appuyer(fen->ui.CmdCompteur);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("counter view");
        verifierVus(true);
        EXPECT_EQ(ecoute.evenements(fen->ui.CmdPremDate, QAccessible::ObjectShow).size(), 1U);
    }
    ecoute.oublier();
    appuyer(fen->ui.CmdCompteur);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("normal view again");
        verifierVus(false);
        EXPECT_EQ(ecoute.evenements(fen->ui.CmdPremDate, QAccessible::ObjectHide).size(), 1U);
        EXPECT_TRUE(ecoute.evenements(fen->ui.Jour[0], QAccessible::ObjectHide).empty());
    }
    // Through the moon view, where the counter is hidden, and back.
    for (button::VykBttn* vue : {fen->ui.CmdLune, fen->ui.CmdCompteur}) {
        appuyer(vue);
        QCoreApplication::processEvents();
    }
    ecoute.oublier();
    appuyer(fen->ui.CmdCompteur);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("normal view after the moon and counter views");
        verifierVus(false);
        EXPECT_EQ(ecoute.evenements(fen->ui.CmdPremDate, QAccessible::ObjectHide).size(), 1U);
    }
}

TEST_F(AccesTest, TheOnOffOptionsAreCheckBoxesNamedWithoutTheirMark) {
    ASSERT_TRUE(charger());
    struct Cas {
        button::VykBttn* bouton;
        const char* nom;
    };
    // On by default on a fresh store.
    const Cas cas[] = {{fen->ui.CmdBulAide, "Affichage des info-bulles"},
                       {fen->ui.CmdConseilDem, "Conseils au démarrage"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nomSeul = QString::fromUtf8(c.nom);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.bouton);
        EXPECT_EQ(iface->role(), QAccessible::CheckBox);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_TRUE(iface->state().checked);
        EXPECT_EQ(iface->text(QAccessible::Name), nomSeul);
        // The mark stays drawn.
        EXPECT_EQ(c.bouton->caption(), nomSeul + QStringLiteral(" «"));

        EcouteNoms ecoute;
        appuyer(c.bouton);
        EXPECT_FALSE(iface->state().checked);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_EQ(iface->text(QAccessible::Name), nomSeul);
        EXPECT_EQ(c.bouton->caption(), nomSeul);
        const auto changes = ecoute.evenements(c.bouton, QAccessible::StateChanged);
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_TRUE(changes[0].etats.checked);

        appuyer(c.bouton);
        EXPECT_TRUE(iface->state().checked);
        EXPECT_EQ(c.bouton->caption(), nomSeul + QStringLiteral(" «"));
    }
}

class AccesOutilsTest : public OutilsTest {
protected:
    // The windows these tests open besides the toolbox's.
    void TearDown() override {
        for (forms::Form* f : std::initializer_list<forms::Form*>{
                 &forms::instance<app::FenCalendrier>(), &forms::instance<app::FenMiniCalend>(),
                 &forms::instance<app::Apropos>()}) {
            f->Unload();
        }
        OutilsTest::TearDown();
    }
};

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

// The last name told for o, empty when none was.
QString ditNom(const EcouteNoms& ecoute, QObject* o) {
    QString dit;
    for (const EcouteNoms::Changement& c : ecoute.recus()) {
        if (c.objet == o) {
            dit = c.nom;
        }
    }
    return dit;
}

// The spinning numbers tell nothing; a ball that stops is told with its number, and the press
// that ends the draw tells every number drawn, on the button the user pressed.
TEST_F(AccesOutilsTest, TheLotteryTellsTheDrawNotTheSpin) {
    auto& lot = forms::instance<app::FenLoterie>();
    lot.Show();
    button::VykBttn* lance = lot.ui.CmdLanceBoule;
    EcouteNoms ecoute;
    const auto tourner = [&](int tics) {
        ecoute.oublier();
        for (int t = 0; t < tics; ++t) {
            lot.Tourne();
        }
        return ecoute.recus().size();
    };
    // What the last press told of each ball (1 to 7) and of the button (0).
    const auto presser = [&] {
        ecoute.oublier();
        clic(lance);
        std::map<int, std::vector<QString>> dits;
        for (const EcouteNoms::Changement& c : ecoute.recus()) {
            for (int i = 1; i <= 7; ++i) {
                if (c.objet == lot.ui.Etiquette1[i]) {
                    dits[i].push_back(c.nom);
                }
            }
            if (c.objet == lance) {
                dits[0].push_back(c.nom);
            }
        }
        return dits;
    };

    EXPECT_EQ(tourner(20), 0U);
    for (int m = 1; m <= 6; ++m) {
        SCOPED_TRACE(m);
        auto dits = presser();
        EXPECT_EQ(dits[m], std::vector<QString>{lot.ui.Etiquette1[m]->caption()});
        // The button's name changes at the first press only ("Boule suivante").
        EXPECT_EQ(dits[0].size(), m == 1 ? 1U : 0U);
        dits.erase(0);
        EXPECT_EQ(dits.size(), 1U);
        EXPECT_EQ(tourner(5), 0U);
    }
    auto dits = presser();
    QStringList tires;
    for (int i = 1; i <= 7; ++i) {
        tires << lot.ui.Etiquette1[i]->caption();
    }
    const QString annonce =
        QStringLiteral("Recommencer (numéros tirés : %1)").arg(tires.join(QStringLiteral(", ")));
    EXPECT_EQ(dits[7], std::vector<QString>{tires[6]});
    // Told once: a screen reader reads the button's name at each change it is told of.
    EXPECT_EQ(dits[0], std::vector<QString>{annonce});
    EXPECT_EQ(nom(lance), annonce);
    EXPECT_EQ(tourner(5), 0U);

    // Cleared numbers are no longer announced; the next draw spins silently again.
    ecoute.oublier();
    lot.EffaceNumeros();
    EXPECT_EQ(nom(lance), QStringLiteral("Recommencer"));
    EXPECT_EQ(ditNom(ecoute, lance), QStringLiteral("Recommencer"));
    EXPECT_EQ(presser()[0], std::vector<QString>{QStringLiteral("Boule suivante")});
    EXPECT_EQ(nom(lance), QStringLiteral("Boule suivante"));
    EXPECT_EQ(tourner(20), 0U);
}

// The lottery's settings window bears the lottery's title, but a name of its own.
TEST_F(AccesOutilsTest, TheLotterysSettingsWindowHasANameOfItsOwn) {
    auto& lot = forms::instance<app::FenLoterie>();
    lot.Show();
    clic(lot.ui.CmdNouvelleDonne);
    auto& reglages = forms::instance<app::FenInitialise>();
    ASSERT_TRUE(reglages.isLoaded());
    EXPECT_EQ(reglages.window()->windowTitle(), QStringLiteral("Tavelo - La fortune ?"));
    EXPECT_EQ(reglages.ui.CmdDeplaceFen->caption(), QStringLiteral("Tavelo - La fortune ?"));
    EXPECT_EQ(nom(lot.window()), QStringLiteral("Tavelo - La fortune ?"));
    EXPECT_EQ(nom(reglages.window()), QStringLiteral("Tavelo - Réglages de la fortune"));
}

// Tab reaches the lottery's background, which Space and Enter press as a click clears the
// numbers.
TEST_F(AccesOutilsTest, TheKeyboardClearsTheLotterysNumbers) {
    auto& lot = forms::instance<app::FenLoterie>();
    lot.Show();
    QWidget* fond = forms::containerWidget(lot.ui.FondLoterie);
    // The surface the panel draws on, which the panel's press reaches.
    QWidget* surface = fond;
    for (QWidget* w : fond->findChildren<QWidget*>()) {
        if (QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) ==
            QStringLiteral("Effacer les numéros")) {
            surface = w;
        }
    }
    const QSet<QString> atteints = atteintsParTab(lot.ui.CmdLanceBoule);
    ASSERT_TRUE(atteints.contains(surface->objectName())) << surface->objectName().toStdString();
    for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        lot.Tourne();
        surface->setFocus(Qt::TabFocusReason);
        QTest::keyClick(surface, touche);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(lot.ui.Etiquette1[i]->caption(), QStringLiteral("0")) << touche << " " << i;
        }
    }
    lot.Tourne();
    QTest::keyClick(surface, Qt::Key_A);
    EXPECT_NE(lot.ui.Etiquette1[1]->caption(), QStringLiteral("0"));
}

// The clock has no close button: Tab reaches its face, which reads the time, and Escape closes
// it as its toolbox button does.
TEST_F(AccesOutilsTest, TheKeyboardReachesAndClosesTheClock) {
    boite().basculer(true);
    clic(boite().ui.CmdHorloge);
    auto& horloge = forms::instance<app::FenHorloge>();
    ASSERT_TRUE(horloge.isLoaded());
    EXPECT_EQ(horloge.window()->windowTitle(), QString());
    const QSet<QString> atteints = atteintsParTab(horloge.ui.CmdDeplaceFen);
    EXPECT_TRUE(atteints.contains(QStringLiteral("FondHorloge")));
    EXPECT_TRUE(etat(horloge.ui.FondHorloge).focusable);
    QTest::keyClick(horloge.ui.FondHorloge, Qt::Key_Escape);
    EXPECT_FALSE(horloge.isLoaded());
    // Closed as the toolbox sees it: its button opens it again.
    clic(boite().ui.CmdHorloge);
    EXPECT_TRUE(horloge.isLoaded());
    // Escape from the title button too.
    horloge.ui.CmdDeplaceFen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(horloge.ui.CmdDeplaceFen, Qt::Key_Escape);
    EXPECT_FALSE(horloge.isLoaded());
}

TEST_F(AccesOutilsTest, EveryOtherWindowNamesItsButtonsAndPanels) {
    for (forms::Form* f : autresFenetres()) {
        f->Load();
        EXPECT_GT(verifier(*f), 0);
        f->Unload();
    }
}

// The cells of a calendar grid by the day they name, and the grid's selected cells.
struct Grille {
    QAccessibleInterface* iface;
    QAccessibleTableInterface* table;
    // The days, in their order: the named cells.
    QStringList cellules() const {
        QStringList noms;
        for (int i = 0; i < iface->childCount(); ++i) {
            const QString n = iface->child(i)->text(QAccessible::Name);
            if (!n.isEmpty()) {
                noms << n;
            }
        }
        return noms;
    }
    QStringList choisies() const {
        if (!table) {
            return {QStringLiteral("(no table)")};
        }
        QStringList noms;
        for (QAccessibleInterface* c : table->selectedCells()) {
            noms << c->text(QAccessible::Name);
        }
        return noms;
    }
};

Grille grille(QWidget* w) {
    // The mini calendar draws its grid at each paint.
    w->grab();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return {iface, iface->tableInterface()};
}

TEST_F(AccesOutilsTest, TheCalendarGridsAreTablesOfDaysWithTodaySelected) {
    auto& calendrier = forms::instance<app::FenCalendrier>();
    auto& mini = forms::instance<app::FenMiniCalend>();
    calendrier.Show();
    mini.Show();
    struct Cas {
        QWidget* grille;
        int colonne1;  // of Thursday 1 November 2001, in row 0
        int colonne18; // of Sunday 18 November 2001, today, in row 2 or 3
        int rangee18;
    };
    const Cas cas[] = {
        {calendrier.ui.AffCalendrier, 3, 6, 2}, // Monday first
        {mini.ui.picMonth, 4, 0, 3},            // Sunday first
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.grille->objectName().toStdString());
        const Grille g = grille(c.grille);
        ASSERT_EQ(g.iface->role(), QAccessible::Table);
        ASSERT_TRUE(g.table);
        EXPECT_EQ(g.iface->text(QAccessible::Name), QStringLiteral("novembre 2001"));
        EXPECT_EQ(g.table->columnCount(), 7);
        EXPECT_EQ(g.table->rowCount(), 6);
        const QStringList cellules = g.cellules();
        ASSERT_EQ(cellules.size(), 30);
        EXPECT_EQ(cellules.first(), QStringLiteral("jeudi 1 novembre 2001"));
        EXPECT_EQ(cellules.last(), QStringLiteral("vendredi 30 novembre 2001"));
        EXPECT_EQ(g.choisies(), QStringList{QStringLiteral("dimanche 18 novembre 2001")});

        // A blank cell before the 1st, as after the last day: every position of the table
        // holds a cell, and the cells are its children row by row.
        ASSERT_EQ(g.iface->childCount(), 6 * 7);
        for (const QPoint& vide : {QPoint(c.colonne1 - 1, 0), QPoint(6, 5)}) {
            SCOPED_TRACE(vide.x());
            QAccessibleInterface* blanc = g.table->cellAt(vide.y(), vide.x());
            ASSERT_TRUE(blanc);
            EXPECT_EQ(blanc->role(), QAccessible::Cell);
            EXPECT_EQ(blanc->text(QAccessible::Name), QString());
            EXPECT_FALSE(blanc->state().selected);
            EXPECT_EQ(g.iface->indexOfChild(blanc), vide.y() * 7 + vide.x());
            QAccessibleTableCellInterface* ici = blanc->tableCellInterface();
            ASSERT_TRUE(ici);
            EXPECT_FALSE(ici->isSelected());
            EXPECT_EQ(ici->rowExtent(), 1);
            EXPECT_EQ(ici->columnExtent(), 1);
            EXPECT_EQ(QPoint(ici->columnIndex(), ici->rowIndex()), vide);
            EXPECT_TRUE(g.iface->rect().contains(blanc->rect().center()));
        }
        QAccessibleInterface* premier = g.table->cellAt(0, c.colonne1);
        ASSERT_TRUE(premier);
        EXPECT_EQ(premier->role(), QAccessible::Cell);
        EXPECT_EQ(premier->parent(), g.iface);
        EXPECT_EQ(g.iface->indexOfChild(premier), c.colonne1);
        EXPECT_FALSE(premier->state().selected);
        EXPECT_EQ(premier->text(QAccessible::Description), QString());
        QAccessibleTableCellInterface* place = premier->tableCellInterface();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->rowIndex(), 0);
        EXPECT_EQ(place->columnIndex(), c.colonne1);

        QAccessibleInterface* aujourdhui = g.table->cellAt(c.rangee18, c.colonne18);
        ASSERT_TRUE(aujourdhui);
        EXPECT_EQ(aujourdhui->text(QAccessible::Name), QStringLiteral("dimanche 18 novembre 2001"));
        EXPECT_TRUE(aujourdhui->state().selected);
        EXPECT_EQ(aujourdhui->text(QAccessible::Description), QStringLiteral("aujourd'hui"));
        // Where the day is drawn, on the screen.
        const QRect zone = aujourdhui->rect();
        EXPECT_TRUE(g.iface->rect().contains(zone)) << zone.x() << "," << zone.y();
        EXPECT_GT(zone.width(), c.grille->width() / 8);
        EXPECT_LT(zone.width(), c.grille->width() / 6);
        EXPECT_EQ(zone.center().x() > g.iface->rect().center().x(), c.colonne18 == 6);
    }
}

// A screen reader, or a table inspector, asks about any place of a grid: the blank squares
// before the 1st and after the last day, and places outside the table, answer as the days do.
TEST_F(AccesOutilsTest, TheGridsAnswerAtEveryPlaceAsQtsBridgeReadsThem) {
    platform::setClockForTesting(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    auto& calendrier = forms::instance<app::FenCalendrier>();
    auto& mini = forms::instance<app::FenMiniCalend>();
    calendrier.Show();
    mini.Show();
    for (QWidget* w : {static_cast<QWidget*>(calendrier.ui.AffCalendrier),
                       static_cast<QWidget*>(mini.ui.picMonth)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const Grille g = grille(w);
        ASSERT_TRUE(g.table);
        ASSERT_EQ(g.iface->text(QAccessible::Name), QStringLiteral("décembre 2026"));
        // (0, 0) lies before Tuesday 1 December in both grids.
        const auto coin = pont::place(g.table, 0, 0);
        ASSERT_TRUE(coin);
        EXPECT_FALSE(coin->choisie);
        EXPECT_EQ(coin->lignes, 1);
        EXPECT_EQ(coin->colonnes, 1);
        for (int r = -2; r <= 7; ++r) {
            for (int c = -2; c <= 8; ++c) {
                const auto p = pont::place(g.table, r, c);
                ASSERT_TRUE(p) << r << ", " << c;
                const bool dedans = r >= 0 && r < 6 && c >= 0 && c < 7;
                // Today, Friday 18 December, alone is selected; a place outside spans nothing.
                EXPECT_EQ(p->choisie, dedans && g.table->cellAt(r, c)->text(QAccessible::Name) ==
                                                    QStringLiteral("vendredi 18 décembre 2026"));
                EXPECT_EQ(p->lignes, dedans ? 1 : 0) << r << ", " << c;
                pont::entetes(g.table, r, c);
            }
        }
        for (int i = -8; i <= 6 * 7 + 7; ++i) {
            const auto e = pont::etendueA(g.table, i);
            ASSERT_TRUE(e) << i;
            if (i >= 0 && i < 6 * 7) {
                EXPECT_EQ(e->ligne * 7 + e->colonne, i);
                EXPECT_EQ(g.iface->indexOfChild(g.table->cellAt(e->ligne, e->colonne)), i);
            } else {
                EXPECT_EQ(g.iface->indexOfChild(g.table->cellAt(i / 7, i % 7)), -1) << i;
            }
        }
    }
}

TEST_F(AccesOutilsTest, TheGridsFollowTheMonthShown) {
    auto& calendrier = forms::instance<app::FenCalendrier>();
    calendrier.Show();
    QWidget* affiche = calendrier.ui.AffCalendrier;
    EcouteNoms ecoute;
    calendrier.ui.AffMois->setListIndex(11);
    Grille g = grille(affiche);
    EXPECT_EQ(g.iface->text(QAccessible::Name), QStringLiteral("décembre 2001"));
    EXPECT_EQ(g.cellules().size(), 31);
    EXPECT_TRUE(g.choisies().isEmpty());
    EXPECT_EQ(ditNom(ecoute, affiche), QStringLiteral("décembre 2001"));
    EXPECT_FALSE(ecoute.evenements(affiche, QAccessible::ObjectReorder).empty());

    // A year no date is built for: the grid shows no day, and reads so.
    calendrier.ui.AffAn->setText(QStringLiteral("-2500"));
    g = grille(affiche);
    EXPECT_TRUE(g.cellules().isEmpty());
    EXPECT_EQ(g.iface->text(QAccessible::Name), QStringLiteral("décembre -1900"));
    calendrier.ui.AffAn->setText(QStringLiteral("2001"));
    EXPECT_EQ(grille(affiche).cellules().size(), 31);

    // The mini calendar, paged through its labels.
    auto& mini = forms::instance<app::FenMiniCalend>();
    mini.Show();
    QWidget* grilleMini = mini.ui.picMonth;
    grille(grilleMini);
    ecoute.oublier();
    appuyer(mini.ui.lblNext);
    g = grille(grilleMini);
    EXPECT_EQ(g.iface->text(QAccessible::Name), QStringLiteral("décembre 2001"));
    EXPECT_EQ(g.cellules().size(), 31);
    EXPECT_TRUE(g.choisies().isEmpty());
    EXPECT_EQ(ditNom(ecoute, grilleMini), QStringLiteral("décembre 2001"));
    appuyer(mini.ui.lblPrev);
    EXPECT_EQ(grille(grilleMini).choisies(),
              QStringList{QStringLiteral("dimanche 18 novembre 2001")});
}

TEST_F(AccesOutilsTest, TheGridsTodayMovesWithTheMarkAtMidnight) {
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 17), QTime(23, 59, 50)));
    auto& calendrier = forms::instance<app::FenCalendrier>();
    auto& mini = forms::instance<app::FenMiniCalend>();
    calendrier.Show();
    mini.Show();
    const QList<QWidget*> grilles = {calendrier.ui.AffCalendrier, mini.ui.picMonth};
    for (QWidget* g : grilles) {
        EXPECT_EQ(grille(g).choisies(), QStringList{QStringLiteral("samedi 17 novembre 2001")});
    }
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(0, 0, 7)));
    emit calendrier.ui.Timer1->Timer_();
    for (QWidget* g : grilles) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(grille(g).choisies(), QStringList{QStringLiteral("dimanche 18 novembre 2001")});
    }
}

TEST_F(AccesOutilsTest, TheMiniCalendarsPagingLabelsAreButtonsOnTheKeyboard) {
    auto& mini = forms::instance<app::FenMiniCalend>();
    mini.Show();
    const auto mois = [&mini] { return mini.ui.lblMonth->caption(); };
    for (forms::Label* etiquette : {mini.ui.lblPrev, mini.ui.lblNext}) {
        SCOPED_TRACE(etiquette->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(etiquette);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_TRUE(actions(iface).contains(QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(iface->state().focusable);
    }
    EXPECT_EQ(nom(mini.ui.lblPrev), QStringLiteral("Mois précédent"));
    EXPECT_EQ(nom(mini.ui.lblNext), QStringLiteral("Mois suivant"));
    // The other labels only read.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mini.ui.Label1)->role(),
              QAccessible::StaticText);
    EXPECT_TRUE(actions(QAccessible::queryAccessibleInterface(mini.ui.Label1)).isEmpty());

    const QSet<QString> atteints = atteintsParTab(mini.ui.CmdDeplaceFen);
    EXPECT_TRUE(atteints.contains(QStringLiteral("lblPrev")));
    EXPECT_TRUE(atteints.contains(QStringLiteral("lblNext")));

    mini.ui.lblNext->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mini.ui.lblNext, Qt::Key_Space);
    EXPECT_EQ(mois(), QStringLiteral("décembre 2001"));
    QTest::keyClick(mini.ui.lblNext, Qt::Key_Return);
    EXPECT_EQ(mois(), QStringLiteral("janvier 2002"));
    mini.ui.lblPrev->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mini.ui.lblPrev, Qt::Key_Enter);
    EXPECT_EQ(mois(), QStringLiteral("décembre 2001"));
    QTest::keyClick(mini.ui.lblPrev, Qt::Key_A);
    EXPECT_EQ(mois(), QStringLiteral("décembre 2001"));
    appuyer(mini.ui.lblPrev);
    EXPECT_EQ(mois(), QStringLiteral("novembre 2001"));
}

TEST_F(AccesOutilsTest, TheAboutWindowsCreditsReadAsText) {
    auto& apropos = forms::instance<app::Apropos>();
    apropos.Show();
    QAccessibleInterface* toile = QAccessible::queryAccessibleInterface(apropos.ui.Image2);
    EXPECT_EQ(toile->role(), QAccessible::StaticText);
    QAccessibleTextInterface* texte = toile->textInterface();
    ASSERT_TRUE(texte);
    const QString t = texte->text(0, texte->characterCount());
    // The lines as printed, without the blanks that centre them.
    EXPECT_TRUE(t.startsWith(QStringLiteral("Tavelo +\n\nAffichage du jour de la semaine\n"
                                            "d'une date donnée, calcul du temps\n")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nVersion 4.11 - Novembre 2001\n"))) << t.toStdString();
    EXPECT_EQ(toile->text(QAccessible::Name), t);
    // Line by line, as a screen reader reads it.
    int debut = 0, fin = 0;
    const QString ligne = texte->textAtOffset(t.indexOf(QStringLiteral("Novembre")),
                                              QAccessible::LineBoundary, &debut, &fin);
    EXPECT_EQ(ligne.trimmed(), QStringLiteral("Version 4.11 - Novembre 2001"));
    // Word by word up to the end, and past it.
    const int n = texte->characterCount();
    EXPECT_EQ(texte->textAtOffset(n, QAccessible::WordBoundary, &debut, &fin),
              QStringLiteral("Exemple"));
    EXPECT_EQ(fin, n);
    EXPECT_EQ(texte->textBeforeOffset(n, QAccessible::WordBoundary, &debut, &fin),
              QStringLiteral(" "));
    EXPECT_EQ(texte->textAfterOffset(n - 1, QAccessible::WordBoundary, &debut, &fin), QString());
    EXPECT_EQ(texte->textAtOffset(1, QAccessible::WordBoundary, &debut, &fin),
              QStringLiteral("Tavelo"));
    EXPECT_EQ(texte->textAtOffset(n + 1, QAccessible::WordBoundary, &debut, &fin), QString());
    // The canvas shows through the viewport while it scrolls.
    EXPECT_FALSE(toile->state().invisible);
    for (int i = 0; i < 200; ++i) {
        apropos.Defilement();
    }
    EXPECT_FALSE(toile->state().invisible);
}

} // namespace
