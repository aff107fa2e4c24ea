/*
 * Tests the two-date day counter and the copy button of the main window, loaded with the widest
 * year range and an empty clipboard. Each test picks dates through montrer, presses the counter
 * buttons and then reads the buttons' captions, the count text or the clipboard. The tests expect
 * today to be Sunday 18 November 2001. VisionneuseTest adds a temporary PATH and a shell handler
 * that records each launch, so the right button of the copy button can be checked with and without
 * a clipboard viewer on the path.
 */
#include "LuneFixture.h"
#include "platform/Shell.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

QString presse() {
    return QGuiApplication::clipboard()->text();
}

QString texteNBJ(const app::FenPrin& fen) {
    return fen.ui.TexteNBJ->caption();
}

} // namespace

class CompteurTest : public LuneTest {
protected:
    void SetUp() override {
        LuneTest::SetUp();
        ASSERT_TRUE(charger());
        // Emptied so that text left on the clipboard by an earlier test cannot match an expected
        // copy.
        QGuiApplication::clipboard()->clear();
    }
};

// The copy holds the shown date in long form, the phase text, a line with one space, both dates
// and the count; with no date taken yet both dates are blank and the count is 0.
TEST_F(CompteurTest, CopyBeforeAnyCounterPressHasEmptyDatesAndACountOfZero) {
    clic(fen->ui.CmdCopier);
    EXPECT_EQ(presse(), "Dimanche 18 novembre 2001\n"
                        "Lune croissante\n"
                        " \n"
                        "Première date : \n"
                        "Deuxième date : \n"
                        "Temps écoulé entre les deux dates : 0 jours");
}

TEST_F(CompteurTest, CountFromTheFirstToTheSecondDate) {
    const struct {
        int a1, m1, j1, a2, m2, j2;
        const char *premiere, *deuxieme, *compte;
    } cas[] = {
        {2001, 1, 1, 2002, 1, 1, "1/1/2001", "1/1/2002", "365"},
        {2002, 1, 1, 2001, 1, 1, "1/1/2002", "1/1/2001", "-365"},
        // The Julian 4 October is counted as its Gregorian 14 October.
        {1582, 10, 4, 1582, 10, 15, "4/10/1582", "15/10/1582", "1"},
        {2001, 3, 7, 2001, 3, 7, "7/3/2001", "7/3/2001", "0"},
    };
    // Each case takes the first date, then the second; CmdAnMois follows the last date taken in
    // short d/m/yyyy form, and the count is second minus first, so swapping the two dates turns
    // 365 into -365.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.compte);
        montrer(c.a1, c.m1, c.j1);
        clic(fen->ui.CmdPremDate);
        EXPECT_EQ(fen->ui.CmdPremDate->caption(), QStringLiteral("Première date : ") + c.premiere);
        EXPECT_EQ(fen->ui.CmdAnMois->caption(), c.premiere);
        montrer(c.a2, c.m2, c.j2);
        clic(fen->ui.CmdDeuxDate);
        EXPECT_EQ(fen->ui.CmdDeuxDate->caption(), QStringLiteral("Deuxième date : ") + c.deuxieme);
        EXPECT_EQ(fen->ui.CmdAnMois->caption(), c.deuxieme);
        EXPECT_EQ(texteNBJ(*fen),
                  QStringLiteral("Temps écoulé entre les deux dates : %1 jours").arg(c.compte));
    }
}

TEST_F(CompteurTest, TodayVersusShownCountsFromTodayAndIsCopiedWithTheLongDates) {
    const struct {
        int annee, mois, jour;
        const char* compte;
    } cas[] = {{2001, 11, 18, "0"}, {2001, 11, 17, "-1"}, {2001, 11, 20, "2"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.compte);
        montrer(c.annee, c.mois, c.jour);
        // CmdDateAJ takes today, 18/11/2001, as the first date and the shown day as the second, so
        // 17 November counts -1 and 20 November counts 2.
        clic(fen->ui.CmdDateAJ);
        EXPECT_EQ(texteNBJ(*fen),
                  QStringLiteral("Temps écoulé depuis aujourd'hui : %1 jours").arg(c.compte));
        EXPECT_EQ(fen->ui.CmdPremDate->caption(), "Première date : 18/11/2001");
        EXPECT_EQ(fen->ui.CmdDeuxDate->caption(),
                  QStringLiteral("Deuxième date : %1/11/2001").arg(c.jour));
    }
    montrer(2001, 11, 17);
    clic(fen->ui.CmdDateAJ);
    // The copy then gives both dates in long form and words the count as between the two dates,
    // although the window's text said since today.
    clic(fen->ui.CmdCopier);
    EXPECT_EQ(presse(), "Samedi 17 novembre 2001\n"
                        "Lune croissante\n"
                        " \n"
                        "Première date : Dimanche 18 novembre 2001\n"
                        "Deuxième date : Samedi 17 novembre 2001\n"
                        "Temps écoulé entre les deux dates : -1 jours");
}

