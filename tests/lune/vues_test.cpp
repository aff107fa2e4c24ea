/*
 * Tests how the view buttons move the main window between its normal, counter and moon views, and
 * the other buttons of its bar: help, toolbox, month-and-year cover, time zones and tooltips.
 * verifierVue checks the window height, the positions of the bars and which controls the enlarged
 * views show; the tests press buttons in sequence and call it after each press. VuesTest records
 * every shell launch and reports it as failed, so help and time zone calls can be checked without
 * starting a program.
 */
#include "Chrome.h"
#include "LuneFixture.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

#include <QFile>

using app::FenPrin;

namespace {

enum class Vue { Normale, Compteur, Lune };

const char* nom(Vue v) {
    return v == Vue::Normale ? "normale" : v == Vue::Compteur ? "compteur" : "lune";
}

// The bars and the height of each view, and what the enlarged views show.
void verifierVue(FenPrin& fen, Vue vue) {
    SCOPED_TRACE(nom(vue));
    // Enlarging adds 2520 to the height and to the tops of Forme3, Forme8 and Forme7; the same
    // 2520 is split between Forme1 and Forme5, which gain 1380 in height, and Forme2 and Forme6,
    // which move down 1380 and gain 1140.
    const bool grande = vue != Vue::Normale;
    const ui::FenPrin& u = fen.ui;
    const auto nomBarre = [](const QWidget* barre) { return barre->objectName().toStdString(); };
    EXPECT_EQ(fen.Height(), grande ? 7875 : 5340);
    EXPECT_EQ(fen.Width(), 5040);
    for (const button::VykBttn* barre : {u.Forme3, u.Forme8}) {
        EXPECT_EQ(forms::topOf(barre), grande ? 7245 : 4725) << nomBarre(barre);
    }
    EXPECT_EQ(forms::topOf(u.Forme7), grande ? 7560 : 5040);
    for (const button::VykBttn* barre : {u.Forme1, u.Forme5}) {
        EXPECT_EQ(forms::heightOf(barre), grande ? 3480 : 2100) << nomBarre(barre);
        EXPECT_EQ(forms::topOf(barre), 615) << nomBarre(barre);
    }
    for (const button::VykBttn* barre : {u.Forme2, u.Forme6}) {
        EXPECT_EQ(forms::topOf(barre), grande ? 4080 : 2700) << nomBarre(barre);
        EXPECT_EQ(forms::heightOf(barre), grande ? 3165 : 2025) << nomBarre(barre);
    }
    EXPECT_EQ(fen.fenAgrandie(), grande);
    EXPECT_EQ(fen.affCompteur(), vue == Vue::Compteur);
    EXPECT_EQ(fen.affLune(), vue == Vue::Lune);
    // The counter view shows the two date buttons and the count text and hides both pictures and
    // the phase text; the moon view does the reverse.
    if (grande) {
        const bool compteur = vue == Vue::Compteur;
        EXPECT_EQ(!fen.ui.CmdPremDate->isHidden(), compteur);
        EXPECT_EQ(!fen.ui.CmdDeuxDate->isHidden(), compteur);
        EXPECT_EQ(!fen.ui.TexteNBJ->isHidden(), compteur);
        EXPECT_EQ(!fen.ui.Image2->isHidden(), !compteur);
        EXPECT_EQ(!fen.ui.Image1->isHidden(), !compteur);
        EXPECT_EQ(!fen.ui.Forme3->isHidden(), !compteur);
    }
}

} // namespace

class VuesTest : public LuneTest {
protected:
    void SetUp() override {
        LuneTest::SetUp();
        platform::setShellHandler([this](const platform::ShellCall& appel) {
            appels.push_back(appel);
            return false;
        });
    }
    void TearDown() override {
        platform::setShellHandler(nullptr);
        LuneTest::TearDown();
    }
    std::vector<platform::ShellCall> appels;
};

