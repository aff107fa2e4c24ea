/*
 * Tests how the main window starts up from the settings store and how it fails on bad stored
 * values, along with the quitting procedure, the built-in pictures and the start window's gradient
 * and version text. Each fixture test first writes raw text into the store with the local helpers,
 * then calls charger() to load the window. It then checks the store, the window's controls and the
 * messages the fixture collected. The clock reads 18 November 2001, so today's label and date are
 * fixed.
 */
#include "Demarre2.h"
#include "FenPrinFixture.h"
#include "tests/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSvgRenderer>

using app::FenPrin;

namespace {

namespace reglages = app::reglages;

// Reads the text the store holds, not the value the program took from it, so a test can show that
// a clamped year was never written back.
QString valeur(const app::Reglage& reglage) {
    return reglage.texte();
}

// Writes the text straight into the store before the load, with no setter, so malformed values
// such as "mil" or "119  119 119" reach the loader as they are.
void stocker(const app::Reglage& reglage, const QString& v) {
    reglage.ecrireTexte(v);
}

// "section/key", as QSettings lists a stored key.
QString nomComplet(const app::Reglage& reglage) {
    return reglage.section.toString() + QLatin1Char('/') + reglage.cle.toString();
}

// The one text every failed load must show, compared whole in the bad-values test.
const QString kFatal = QStringLiteral(
    "Dans la doc, je vous ai dit d'entrer des valeurs correctes si vous modifiez vous-même les "
    "paramètres dans la base du registre.\nVous n'avez plus qu'à recommencer...");

} // namespace

// On an empty store the load writes only the five start-up settings; the tooltip and tip options
// read as on without being stored.
TEST_F(FenPrinTest, EmptyStoreWritesExactlyTheFiveDefaults) {
    ASSERT_TRUE(charger());
    // The store file is read with the same INI format the program uses, so allKeys lists
    // "section/key" names that nomComplet can match.
    QSettings lu(platform::SettingsFilePath(), platform::readableIniFormat());
    QStringList cles = lu.allKeys();
    cles.sort();
    QStringList cinq = {nomComplet(reglages::AnneeDebut), nomComplet(reglages::AnneeFin),
                        nomComplet(reglages::CouleurEtoiles), nomComplet(reglages::CouleurCiel),
                        nomComplet(reglages::StyleDemarrage)};
    // Both lists are sorted so the comparison ignores the store's key order.
    cinq.sort();
    EXPECT_EQ(cles, cinq);
    EXPECT_EQ(valeur(reglages::CouleurCiel), "119 119 119");
    EXPECT_EQ(valeur(reglages::CouleurEtoiles), "255 255 255");
    EXPECT_EQ(valeur(reglages::AnneeDebut), "1700");
    EXPECT_EQ(valeur(reglages::AnneeFin), "2100");
    EXPECT_EQ(valeur(reglages::StyleDemarrage), "Normal");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dateJour(), "Dimanche 18 novembre 2001");
    EXPECT_EQ(fen->dateAff(), QDate(2001, 11, 18));
    // 5340 is the height of the normal view; the counter view gives 7875.
    EXPECT_EQ(fen->Height(), 5340);
    EXPECT_TRUE(app::programme().bulAide());
    // The trailing " «" marks an option that is on; with the option off the caption has no mark.
    EXPECT_EQ(fen->ui.CmdBulAide->caption(), "Affichage des info-bulles «");
    EXPECT_EQ(fen->ui.CmdConseilDem->caption(), "Conseils au démarrage «");
    EXPECT_FALSE(fen->ui.LDAnnee->isVisible());
    EXPECT_TRUE(fen->ui.CmdAnMois->caption().isEmpty());
}

// The stored 1200..12000 gives a year list from 1600 to 9999, while the store keeps both texts;
// list entries carry a leading space.
TEST_F(FenPrinTest, YearRangeReplacementsHoldForTheRunOnly) {
    stocker(reglages::AnneeDebut, "1200");
    stocker(reglages::AnneeFin, "12000");
    ASSERT_TRUE(charger());
    EXPECT_EQ(fen->ui.LDAnnee->List(0), " 1600");
    EXPECT_EQ(fen->ui.LDAnnee->List(fen->ui.LDAnnee->ListCount() - 1), " 9999");
    EXPECT_EQ(valeur(reglages::AnneeDebut), "1200");
    EXPECT_EQ(valeur(reglages::AnneeFin), "12000");
}

