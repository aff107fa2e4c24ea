/*
 * Tests the tips window, which reads Conseils.txt from the folder given by setDossier. The tests
 * cover a random first tip, stepping with CmdNextTip with wrap-around, and empty, missing and
 * unreadable files. They also cover the start-up option checkbox, colours and size, and the main
 * window waiting while the tips window stays open. Each test writes its file into a temporary
 * folder before ouvrir, which builds a fresh window each time.
 */
#include "Conseils.h"
#include "Fenetres.h"
#include "FenetresFixture.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <memory>
#include <set>

using app::Conseils;

namespace {

// The exact missing-file text, with CR LF pairs, so it shows as three lines with a blank middle
// one.
const QString kManquant = QStringLiteral(
    "Le fichier Conseils.txt n'a pas été trouvé.\r\n\r\nVous n'auriez pas dû le supprimer du "
    "dossier de Tavelo +");

class ConseilsTest : public FenetresTest {
protected:
    // Replaces the tips file; a failed open aborts only this helper through ASSERT_TRUE.
    void ecrire(const QByteArray& contenu) {
        QFile f(m_dossier.filePath(QStringLiteral("Conseils.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    // Loads a fresh tip window reading from the test's folder.
    Conseils& ouvrir() {
        // A new object every call, so no tip state carries over; the folder must be set before
        // Load reads the file.
        conseils = std::make_unique<Conseils>();
        conseils->setDossier(m_dossier.path());
        conseils->Load();
        return *conseils;
    }

    void TearDown() override {
        if (conseils) {
            conseils->Unload();
        }
        FenetresTest::TearDown();
    }

    QString affiche() const { return conseils->ui.lblTipText->caption(); }
    void suivant() { emit conseils->ui.CmdNextTip->Click(-1); }
    static QString option() { return app::reglages::ConseilDemarrage.texte(); }

    QTemporaryDir m_dossier;
    std::unique_ptr<Conseils> conseils;
};

} // namespace

TEST_F(ConseilsTest, NextTipStepsThroughTheFileInOrderAndWraps) {
    // Each case checks the parsing: CR LF and a missing final line end are handled, an empty
    // middle line stays as an empty tip, and a lone Latin-1 byte still decodes to â.
    const struct {
        const char* nom;
        QByteArray contenu;
        QStringList conseils;
    } cas[] = {
        {"five lines",
         "un\ndeux\ntrois\nquatre\ncinq\n",
         {"un", "deux", "trois", "quatre", "cinq"}},
        {"one line", "seul\n", {"seul"}},
        {"empty line in the middle", "un\n\ntrois\n", {"un", "", "trois"}},
        {"last line without line end", "un\ndeux", {"un", "deux"}},
        {"CR LF line ends", "un\r\ndeux\r\n", {"un", "deux"}},
        {"UTF-8", "Pâques\népiphanie\n", {"Pâques", "épiphanie"}},
        {"Latin-1", "P\xE2ques\n", {"Pâques"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire(c.contenu);
        ouvrir();
        ASSERT_EQ(conseils->tipList(), c.conseils);
        const qsizetype n = c.conseils.size();
        // currentTip is 1-based, so 1 is subtracted to index the list.
        const qsizetype premier = conseils->currentTip() - 1;
        ASSERT_GE(premier, 0);
        ASSERT_LT(premier, n);
        EXPECT_EQ(affiche(), c.conseils.at(premier));
        // Runs n+1 clicks to pass the end and wrap once more: with five tips and a first index of
        // 3, two clicks show index 0.
        for (qsizetype i = 1; i <= n + 1; ++i) {
            suivant();
            EXPECT_EQ(affiche(), c.conseils.at((premier + i) % n)) << "after " << i << " clicks";
        }
        // Unloaded before the next case reopens with another file.
        conseils->Unload();
    }
}

TEST_F(ConseilsTest, FirstTipIsAnyOfTheFileAtRandom) {
    ecrire("un\ndeux\ntrois\nquatre\ncinq\n");
    std::set<qint32> vus;
    for (int s = 0; s < 80; ++s) {
        // The clock is set 1370 ms later for each of 80 openings; each of the five tips must come
        // up first at least once.
        platform::setClockForTesting(
            QDateTime(QDate(2001, 11, 18), QTime(12, 0).addMSecs(s * 1370)));
        ouvrir();
        vus.insert(conseils->currentTip());
        conseils->Unload();
    }
    EXPECT_EQ(vus, (std::set<qint32>{1, 2, 3, 4, 5}));
}

TEST_F(ConseilsTest, EmptyFileShowsNothingAndNextChangesNothing) {
    ecrire("");
    ouvrir();
    EXPECT_TRUE(conseils->tipList().isEmpty());
    EXPECT_EQ(affiche(), "");
    // With no tips, Next leaves the label blank rather than failing.
    suivant();
    suivant();
    EXPECT_EQ(affiche(), "");
}

TEST_F(ConseilsTest, MissingFileShowsThreeLinesAndNextChangesNothing) {
    // A folder of the file's name is not a tips file.
    QDir(m_dossier.path()).mkdir(QStringLiteral("Conseils.txt"));
    ouvrir();
    EXPECT_EQ(affiche(), kManquant);
    EXPECT_EQ(affiche().split("\r\n"),
              QStringList({"Le fichier Conseils.txt n'a pas été trouvé.", "",
                           "Vous n'auriez pas dû le supprimer du dossier de Tavelo +"}));
    suivant();
    EXPECT_EQ(affiche(), kManquant);
    // LoadTips fails both for an empty path and for an absent file.
    EXPECT_FALSE(conseils->LoadTips(QString()));
    EXPECT_FALSE(conseils->LoadTips(m_dossier.filePath("absent.txt")));
}

TEST_F(ConseilsTest, UnreadableFileFailsTheOpeningWithoutLeavingTheWindowLoaded) {
    // A file that every user may open but nobody can read from its start.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"),
                            m_dossier.filePath(QStringLiteral("Conseils.txt"))));
    conseils = std::make_unique<Conseils>();
    conseils->setDossier(m_dossier.path());
    EXPECT_ANY_THROW(conseils->Load());
    EXPECT_FALSE(conseils->isLoaded());
}

TEST_F(ConseilsTest, CheckBoxStoresTheOptionAtOnce) {
    ecrire("un\n");
    // Reloads the options from the store, which is empty here.
    app::programme().charger();
    ouvrir();
    // Nothing stored: the option reads "Oui", ticking the box stores it.
    EXPECT_EQ(conseils->ui.chkLoadTipsAtStartup->Value(), 1);
    EXPECT_EQ(option(), "Oui");
    conseils->ui.chkLoadTipsAtStartup->click();
    EXPECT_EQ(option(), "Non");
    EXPECT_FALSE(app::programme().conseilDem());
    conseils->ui.chkLoadTipsAtStartup->click();
    EXPECT_EQ(option(), "Oui");
    EXPECT_TRUE(app::programme().conseilDem());
    conseils->Unload();

    const struct {
        const char* stocke;
        int coche;
    } cas[] = {{"Non", 0}, {"oui", 0}, {"Oui", 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.stocke);
        app::reglages::ConseilDemarrage.ecrireTexte(c.stocke);
        app::programme().charger();
        ouvrir();
        EXPECT_EQ(conseils->ui.chkLoadTipsAtStartup->Value(), c.coche);
        EXPECT_EQ(app::programme().conseilDem(), c.coche == 1);
        EXPECT_EQ(option(), c.stocke);
        conseils->Unload();
    }
}

TEST_F(ConseilsTest, LoadGivesTheInterfaceColoursAndTheSize) {
    ecrire("un\n");
    ouvrir();
    using enum app::Coul;
    // CmdNextTip runs its gradient from Fin to Deb, unlike the other two buttons.
    verifierBoutons(*conseils, {{"CmdDeplaceFen", Deb, Fin, true},
                                {"CmdOK", Deb, Fin, true},
                                {"CmdNextTip", Fin, Deb, true},
                                {"Forme2", Deb, Fin, false},
                                {"Forme4", Deb, Fin, false},
                                {"Forme6", Deb, Fin, false},
                                {"Forme1", Fin, Deb, false},
                                {"Forme3", Fin, Deb, false},
                                {"Forme5", Fin, Deb, false},
                                {"Forme7", Fin, Deb, false}});
    const app::CouleursInterface& couleurs = app::programme().couleurs();
    EXPECT_EQ(fond(conseils->ui.lblTipText, QPalette::WindowText),
              couleurQt(couleurs.CoulAutrTxt.ole()));
    EXPECT_EQ(fond(conseils->ui.lblTipText), couleurQt(couleurs.CoulVisu.ole()));
    EXPECT_EQ(conseils->ui.Picture1->backColor(), couleurs.CoulVisu.ole());
    EXPECT_EQ(fond(conseils->ui.chkLoadTipsAtStartup), couleurQt(couleurs.CoulFondFen.ole()));
    // The checkbox caption is always white, whatever the interface colours.
    EXPECT_EQ(fond(conseils->ui.chkLoadTipsAtStartup, QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(fond(conseils->window()), couleurQt(couleurs.CoulFondFen.ole()));
    EXPECT_EQ(conseils->Width(), 5880);
    EXPECT_EQ(conseils->Height(), 3600);
    // This window has no close button, so ctl throws ControlNotFound.
    EXPECT_THROW(conseils->ctl<button::VykBttn>("CmdFermer"), forms::ControlNotFound);
}

TEST_F(ConseilsTest, MainWindowLoadWaitsForTheTipWindowUntilOK) {
    // Runs before the main window loads, so that loading shows the tips window modally.
    avantChargement = app::brancherFenetres;
    bool ouverteModale = false;
    QTimer attente;
    // Polls every 5 ms while charger blocks, checks that both windows are visible, then presses OK
    // to end the modal wait.
    QObject::connect(&attente, &QTimer::timeout, [&] {
        Conseils& c = forms::instance<Conseils>();
        if (c.isModalOpen()) {
            ouverteModale = c.window()->isVisible() && fen->window()->isVisible();
            emit c.ui.CmdOK->Click(-1);
        }
    });
    attente.start(5);
    ASSERT_TRUE(charger());
    attente.stop();
    EXPECT_TRUE(ouverteModale);
    // OK unloads the tips window.
    EXPECT_FALSE(forms::instance<Conseils>().isLoaded());
}
