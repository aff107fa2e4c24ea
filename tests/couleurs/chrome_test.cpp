/*
 * Tests the chrome that app::installChrome puts on a form: tooltips on the title, close and
 * minimise buttons that follow the tooltip option at each hover, dragging the window by its title
 * button, minimising, and a warning logged when a button handler throws. Most tests use the
 * fixture's loaded main window. A local tool form with no close button and seven bars checks that
 * such a window still gets the rest of the chrome. Each tool built here is closed with fermer
 * before it leaves scope, so its native window goes before the object.
 */
#include "Chrome.h"
#include "CouleursFixture.h"
#include "tests/LogCapture.h"
#include "ui_Outil.h"

#include <QCursor>
#include <QTest>

namespace {

// A keep-on-top tool: a title button across the whole width, no close button, seven bars.
class Outil : public forms::FormWith<ui::Outil> {
protected:
    void onLoad() override {
        // installChrome runs first; clearBarTips then acts on the same frame. The bar test below
        // expects bars to drop any tooltip at hover.
        app::installChrome(*this, app::cadre(ui), [this] { Unload(); });
        app::clearBarTips(app::cadre(ui));
    }
};

// Unloads the tool and lets its window go before the object does.
void fermer(Outil& outil) {
    outil.Unload();
    detruireFenetres();
}

// The title button's tooltip, compared in more than one test.
const QString kDeplacement = QStringLiteral("Déplacement de la fenêtre");

} // namespace

// A button's handler that fails has no caller to tell: the failure shows as a warning, the
// window goes on.
TEST_F(CouleursTest, AFailingButtonHandlerIsLoggedAsAWarning) {
    ASSERT_TRUE(charger());
    auto* bouton = fen->ui.CmdDateJour;
    // Replaces the date button's handler with one that throws. The capture starts after this, so
    // it records only what the click logs.
    app::surClic(bouton, [] { throw std::runtime_error("panne"); });
    const LogCapture journal;
    emit bouton->Click(0);
    const auto avertissements = journal.of(QtWarningMsg, "tavelo.app");
    // Exactly one warning in the tavelo.app category, and it must name both the button and the
    // exception's text.
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_TRUE(avertissements[0].contains("CmdDateJour")) << avertissements[0].toStdString();
    EXPECT_TRUE(avertissements[0].contains("panne")) << avertissements[0].toStdString();
}

TEST_F(CouleursTest, ChromeTooltipsFollowTheOptionAtEachHover) {
    ASSERT_TRUE(charger());
    const struct {
        const char* bouton;
        const char* bulle;
    } cas[] = {{"CmdDeplaceFen", "Déplacement de la fenêtre"},
               {"CmdFermer", "Fermer"},
               {"CmdReduire", "Réduire"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        auto* b = fen->ctl<button::VykBttn>(c.bouton);
        // The tooltip is set at hover, so each check first sends an enter and leave pair. With the
        // option off, the next hover clears it.
        survoler(b);
        EXPECT_EQ(b->toolTipText(), QString::fromUtf8(c.bulle));
        app::programme().setBulAide(false);
        survoler(b);
        EXPECT_EQ(b->toolTipText(), "");
        // Restores the option so the next button starts with tooltips on.
        app::programme().setBulAide(true);
    }
}

TEST_F(CouleursTest, SwitchingTooltipsOnShowsThemAtTheNextHoverInEveryOpenWindow) {
    // Stored before the load so both windows start with tooltips off.
    app::reglages::InfoBulles.ecrireTexte("Non");
    ASSERT_TRUE(charger());
    Outil outil;
    outil.Show();
    auto* titreOutil = outil.ui.CmdDeplaceFen;
    auto* titre = fen->ui.CmdDeplaceFen;
    survoler(titreOutil);
    survoler(titre);
    EXPECT_EQ(titreOutil->toolTipText(), "");
    EXPECT_EQ(titre->toolTipText(), "");

    // Only the main window's tooltip button is clicked, yet the option changes for the tool too.
    clic(fen->ui.CmdBulAide);
    // Nothing changes until the pointer comes in.
    EXPECT_EQ(titreOutil->toolTipText(), "");
    survoler(titreOutil);
    survoler(titre);
    EXPECT_EQ(titreOutil->toolTipText(), kDeplacement);
    EXPECT_EQ(titre->toolTipText(), kDeplacement);

    // The bars of such a tool never keep a tooltip.
    const ui::Outil& u = outil.ui;
    for (button::VykBttn* barre :
         {u.Forme1, u.Forme2, u.Forme3, u.Forme4, u.Forme5, u.Forme6, u.Forme7}) {
        // A tooltip set by hand does not stick on a bar: the next hover clears it.
        barre->setToolTipText("x");
        survoler(barre);
        EXPECT_EQ(barre->toolTipText(), "") << barre->objectName().toStdString();
    }
    fermer(outil);
}

TEST_F(CouleursTest, AnyMouseButtonOnTheTitleDragsTheWindow) {
    ASSERT_TRUE(charger());
    QWidget* fenetre = fen->window();
    auto* titre = fen->ui.CmdDeplaceFen;
    // The start position is read again each round, since the previous round moved the window.
    for (Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(bouton);
        const QPoint depart = fenetre->pos();
        const QSize taille = fenetre->size();
        const QPoint prise(60, 8);
        // The global cursor is placed along with each synthetic event. An offset of (37, 21) from
        // the grab point must move the window by exactly (37, 21) and leave its size.
        QCursor::setPos(titre->mapToGlobal(prise));
        QTest::mousePress(titre, bouton, {}, prise);
        QCursor::setPos(titre->mapToGlobal(prise) + QPoint(37, 21));
        QTest::mouseMove(titre, prise + QPoint(37, 21));
        QTest::mouseRelease(titre, bouton, {}, prise + QPoint(37, 21));
        EXPECT_EQ(fenetre->pos(), depart + QPoint(37, 21));
        EXPECT_EQ(fenetre->size(), taille);
        // The move has ended: the pointer no longer drags the window.
        QCursor::setPos(QCursor::pos() + QPoint(5, 5));
        // A move after the release, with the cursor shifted by (5, 5), must leave the window where
        // the drag put it.
        QTest::mouseMove(titre, prise);
        EXPECT_EQ(fenetre->pos(), depart + QPoint(37, 21));
    }
}

TEST_F(CouleursTest, MinimiseButtonMinimisesTheMainWindow) {
    ASSERT_TRUE(charger());
    // A real press and release through QTest, not the fixture's emitted Click, so the button's own
    // mouse handling runs.
    QTest::mouseClick(fen->ui.CmdReduire, Qt::LeftButton);
    EXPECT_TRUE(fen->window()->windowState() & Qt::WindowMinimized);
}

TEST_F(CouleursTest, WindowWithoutCloseButtonGetsTheRestOfTheChrome) {
    // No charger here: the tool is shown with no main window loaded.
    Outil outil;
    outil.Show();
    auto* titre = outil.ui.CmdDeplaceFen;
    // With no close button, the title spans the tool's full width.
    EXPECT_EQ(forms::widthOf(titre), outil.Width());
    // Set explicitly, since no main window load has set the option.
    app::programme().setBulAide(true);
    survoler(titre);
    EXPECT_EQ(titre->toolTipText(), kDeplacement);
    fermer(outil);
}