TEST_F(VuesTest, ViewButtonsFollowTheTransitionTable) {
    ASSERT_TRUE(charger());
    verifierVue(*fen, Vue::Normale);
    const struct {
        const char* bouton;
        Vue apres;
        bool couvreListes; // the month-and-year button shows again, empty
    } pas[] = {
        {"CmdCompteur", Vue::Compteur, false}, {"CmdCompteur", Vue::Normale, true},
        {"CmdLune", Vue::Lune, true},          {"CmdLune", Vue::Normale, true},
        {"CmdCompteur", Vue::Compteur, false}, {"CmdLune", Vue::Lune, true},
        {"CmdCompteur", Vue::Compteur, false}, {"CmdLune", Vue::Lune, true},
        {"CmdLune", Vue::Normale, true},
    };
    for (const auto& p : pas) {
        SCOPED_TRACE(std::string(p.bouton) + " -> " + nom(p.apres));
        // Each step first opens the month and year lists, which hides CmdAnMois, and gives it a
        // caption, so the checks below show whether the view button covers the lists again and
        // empties the caption.
        clic(fen->ui.CmdAnMois);
        fen->ui.CmdAnMois->setCaption("7/3/2001");
        ASSERT_TRUE(fen->ui.CmdAnMois->isHidden());
        // CmdCompteur and CmdLune each toggle their own view and switch straight from the other
        // one; only opening the counter leaves the lists open.
        clic(bouton(p.bouton));
        verifierVue(*fen, p.apres);
        EXPECT_EQ(!fen->ui.CmdAnMois->isHidden(), p.couvreListes);
        EXPECT_EQ(fen->ui.CmdAnMois->caption().isEmpty(), p.couvreListes);
    }
    // Closing the moon view hides its pictures and the phase text.
    EXPECT_TRUE(fen->ui.Image2->isHidden());
    EXPECT_TRUE(fen->ui.Forme3->isHidden());
}

TEST_F(VuesTest, StartUpStyleOpensItsViewAndTheFirstPressOfItsButtonClosesIt) {
    const struct {
        const char* style;
        Vue vue;
        const char* bouton;
    } cas[] = {
        {"Normal", Vue::Normale, nullptr},
        {"AfficheCompteur", Vue::Compteur, "CmdCompteur"},
        {"AffichePhasesLune", Vue::Lune, "CmdLune"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.style);
        app::reglages::StyleDemarrage.ecrireTexte(c.style);
        // The window of the previous case is unloaded so that charger builds a new one with the
        // new style.
        if (fen) {
            fen->Unload();
        }
        ASSERT_TRUE(charger());
        verifierVue(*fen, c.vue);
        // Normal has no button to press.
        if (c.bouton) {
            clic(bouton(c.bouton));
            verifierVue(*fen, Vue::Normale);
        }
    }
}

TEST_F(VuesTest, UnknownStartUpStyleKeepsTheStoredBars) {
    // Lowercase normal is not one of the styles: the window gets the normal height of 5340 while
    // Forme3 and Forme1 keep the enlarged values 7245 and 3480.
    app::reglages::StyleDemarrage.ecrireTexte("normal");
    ASSERT_TRUE(charger());
    EXPECT_EQ(fen->Height(), 5340);
    EXPECT_EQ(forms::topOf(fen->ui.Forme3), 7245);
    EXPECT_EQ(forms::heightOf(fen->ui.Forme1), 3480);
    EXPECT_FALSE(fen->fenAgrandie());
    // Opening the moon view from this state still gives the full moon layout.
    clic(fen->ui.CmdLune);
    verifierVue(*fen, Vue::Lune);
}

