/*
 * Drives the toolbox window through the OutilsTest fixture: the main window's CmdBOutils button or
 * basculer loads and unloads it, and each tool button toggles one tool window. Each tool has a
 * closed flag, reached through outils()[i].etat(). A press reads that flag to choose between
 * opening and closing the tool, closing a tool window sets it, and loading the toolbox resets
 * every flag to closed. Other cases cover placement in twips, tooltips that follow the help-bubble
 * option, help requests caught by the recorded shell handler, and colours read from the program's
 * settings when the toolbox loads.
 */
#include "OutilsFixture.h"

using app::FenBOutils;

TEST_F(OutilsTest, MainWindowButtonOpensTheOwnedToolboxBesideItAndClosesIt) {
    // With the main window at 1500, 3000 twips, the toolbox lands at the fixed place 2130, 6210;
    // both are multiples of 15, so pixel rounding keeps them exact.
    placerPrin(1500, 3000);
    auto* cmd = prin().ui.CmdBOutils;
    emit cmd->Click(-1);
    ASSERT_TRUE(boite().isLoaded());
    EXPECT_TRUE(boite().window()->isVisible());
    // The toolbox's parent widget is the main window, so it is owned by it rather than free.
    EXPECT_EQ(boite().window()->parentWidget(), prin().window());
    EXPECT_EQ(boite().Left(), 2130);
    EXPECT_EQ(boite().Top(), 6210);
    EXPECT_EQ(boite().Width(), 3780);
    EXPECT_EQ(boite().Height(), 4020);
    EXPECT_EQ(boite().window()->windowTitle(), "Tavelo - Boîte à outils");
    EXPECT_EQ(boite().ui.CmdDeplaceFen->caption(), "Tavelo - Boîte à outils");

    // A second press of the same button unloads the toolbox, not just hides it.
    emit cmd->Click(-1);
    EXPECT_FALSE(boite().isLoaded());
}

TEST_F(OutilsTest, ToolboxCloseButtonClearsItsFlagAndLeavesToolsOpen) {
    emit prin().ui.CmdBOutils->Click(-1);
    clic(boite().ui.Cmd2001);
    // The toolbox's own close button unloads it but leaves the 2001 window loaded with its closed
    // flag still false.
    clic(boite().ui.CmdFermer);
    EXPECT_FALSE(boite().isLoaded());
    EXPECT_TRUE(forms::instance<app::Fen2001>().isLoaded());
    EXPECT_FALSE(forms::instance<app::Fen2001>().ferme());
    // The main window's button opens it again at once.
    emit prin().ui.CmdBOutils->Click(-1);
    EXPECT_TRUE(boite().isLoaded());
}

TEST_F(OutilsTest, ToolButtonsOpenAndCloseTheirToolFollowingTheClosedFlags) {
    boite().basculer(true);
    forms::Form& horloge = forms::instance<app::FenHorloge>();
    clic(boite().ui.CmdHorloge);
    EXPECT_TRUE(horloge.isLoaded());
    EXPECT_FALSE(forms::instance<app::FenHorloge>().ferme());
    clic(boite().ui.CmdHorloge);
    EXPECT_FALSE(horloge.isLoaded());
    EXPECT_TRUE(forms::instance<app::FenHorloge>().ferme());

    // Reopening the toolbox while the tool stays open: the first press shows it again, the
    // second closes it.
    clic(boite().ui.CmdHorloge);
    // Reloading the toolbox marks every tool closed, so the clock counts as closed here although
    // it is still loaded.
    boite().basculer(false);
    boite().basculer(true);
    EXPECT_TRUE(forms::instance<app::FenHorloge>().ferme());
    // Hidden but loaded, the clock is shown again by the next press because its flag says closed;
    // only the press after that unloads it.
    horloge.Hide();
    clic(boite().ui.CmdHorloge);
    EXPECT_TRUE(horloge.isLoaded());
    EXPECT_TRUE(horloge.window()->isVisible());
    clic(boite().ui.CmdHorloge);
    EXPECT_FALSE(horloge.isLoaded());
}