// Every failure of the load ends on the one fatal message and a failed exit status, its cause
// logged as critical before the message. A year range the year list can't take fails once the
// window is shown; a value that is no number, before. The clock stands on 18 November 2001.
TEST_F(FenPrinTest, BadStoredValuesEndTheProgramWithTheFatalMessage) {
    // Only critical messages of the "tavelo.app" category count as causes.
    const LogCapture journal;
    const auto critiques = [&] { return journal.of(QtCriticalMsg, "tavelo.app"); };
    std::vector<size_t> causesAvantMessage;
    std::vector<bool> montreeAuMessage;
    // Stands in for the message box and records, at the moment it opens, how many causes were
    // already logged and whether the window was visible. This lets the test check that the cause
    // comes before the message.
    platform::setMessageBoxHandler([&](const QString& texte, platform::MsgButtons b,
                                       platform::MsgIcon i, const QString& titre,
                                       platform::MsgResult d) {
        causesAvantMessage.push_back(critiques().size());
        montreeAuMessage.push_back(fen->window()->isVisible());
        messages.push_back({texte, titre, b, i, d});
        return reponse;
    });
    const struct {
        const char *deb, *fin;
        bool montree;
        // Year-only cases leave these null and store nothing beyond the two years.
        const app::Reglage* reglage = nullptr;
        const char* valeur = nullptr;
    } cas[] = {
        {"1700", "1800", true},  // today after the range
        {"2050", "2100", true},  // today before the range
        {"2002", "2100", true},  // the range starts the year after today
        {"2002", "2001", true},  // first year after the last, just around today
        {"2001", "1700", true},  // first year after the last
        {"mil", "2100", false},  // not a number
        {"40000", "2100", true}, // above 32767
        {"1700", "2100", false, &reglages::CouleurCiel, "119 119"},
        {"1700", "2100", false, &reglages::CouleurCiel, "119  119 119"},
        {"1700", "2100", false, &reglages::CouleurEtoiles, "1 2 3 4"},
        {"1700", "2100", false, &reglages::CouleurEtoiles, "a b c"},
        {"1700", "2100", false, &reglages::CoulAutrTxt, "blanc"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.deb) + ".." + c.fin + " " + (c.valeur ? c.valeur : ""));
        // The store is emptied for each case so that no value from the previous case reaches this
        // load.
        if (platform::HasSettings()) {
            platform::DeleteApplicationSettings();
        }
        stocker(reglages::AnneeDebut, c.deb);
        stocker(reglages::AnneeFin, c.fin);
        if (c.reglage) {
            stocker(*c.reglage, c.valeur);
        }
        messages.clear();
        statutsDeFin.clear();
        causesAvantMessage.clear();
        montreeAuMessage.clear();
        // Counted before the load, so that exactly one new critical message per case can be
        // required.
        const size_t causes = critiques().size();
        EXPECT_FALSE(charger()) << dateJour().toStdString();
        ASSERT_EQ(messages.size(), 1u);
        ASSERT_EQ(critiques().size(), causes + 1);
        EXPECT_EQ(causesAvantMessage[0], causes + 1);
        // A range the year list can't take fails after the window is shown, while unparsable text
        // fails before it.
        EXPECT_EQ(montreeAuMessage[0], c.montree);
        // The logged line must hold more than its "fatal error: " prefix, that is, an actual
        // cause.
        EXPECT_GT(critiques().back().size(), QStringLiteral("fatal error: ").size())
            << critiques().back().toStdString();
        EXPECT_EQ(messages[0].titre, "Tavelo - Erreur !");
        EXPECT_EQ(messages[0].texte, kFatal);
        EXPECT_EQ(messages[0].icone, platform::MsgIcon::Critical);
        EXPECT_EQ(messages[0].boutons, platform::MsgButtons::Ok);
        ASSERT_EQ(statutsDeFin.size(), 1u);
        EXPECT_NE(statutsDeFin[0], 0);
        // Unloaded so that the next case builds a fresh window.
        fen->Unload();
    }
}