TEST_F(VuesTest, HelpOpensTheTopicOfTheViewAndTheWholeFileOnTheRightButton) {
    ASSERT_TRUE(charger());
    const struct {
        const char* bouton; // the view button pressed before asking for help
        const char* sujet;
    } cas[] = {{nullptr, "topic1"},
               {"CmdCompteur", "topic2"},
               {"CmdLune", "topic1"},
               {"CmdCompteur", "topic2"},
               {"CmdCompteur", "topic1"}};
    // The cases go normal, counter, moon, counter and, after the second counter press closes it,
    // normal again; the counter gives topic2, the other two views topic1.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sujet);
        if (c.bouton) {
            clic(bouton(c.bouton));
        }
        appels.clear();
        clic(fen->ui.CmdAide);
        ASSERT_EQ(appels.size(), 1u);
        // The help page is Tavelo.html in the folder of fichierAide(), opened as a local file URL.
        EXPECT_TRUE(appels[0].url.isLocalFile());
        EXPECT_EQ(appels[0].url.toLocalFile(),
                  app::fichierAide().section('/', 0, -2) + "/Tavelo.html");
        EXPECT_EQ(appels[0].url.fragment(), c.sujet);
    }
    appels.clear();
    // The right button opens the same page without a fragment.
    clicDroit(fen->ui.CmdAide);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_TRUE(appels[0].url.toLocalFile().endsWith("/Tavelo.html"));
    EXPECT_FALSE(appels[0].url.hasFragment());
}