TEST_F(OutilsTest, EachToolButtonOpensAndClosesItsOwnWindow) {
    boite().basculer(true);
    // The rows must follow the order of outils(), since index i pairs a row with a tool; the
    // clock's window has no title.
    const struct {
        const char* bouton;
        const char* titre;
    } cas[] = {
        {"CmdHorloge", ""},
        {"CmdCalendrier", "Tavelo - Calendrier"},
        {"CmdMiniCalend", "Tavelo - Mini-calendrier"},
        {"CmdJourPlus", "Tavelo - Jour de la semaine depuis -1900"},
        {"CmdAn2010", "Tavelo - 2010 : Odyssée II"},
        {"Cmd2001", "Tavelo - Depuis le 3ème millénaire..."},
        {"CmdFeries", "Tavelo - Jours fériés"},
        {"CmdFortune", "Tavelo - La fortune ?"},
    };
    const auto& outils = boite().outils();
    ASSERT_EQ(outils.size(), std::size(cas));
    for (std::size_t i = 0; i < outils.size(); ++i) {
        SCOPED_TRACE(cas[i].bouton);
        const auto& o = outils[i];
        // bouton is a pointer to a member of ui, so the tool table and the control found by name
        // must be the same button.
        EXPECT_EQ(boite().ui.*o.bouton, boite().ctl<button::VykBttn>(cas[i].bouton));
        clic(boite(), cas[i].bouton);
        forms::Form& f = o.fenetre();
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(f.window()->windowTitle(), QString::fromUtf8(cas[i].titre));
        EXPECT_FALSE(o.etat().ferme());
        clic(boite(), cas[i].bouton);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_TRUE(o.etat().ferme());
    }
}

TEST_F(OutilsTest, ToolboxLoadMarksEveryToolClosed) {
    for (const auto& o : boite().outils()) {
        // All flags are cleared first, so the check below shows that the load sets them.
        o.etat().setFerme(false);
    }
    boite().basculer(true);
    for (const auto& o : boite().outils()) {
        EXPECT_TRUE(o.etat().ferme()) << o.bulle.toStdString();
    }
}

TEST_F(OutilsTest, CountWindowsSetTheirOpenedFlagAndTheirOwnCloseButtonReopensInOnePress) {
    boite().basculer(true);
    clic(boite().ui.Cmd2001);
    clic(boite().ui.CmdAn2010);
    // The count windows record ouvertParBoite when the toolbox opens them.
    EXPECT_TRUE(forms::instance<app::Fen2001>().ouvertParBoite());
    EXPECT_TRUE(forms::instance<app::Fen2010>().ouvertParBoite());
    // Closing 2001 through its own button unloads it and sets only its own flag; the flag for 2010
    // stays false.
    clic(forms::instance<app::Fen2001>().ui.CmdFermer);
    EXPECT_FALSE(forms::instance<app::Fen2001>().isLoaded());
    EXPECT_TRUE(forms::instance<app::Fen2001>().ferme());
    EXPECT_FALSE(forms::instance<app::Fen2010>().ferme());
    // Because the flag is set, a single toolbox press loads 2001 again.
    clic(boite().ui.Cmd2001);
    EXPECT_TRUE(forms::instance<app::Fen2001>().isLoaded());
}

TEST_F(OutilsTest, ToolWindowsCentreOnTheMainWindow) {
    placerPrin(1500, 3000);
    // Show centres the window on the main window; an odd size puts the centre on half a twip,
    // which a window placed on whole pixels of 15 twips can only approach, hence the tolerance of
    // 15.
    forms::instance<app::Fen2001>().Show();
    // 3000 + 5340 / 2 - 1650 / 2
    EXPECT_EQ(forms::instance<app::Fen2001>().Top(), 4845);
    // 1500 + 5040 / 2 - 6795 / 2 = 622.5, to the pixel
    EXPECT_NEAR(forms::instance<app::Fen2001>().Left(), 622.5, 15);
    forms::instance<app::FenHorloge>().Show();
    // 3000 + 5340 / 2 - 3225 / 2 = 4057.5, to the pixel
    EXPECT_NEAR(forms::instance<app::FenHorloge>().Top(), 4057.5, 15);
}