// "normal" and "oui" differ from "Normal" and "Oui" only in case, and are read as other values:
// tooltips off, no tip window, no layout step.
TEST_F(FenPrinTest, OptionsDifferingOnlyInCaseCountAsOther) {
    stocker(reglages::StyleDemarrage, "normal");
    stocker(reglages::InfoBulles, "oui");
    stocker(reglages::ConseilDemarrage, "oui");
    bool conseils = false;
    // Connected before the load, since the signal is emitted during it.
    avantChargement = [&](FenPrin& f) {
        QObject::connect(&f, &FenPrin::conseilsDemandes, [&] { conseils = true; });
    };
    ASSERT_TRUE(charger());
    EXPECT_FALSE(app::programme().bulAide());
    EXPECT_EQ(fen->ui.CmdBulAide->caption(), "Affichage des info-bulles");
    EXPECT_EQ(fen->ui.CmdConseilDem->caption(), "Conseils au démarrage");
    EXPECT_FALSE(conseils);
    // No layout step: the bars stay where the design puts them.
    EXPECT_EQ(forms::topOf(fen->ui.Forme3), 7245);
    EXPECT_EQ(fen->Height(), 5340);
}

TEST_F(FenPrinTest, TipWindowOpensLastWhenAsked) {
    QString jourVu;
    avantChargement = [&](FenPrin& f) {
        QObject::connect(&f, &FenPrin::conseilsDemandes, [&] { jourVu = dateJour(); });
    };
    ASSERT_TRUE(charger());
    // The day label is already set when the tip signal fires, so the tip window opens after the
    // rest of the load.
    EXPECT_EQ(jourVu, "Dimanche 18 novembre 2001");
}

TEST_F(FenPrinTest, StartUpStylesOpenTheirViews) {
    stocker(reglages::StyleDemarrage, "AfficheCompteur");
    ASSERT_TRUE(charger());
    // The counter style raises the height from 5340 to 7875 and hides Image2.
    EXPECT_EQ(fen->Height(), 7875);
    EXPECT_TRUE(fen->affCompteur());
    EXPECT_FALSE(fen->ui.Image2->isVisibleTo(fen->window()));
}

namespace {
// A window that records the order in which windows are unloaded.
class Temoin : public forms::Form {
public:
    // Uses the start window's layout only to be a real loadable form; the journal is shared by
    // reference and must outlive every witness.
    Temoin(const QString& nom, QStringList& journal)
        : Form(nom, QStringLiteral(":/layouts/Demarre2.layout")), m_journal(journal) {}

protected:
    // Appends on unload, so the journal order is the unload order.
    void onUnload() override { m_journal << name(); }

private:
    QStringList& m_journal;
};
} // namespace

TEST(ProcQuitter, UnloadsEveryWindowLastLoadedFirst) {
    QStringList journal;
    Temoin a("A", journal), b("B", journal), c("C", journal);
    a.Load();
    b.Load();
    c.Load();
    // B is hidden yet still loaded: the quit must unload it too, in its place between C and A.
    b.Hide();
    app::ProcQuitter();
    EXPECT_EQ(journal, (QStringList{"C", "B", "A"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
}

// Buttons read some of their built-in pictures only when they first draw them: each must be a
// picture.
TEST(Pictures, EveryBuiltInPictureCanBeRead) {
    const QDir dir(QStringLiteral(":/pictures"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        // SVG files are checked by the renderer that draws them, and other files by QImage, which
        // is null when it can't read the file.
        if (name.endsWith(QLatin1String(".svg"))) {
            EXPECT_TRUE(QSvgRenderer(path).isValid());
        } else {
            EXPECT_FALSE(QImage(path).isNull());
        }
    }
}

TEST(Demarre2, BandsRunFromBlackToBlue) {
    // At 471×131, row 0 is black and row 130 is pure blue; row 65 lies at 65/130 of the way, so
    // its blue is near 127.
    const QImage image = app::Demarre2::bandes(QSize(471, 131));
    EXPECT_EQ(image.pixelColor(10, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 130), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(470, 65).red(), 0);
    EXPECT_NEAR(image.pixelColor(10, 65).blue(), 127, 2);
}

TEST(Demarre2, ShowsTheProjectsVersion) {
    QFile layout(QStringLiteral(":/layouts/Demarre2.layout"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(layout.readAll());
    // The version macro is pasted into the literal, so the layout must carry exactly that version
    // with "Novembre 2001", and no '@' may appear anywhere in it.
    EXPECT_TRUE(texte.contains(QStringLiteral("\"Version " TAVELO_VERSION " - Novembre 2001\"")));
    EXPECT_FALSE(texte.contains(u'@'));
}