TEST(AideFichier, HasAPageForEachTopic) {
    // TAVELO_AIDE is a macro holding the help page's path; each topic the help button can ask for
    // needs an element with that id.
    QFile f(QStringLiteral(TAVELO_AIDE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    for (int sujet = 1; sujet <= 4; ++sujet) {
        EXPECT_TRUE(texte.contains(QStringLiteral("id=\"topic%1\"").arg(sujet))) << sujet;
    }
}

TEST_F(VuesTest, CounterButtonClosesTheOptionsPanelAndTheMoonButtonDoesNot) {
    ASSERT_TRUE(charger());
    auto* options = fen->ui.PopUpInfos;
    options->setVisible(true);
    // Opening the moon view leaves the options panel open; opening the counter hides it.
    clic(fen->ui.CmdLune);
    EXPECT_FALSE(options->isHidden());
    clic(fen->ui.CmdCompteur);
    EXPECT_TRUE(options->isHidden());
}

TEST_F(VuesTest, OpeningTheCounterTakesTheShownDateAsFirstDate) {
    ASSERT_TRUE(charger());
    montrer(2001, 1, 1);
    clic(fen->ui.CmdCompteur);
    // Opening the counter shows no date on the first date button, yet takes 1/1/2001 as the first
    // date: the count to 1/1/2002 is 365.
    EXPECT_EQ(fen->ui.CmdPremDate->caption(), "Première date");
    montrer(2002, 1, 1);
    clic(fen->ui.CmdDeuxDate);
    EXPECT_EQ(fen->ui.TexteNBJ->caption(), "Temps écoulé entre les deux dates : 365 jours");
}

// Opened by the start-up style, the counter starts from today as the button would.
TEST_F(VuesTest, CounterOpenedAtStartUpTakesTodayAsFirstDate) {
    app::reglages::StyleDemarrage.ecrireTexte("AfficheCompteur");
    ASSERT_TRUE(charger());
    // The first date is today, 18/11/2001: today as second date counts 0, and 1/1/2002 counts 12
    // days left in November, 31 in December and 1 more, 44.
    clic(fen->ui.CmdDeuxDate);
    EXPECT_EQ(fen->ui.TexteNBJ->caption(), "Temps écoulé entre les deux dates : 0 jours");
    montrer(2002, 1, 1);
    clic(fen->ui.CmdDeuxDate);
    EXPECT_EQ(fen->ui.TexteNBJ->caption(), "Temps écoulé entre les deux dates : 44 jours");
}

TEST_F(VuesTest, MonthAndYearCoverButton) {
    ASSERT_TRUE(charger());
    auto* options = fen->ui.PopUpInfos;
    EXPECT_TRUE(fen->ui.LDAnnee->isHidden());
    montrer(2001, 3, 7);
    // The right button toggles the caption between the shown date in short form and empty.
    clicDroit(fen->ui.CmdAnMois);
    EXPECT_EQ(fen->ui.CmdAnMois->caption(), "7/3/2001");
    clicDroit(fen->ui.CmdAnMois);
    EXPECT_EQ(fen->ui.CmdAnMois->caption(), "");

    options->setVisible(true);
    // The left button closes the options panel, hides itself and shows the year and month lists.
    clic(fen->ui.CmdAnMois);
    EXPECT_TRUE(options->isHidden());
    EXPECT_TRUE(fen->ui.CmdAnMois->isHidden());
    EXPECT_FALSE(fen->ui.LDAnnee->isHidden());
    EXPECT_FALSE(fen->ui.LDMois->isHidden());

    // The right button of CmdBOutils shows the cover again without hiding the lists.
    clicDroit(fen->ui.CmdBOutils);
    EXPECT_FALSE(fen->ui.CmdAnMois->isHidden());
    EXPECT_FALSE(fen->ui.LDAnnee->isHidden());
    EXPECT_FALSE(fen->ui.LDMois->isHidden());
}

TEST_F(VuesTest, ToolboxButtonOpensThenClosesTheToolbox) {
    ASSERT_TRUE(charger());
    int demandes = 0;
    // Each press emits boiteAOutilsDemandee, so two presses give two signals.
    QObject::connect(fen.get(), &FenPrin::boiteAOutilsDemandee, [&] { ++demandes; });
    clic(fen->ui.CmdBOutils);
    clic(fen->ui.CmdBOutils);
    EXPECT_EQ(demandes, 2);
}

TEST_F(VuesTest, TimeZoneButtonStartsTheDateAndTimeSettingsAndIgnoresFailures) {
    ASSERT_TRUE(charger());
    QTemporaryDir dossier;
    const QByteArray path = qgetenv("PATH");
    // With an empty PATH no settings program is found, and nothing is launched or reported.
    qputenv("PATH", dossier.path().toUtf8());
    clic(fen->ui.CmdFuseauxHoraires);
    EXPECT_TRUE(appels.empty());
    QFile f(dossier.filePath("gnome-control-center"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An empty file that its owner may run is enough for the program to be found.
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    clic(fen->ui.CmdFuseauxHoraires);
    // PATH is restored before the assertions, since a failing ASSERT below would return before
    // reaching this line.
    qputenv("PATH", path);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_TRUE(appels[0].program.endsWith("/gnome-control-center"));
    // The launch has datetime as its only argument; the handler reports failure, yet no message is
    // shown.
    EXPECT_EQ(appels[0].arguments, QStringList{"datetime"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(VuesTest, TooltipsShowWhileTooltipsAreOn) {
    ASSERT_TRUE(charger());
    const struct {
        const char *bouton, *texte;
    } cas[] = {
        {"CmdAide", "Appel de l'aide sur la fenêtre/Appel de l'aide générale"},
        {"CmdBOutils", "\"Boîte à outils\"/Masquer la sélection mois-année"},
        {"CmdCompteur", "Compteur"},
        {"CmdLune", "Phases de la Lune"},
        {"CmdFuseauxHoraires", "Fuseaux horaires"},
        {"CmdCopier", "Copier/Appel du presse-papiers"},
        {"CmdAnMois", ""},
    };
    for (const bool actives : {true, false}) {
        // Each tooltip is read after a hover, once with tooltips on and once off; CmdAnMois has no
        // text either way.
        app::programme().setBulAide(actives);
        for (const auto& c : cas) {
            SCOPED_TRACE(c.bouton);
            survoler(bouton(c.bouton));
            EXPECT_EQ(bouton(c.bouton)->toolTipText(),
                      actives ? QString::fromUtf8(c.texte) : QString());
        }
    }
}