TEST_F(OutilsTest, ToolboxTooltipsFollowTheOption) {
    boite().basculer(true);
    const auto& ui = boite().ui;
    // Eleven buttons in all: the eight tools, whose texts come from bulle, then help, the drag bar
    // and close.
    std::vector<std::pair<button::VykBttn*, QString>> cas;
    for (const auto& o : boite().outils()) {
        cas.emplace_back(ui.*o.bouton, o.bulle);
    }
    cas.emplace_back(ui.CmdAide, "Appel de l'aide sur la fenêtre/Appel de l'aide générale");
    cas.emplace_back(ui.CmdDeplaceFen, "Déplacement de la fenêtre");
    cas.emplace_back(ui.CmdFermer, "Fermer");
    ASSERT_EQ(cas.size(), 11u);
    // Index 3 is the fourth tool, CmdJourPlus in the order of outils().
    EXPECT_EQ(cas[3].second, "Jour de la semaine ( de -1900 à 9999)");
    for (const auto& [b, bulle] : cas) {
        SCOPED_TRACE(b->objectName().toStdString());
        app::programme().setBulAide(true);
        // The tooltip is set when the pointer comes over the button, so each change of the option
        // needs a new hover before it shows.
        survoler(b);
        EXPECT_EQ(b->toolTipText(), bulle);
        app::programme().setBulAide(false);
        survoler(b);
        EXPECT_EQ(b->toolTipText(), "");
    }
}

TEST_F(OutilsTest, HelpButtonOpensTopicFourAndTheRightButtonTheWholeFile) {
    boite().basculer(true);
    clic(boite().ui.CmdAide);
    // Help goes through the shell handler that the fixture records, so appels holds one entry per
    // request; a click opens the fragment topic4.
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].url.fragment(), "topic4");
    auto* aide = boite().ui.CmdAide;
    // MouseDown with button 1 adds no request, while button 2 opens the whole help file with no
    // fragment.
    emit aide->MouseDown(1, 0, 0, 0);
    EXPECT_EQ(appels.size(), 1u);
    emit aide->MouseDown(2, 0, 0, 0);
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_TRUE(appels[1].url.fragment().isEmpty());
    EXPECT_TRUE(appels[1].url.path().endsWith("Tavelo.html"));
}

TEST_F(OutilsTest, ToolboxTakesTheCurrentColours) {
    app::CouleursInterface couleurs = app::programme().couleurs();
    // Three distinct colours let each role be told apart: CoulDeb becomes the gradient start,
    // CoulFin the end and CoulTxt the text colour.
    couleurs.CoulDeb.setNumber(0x112233);
    couleurs.CoulFin.setNumber(0x445566);
    couleurs.CoulTxt.setNumber(0x0000FF);
    app::programme().setCouleurs(couleurs);
    boite().basculer(true);
    const auto bouton = [](const char* nom) { return boite().ctl<button::VykBttn>(nom); };
    for (const char* nom :
         {"CmdDeplaceFen", "CmdFermer", "Forme2", "Forme4", "Forme7", "CmdHorloge", "CmdAide"}) {
        EXPECT_EQ(bouton(nom)->gradientColorStart(), 0x112233u) << nom;
        EXPECT_EQ(bouton(nom)->gradientColorEnd(), 0x445566u) << nom;
    }
    // These four shapes start their gradient with CoulFin instead of CoulDeb.
    for (const char* nom : {"Forme1", "Forme3", "Forme5", "Forme6"}) {
        EXPECT_EQ(bouton(nom)->gradientColorStart(), 0x445566u) << nom;
    }
    EXPECT_EQ(boite().ui.CmdFermer->foreColor(), 0x0000FFu);
}

