/*
 * Tests the options panel that CmdApropos opens on the main window. The tests check where the
 * panel shows and that it hides, that each of its buttons hides it first, and the two options
 * stored as "Oui"/"Non" whose captions end in « when on. They also check removal of the settings
 * store after a Yes/No question and the opening of the settings file through the shell. The
 * fixture fields drive these tests: reponse is the answer given to each message box, messages
 * records each box shown, appels records each shell call and shellReussit decides its outcome.
 */
#include "CouleursFixture.h"
#include "tests/LogCapture.h"

#include <QFile>
#include <QTest>

namespace {

// Returns the raw bytes of the settings file, or an empty array when it cannot be opened, so a
// test can tell whether a step rewrote the store byte for byte.
QByteArray contenuStore() {
    QFile f(platform::SettingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The exact question the removal button must ask; it is compared whole, so its accents and its
// embedded \n count.
const QString kQuestion = QStringLiteral(
    "Cette opération ne devrait être effectuée que si vous souhaitez désinstaller le "
    "programme.\nEtes-vous sûr(e) de vouloir supprimer la clé d'enregistrement des données "
    "d'initialisation dans la base du Registre ?");

} // namespace

TEST_F(CouleursTest, OpenerShowsThePanelAtItsPlaceAndHidesItAgain) {
    ASSERT_TRUE(charger());
    EXPECT_FALSE(menuVisible());
    QTest::mouseClick(fen->ui.CmdApropos, Qt::LeftButton);
    ASSERT_TRUE(menuVisible());
    // The panel always opens at this fixed spot, in the units of forms::leftOf/topOf.
    EXPECT_EQ(forms::leftOf(menu()), 1140);
    EXPECT_EQ(forms::topOf(menu()), 300);
    // Work elsewhere in the window leaves it open.
    clic(fen->ui.Jour[4], 4);
    // A click on a day cell changes the shown date but must leave the panel open.
    EXPECT_EQ(fen->dateAff(), QDate(2001, 11, 5));
    EXPECT_TRUE(menuVisible());
    // The panel's own buttons answer the pointer.
    QTest::mouseClick(fen->ui.CmdFerMnu, Qt::LeftButton);
    EXPECT_FALSE(menuVisible());
    QTest::mouseClick(fen->ui.CmdApropos, Qt::LeftButton);
    // The opener toggles, so a second click on it hides the panel it just showed.
    QTest::mouseClick(fen->ui.CmdApropos, Qt::LeftButton);
    EXPECT_FALSE(menuVisible());
}

TEST_F(CouleursTest, EveryButtonOfThePanelHidesItFirst) {
    ASSERT_TRUE(charger());
    // Answering No keeps the CmdSupprCle pass of the loop from deleting the store.
    reponse = platform::MsgResult::No;
    bool aproposMenuVisible = true;
    int apropos = 0;
    // Records the panel's visibility when aproposDemande fires, to show the panel is hidden before
    // the request goes out.
    QObject::connect(fen.get(), &app::FenPrin::aproposDemande, [&] {
        ++apropos;
        aproposMenuVisible = menuVisible();
    });
    for (const char* nom : {"CmdApropos2", "CmdCoulDeb", "CmdCoulFin", "CmdCoulTxt", "CmdLumiere",
                            "CmdAutrTxt", "CmdCoulFondFen", "CmdCoulVisu", "CmdReset", "CmdBulAide",
                            "CmdConseilDem", "CmdSupprCle", "CmdRegEdit", "CmdFerMnu"}) {
        SCOPED_TRACE(nom);
        clic(fen->ui.CmdApropos);
        ASSERT_TRUE(menuVisible());
        clic(nom);
        EXPECT_FALSE(menuVisible());
    }
    // Of the fourteen buttons clicked, exactly one must emit the request.
    EXPECT_EQ(apropos, 1);
    EXPECT_FALSE(aproposMenuVisible);
}

TEST_F(CouleursTest, OpenerTooltipFollowsTheOption) {
    ASSERT_TRUE(charger());
    auto* ouvreur = fen->ui.CmdApropos;
    survoler(ouvreur);
    EXPECT_EQ(ouvreur->toolTipText(), "A propos de Tavelo - Changer les couleurs - Etc.");
    // Turning the tooltip option off empties the opener's tooltip; it is read again after a fresh
    // hover.
    clic(fen->ui.CmdBulAide);
    survoler(ouvreur);
    EXPECT_EQ(ouvreur->toolTipText(), "");
}

TEST_F(CouleursTest, TooltipOptionTogglesStoresAndMarksItsCaption) {
    ASSERT_TRUE(charger());
    // A fresh store starts with tooltips on.
    ASSERT_TRUE(app::programme().bulAide());
    clic(fen->ui.CmdBulAide);
    EXPECT_FALSE(app::programme().bulAide());
    EXPECT_EQ(app::reglages::InfoBulles.texte(), "Non");
    EXPECT_EQ(fen->ui.CmdBulAide->caption(), "Affichage des info-bulles");
    clic(fen->ui.CmdBulAide);
    EXPECT_TRUE(app::programme().bulAide());
    EXPECT_EQ(app::reglages::InfoBulles.texte(), "Oui");
    EXPECT_EQ(fen->ui.CmdBulAide->caption(), "Affichage des info-bulles «");
}

TEST_F(CouleursTest, TipOptionStoredInLowerCaseCountsAsOff) {
    // Written before charger so the loaded option reads the lowercase text, which counts as off
    // (no « mark); the first click turns it on and stores "Oui".
    app::reglages::ConseilDemarrage.ecrireTexte("oui");
    ASSERT_TRUE(charger());
    EXPECT_EQ(fen->ui.CmdConseilDem->caption(), "Conseils au démarrage");
    clic(fen->ui.CmdConseilDem);
    EXPECT_TRUE(app::programme().conseilDem());
    EXPECT_EQ(app::reglages::ConseilDemarrage.texte(), "Oui");
    EXPECT_EQ(fen->ui.CmdConseilDem->caption(), "Conseils au démarrage «");
    clic(fen->ui.CmdConseilDem);
    EXPECT_EQ(app::reglages::ConseilDemarrage.texte(), "Non");
    EXPECT_EQ(fen->ui.CmdConseilDem->caption(), "Conseils au démarrage");
}

TEST_F(CouleursTest, RemovalAsksAndDeletesEverythingOnYesOnly) {
    // Stored before loading, so the program holds 255 in memory and can be checked to keep it
    // after removal.
    app::reglages::CoulAutrTxt.ecrireTexte("255");
    ASSERT_TRUE(charger());
    // Toggling an option writes the store, so there is a file to compare and remove.
    clic(fen->ui.CmdBulAide);
    const QByteArray avant = contenuStore();
    ASSERT_FALSE(avant.isEmpty());

    reponse = platform::MsgResult::No;
    clic(fen->ui.CmdSupprCle);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].titre, "DÉSINSTALLATION");
    EXPECT_EQ(messages[0].texte, kQuestion);
    EXPECT_EQ(messages[0].icone, platform::MsgIcon::Critical);
    EXPECT_EQ(messages[0].boutons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages[0].defaut, platform::MsgResult::No);
    // Answering No must leave the file byte for byte as it was.
    EXPECT_EQ(contenuStore(), avant);