TEST_F(CompteurTest, SecondDateCountsAgainFromTheFirstDateTakenBeforeTodayVersusShown) {
    // The first date taken by hand before CmdDateAJ comes back when the second date is pressed:
    // 1/1/2001 to 1/1/2002 counts 365, not a count from today.
    montrer(2001, 1, 1);
    clic(fen->ui.CmdPremDate);
    montrer(2001, 11, 17);
    clic(fen->ui.CmdDateAJ);
    // CmdDateAJ leaves CmdAnMois on the first date taken by hand.
    EXPECT_EQ(fen->ui.CmdAnMois->caption(), "1/1/2001");
    montrer(2002, 1, 1);
    clic(fen->ui.CmdDeuxDate);
    EXPECT_EQ(fen->ui.CmdPremDate->caption(), "Première date : 1/1/2001");
    EXPECT_EQ(texteNBJ(*fen), "Temps écoulé entre les deux dates : 365 jours");
}

TEST_F(CompteurTest, FirstDateAfterACountChangesTheCopysFirstDateButNotItsCount) {
    montrer(2001, 1, 1);
    clic(fen->ui.CmdPremDate);
    montrer(2002, 1, 1);
    clic(fen->ui.CmdDeuxDate);
    // Taking a new first date does not count again: 5 January 2001 to 1 January 2002 would be 361
    // days, yet the copy and the text keep 365.
    montrer(2001, 1, 5);
    clic(fen->ui.CmdPremDate);
    clic(fen->ui.CmdCopier);
    EXPECT_EQ(presse(), "Vendredi 5 janvier 2001\n"
                        "Lune croissante\n"
                        " \n"
                        "Première date : Vendredi 5 janvier 2001\n"
                        "Deuxième date : Mardi 1 janvier 2002\n"
                        "Temps écoulé entre les deux dates : 365 jours");
    EXPECT_EQ(texteNBJ(*fen), "Temps écoulé entre les deux dates : 365 jours");
}

TEST_F(CompteurTest, TodayButtonShowsTodayAndLeavesTheGridAlone) {
    // 4 October 1582 is shown first so that today differs from the grid in month, year and phase
    // text.
    montrer(1582, 10, 4);
    ASSERT_EQ(fen->ui.Forme3->caption(), "Lune décroissante");
    clic(fen->ui.CmdDateJour);
    EXPECT_EQ(fen->ui.CmdDateJour->caption(), "Dimanche 18 novembre 2001");
    EXPECT_EQ(fen->dateAff(), QDate(2001, 11, 18));
    EXPECT_EQ(fen->dateGreg(), platform::DateSerial(2001, 11, 18));
    EXPECT_EQ(fen->ui.Forme3->caption(), "Lune croissante");
    // The month list stays at index 9, October, the year at 1582, day 4 stays selected and the day
    // 7 button stays disabled, while the phase text and the shown dates follow today.
    EXPECT_EQ(fen->ui.LDMois->ListIndex(), 9);
    EXPECT_EQ(fen->ui.LDAnnee->List(fen->ui.LDAnnee->ListIndex()), " 1582");
    EXPECT_EQ(fen->jourSel(), 4);
    EXPECT_FALSE(fen->ui.Jour[6]->isEnabled());
    // The first date comes from the date set by CmdDateJour, not from the day still selected in
    // the grid.
    clic(fen->ui.CmdPremDate);
    EXPECT_EQ(fen->ui.CmdPremDate->caption(), "Première date : 18/11/2001");
}

class VisionneuseTest : public CompteurTest {
protected:
    void SetUp() override {
        CompteurTest::SetUp();
        // PATH is swapped for an empty temporary folder so only programs put there by installer
        // can be found; TearDown clears the handler and restores PATH.
        m_path = qgetenv("PATH");
        qputenv("PATH", m_dossier.path().toUtf8());
        // The handler records each launch and reports success, so no program is really started.
        platform::setShellHandler([this](const platform::ShellCall& appel) {
            appels.push_back(appel);
            return true;
        });
    }
    void TearDown() override {
        platform::setShellHandler(nullptr);
        qputenv("PATH", m_path);
        CompteurTest::TearDown();
    }
    void installer(const QString& programme) {
        QFile f(m_dossier.filePath(programme));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // A one-line shell script that its owner may run is enough to be found on the path.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::vector<platform::ShellCall> appels;

private:
    QTemporaryDir m_dossier;
    QByteArray m_path;
};

TEST_F(VisionneuseTest, RightButtonStartsTheClipboardViewerFoundOnThePath) {
    installer("xclipboard");
    // Button 1, unlike the right button's 2, launches nothing.
    fen->ui.CmdCopier->MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(appels.empty());
    clicDroit(fen->ui.CmdCopier);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_TRUE(appels[0].program.endsWith("/xclipboard"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(VisionneuseTest, NoClipboardViewerGivesTheMessage) {
    // With nothing on the path the handler is never called and one error box appears instead.
    clicDroit(fen->ui.CmdCopier);
    EXPECT_TRUE(appels.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].titre, "Tavelo - Erreur !");
    EXPECT_EQ(messages[0].icone, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages[0].boutons, platform::MsgButtons::Ok);
    EXPECT_EQ(messages[0].texte,
              "Le presse-papiers n'existe pas dans le répertoire 'windows' ou bien il a été "
              "renommé. Son nom d'origine est 'clipbrd.exe'. Vérifie qu'il est présent dans le "
              "répertoire 'windows'. Au cas ou tu utilises la version complète de Windows 95, tu "
              "n'as pas de presse-papiers et il ne te reste plus qu'à râler auprès de Microsoft "
              "pour exiger qu'ils l'incorporent.");
}