// A colour chosen on the main window recolours it at once; the open toolbox keeps its colours
// until it is opened again.
TEST_F(OutilsTest, AColourChangeRecoloursTheMainWindowOnlyUntilTheToolboxOpensAgain) {
    // The dialog answers 0x123456 whatever colour it is given; the handler is removed right after
    // the click, so it answers only that one press.
    platform::setColorDialogHandler(
        [](platform::OLE_COLOR) { return std::optional<platform::OLE_COLOR>(0x123456); });
    boite().basculer(true);
    const platform::OLE_COLOR avant = boite().ui.CmdDeplaceFen->gradientColorStart();
    ASSERT_NE(avant, 0x123456u);
    clic(prin().ui.CmdCoulDeb);
    platform::setColorDialogHandler(nullptr);
    EXPECT_EQ(prin().ui.CmdDeplaceFen->gradientColorStart(), 0x123456u);
    EXPECT_EQ(prin().ui.Jour[0]->gradientColorStart(), 0x123456u);
    // The loaded toolbox is not told of the change; only its next load reads the colours.
    EXPECT_EQ(boite().ui.CmdDeplaceFen->gradientColorStart(), avant);
    EXPECT_EQ(boite().ui.CmdHorloge->gradientColorStart(), avant);

    boite().basculer(false);
    boite().basculer(true);
    EXPECT_EQ(boite().ui.CmdDeplaceFen->gradientColorStart(), 0x123456u);
    EXPECT_EQ(boite().ui.CmdHorloge->gradientColorStart(), 0x123456u);
}

TEST_F(OutilsTest, ActivationPutsToolboxAndToolsBackInPlace) {
    placerPrin(1500, 3000);
    boite().basculer(true);
    forms::Form& loterie = forms::instance<app::FenLoterie>();
    loterie.Show();
    // activateWindow only asks for focus; qWaitFor polls until the window system gives focus to
    // that window and returns false if it never does, which fails the case.
    const auto activer = [](forms::Form& f) {
        f.window()->activateWindow();
        return QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == f.window()->windowHandle(); });
    };
    // Each window is moved away while another one is active, then activated.
    const struct {
        forms::Form* fenetre;
        forms::Form* autre;
    } cas[] = {{&boite(), &loterie}, {&loterie, &prin()}, {&boite(), &prin()}};
    for (const auto& c : cas) {
        forms::Form& f = *c.fenetre;
        SCOPED_TRACE(f.name().toStdString());
        const int left = f.Left();
        const int top = f.Top();
        ASSERT_TRUE(activer(*c.autre));
        // Moved to 0, 0 while another window is active, the window must go back to the place read
        // before once it is activated.
        f.Move(0, 0);
        ASSERT_TRUE(activer(f));
        EXPECT_EQ(f.Left(), left);
        EXPECT_EQ(f.Top(), top);
    }
}

TEST_F(OutilsTest, ClosingThroughTheWindowSystemActsLikeTheCloseButton) {
    boite().basculer(true);
    for (const FenBOutils::Outil& outil : boite().outils()) {
        emit(boite().ui.*outil.bouton)->Click(-1);
    }
    for (const FenBOutils::Outil& outil : boite().outils()) {
        forms::Form& f = outil.fenetre();
        SCOPED_TRACE(f.name().toStdString());
        ASSERT_TRUE(f.isLoaded());
        EXPECT_FALSE(outil.etat().ferme());
        // close() is the window system's close, and it must unload the tool and set its flag just
        // as the close button does.
        f.window()->close();
        EXPECT_FALSE(f.isLoaded());
        EXPECT_TRUE(outil.etat().ferme());
    }
    boite().window()->close();
    EXPECT_FALSE(boite().isLoaded());
}