    // Screen captured before removal, to show removal repaints nothing.
    const QImage ecran = image();
    reponse = platform::MsgResult::Yes;
    clic(fen->ui.CmdSupprCle);
    EXPECT_FALSE(platform::HasSettings());
    EXPECT_EQ(app::reglages::AnneeDebut.texte(), "");
    // The program runs on with what it holds.
    EXPECT_EQ(app::programme().couleurs().CoulAutrTxt.text(), "255");
    EXPECT_FALSE(app::programme().bulAide());
    EXPECT_EQ(image(), ecran);

    // Nothing left to remove: the second removal fails without a word, and no warning.
    {
        const LogCapture journal;
        clic(fen->ui.CmdSupprCle);
        EXPECT_TRUE(journal.of(QtWarningMsg, "tavelo.app").empty());
    }
    // Three questions in all (No, Yes, then Yes again): the third click still asks, and its failed
    // removal adds no further box.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_FALSE(platform::HasSettings());
    // A later write brings the store back.
    clic(fen->ui.CmdConseilDem);
    EXPECT_EQ(app::reglages::ConseilDemarrage.texte(), "Non");
}

TEST_F(CouleursTest, RegistryEditorOpensTheSettingsFileAndFailsSilently) {
    ASSERT_TRUE(charger());
    clic(fen->ui.CmdRegEdit);
    ASSERT_EQ(appels.size(), 1u);
    const platform::ShellCall& appel = appels[0];
    // Either shell route passes: a URL to the settings file, or xdg-open given the file path.
    if (appel.program.isEmpty()) {
        EXPECT_EQ(appel.url, QUrl::fromLocalFile(platform::SettingsFilePath()));
    } else {
        EXPECT_TRUE(appel.program.endsWith("xdg-open"));
        EXPECT_EQ(appel.arguments, QStringList{platform::SettingsFilePath()});
    }
    // A failing shell call is still recorded once, and no message box reports it.
    shellReussit = false;
    clic(fen->ui.CmdRegEdit);
    EXPECT_EQ(appels.size(), 2u);
    EXPECT_TRUE(messages.empty());
}
