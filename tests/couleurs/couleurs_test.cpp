/*
 * Tests the interface colours. CouleurInterface reads decimal and &H hexadecimal texts and keeps
 * the held text on write-back. CouleurRVB reads three parts. The main window shows, stores and
 * resets the seven colours. The fixture answers the colour dialog: choix is its answer (nullopt
 * for Cancel), and ouvertures records the colour each opening started on. Tests write settings
 * with ecrireTexte before charger to set up a stored state, then read them back through stocke and
 * clesCouleurs to see what a click wrote. Before reloading they call decharger, so the old native
 * window is gone first.
 */
#include "CouleursFixture.h"

#include "platform/VbError.h"
#include "tests/LogCapture.h"

#include <QFile>
#include <QPointer>
#include <sys/stat.h>

using app::CouleurInterface;

// Hex texts start with &H in either case, and blanks around a decimal are accepted. &HFFFFFFFF
// reads as -1 because the number is a signed 32-bit value, like the decimal -1.
TEST(CouleurInterface, ReadsDecimalAndHexadecimalTexts) {
    const struct {
        const char* texte;
        qint32 nombre;
    } cas[] = {
        {"255", 255},
        {"&HFF", 255},
        {"&hff", 255},
        {" 8421376 ", 8421376},
        {"&H808000", 8421376},
        {"0", 0},
        {"&HFFFFFFFF", -1},
        {"-1", -1},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        CouleurInterface couleur;
        couleur.setText(QString::fromUtf8(c.texte));
        EXPECT_EQ(couleur.number(), c.nombre);
        // A held text is written back unchanged.
        EXPECT_EQ(couleur.text(), QString::fromUtf8(c.texte));
    }
}

// Fails on words, empty text, &H with no digit or a non-hex digit, a trailing &, trailing letters,
// and values too large for 32 bits in hex or decimal. setText takes any text; only number()
// throws.
TEST(CouleurInterface, AnyOtherTextFails) {
    for (const char* texte :
         {"rouge", "", "&H", "&HGG", "&H808000&", "12abc", "&H100000000", "99999999999"}) {
        SCOPED_TRACE(texte);
        CouleurInterface couleur;
        couleur.setText(QString::fromUtf8(texte));
        EXPECT_THROW(couleur.number(), platform::VbError);
    }
}

// setNumber replaces the held hex text with decimal digits. -16777216 is 0xFF000000 read as
// unsigned, which is what ole() returns.
TEST(CouleurInterface, NumberIsWrittenAsDecimalDigits) {
    CouleurInterface couleur;
    couleur.setText(QStringLiteral("&H808000"));
    couleur.setNumber(-16777216);
    EXPECT_EQ(couleur.text(), "-16777216");
    EXPECT_EQ(couleur.ole(), 0xFF000000u);
}

// Each of the three parts is clamped to 0..255: 300 gives 255, -5 gives 0 and 12,5 gives 12. Two
// parts, four numbers or a part that is no number fail.
TEST(CouleurRVB, PartsAreCutAtTheFirstTwoBlanksAndReadWithin0To255) {
    const struct {
        const char* texte;
        platform::OLE_COLOR ole; // 0xFFFFFFFF: a part that is no number fails the reading
        const char* ecrit;
    } cas[] = {
        {"119 119 119", platform::rgb(119, 119, 119), "119 119 119"},
        {"10 20 30 40", 0xFFFFFFFF, ""},
        {"300 -5 12,5", platform::rgb(255, 0, 12), "255 0 12"},
        {"1 2", 0xFFFFFFFF, ""},
        {"a b c", 0xFFFFFFFF, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromUtf8(c.texte);
        if (c.ole == 0xFFFFFFFF) {
            EXPECT_THROW(app::CouleurRVB::lue(texte), platform::VbError);
        } else {
            const app::CouleurRVB couleur = app::CouleurRVB::lue(texte);
            EXPECT_EQ(couleur.ole(), c.ole);
            // The text is written back from the clamped parts, not from the text read.
            EXPECT_EQ(couleur.texte(), c.ecrit);
        }
    }
}

// A fresh store writes no colour key at load. The defaults are held only in memory, with CoulDeb
// held as the text &H808000.
TEST_F(CouleursTest, FreshStoreShowsTheDefaultSchemeAndStoresNoColour) {
    ASSERT_TRUE(charger());
    EXPECT_TRUE(clesCouleurs().isEmpty());
    EXPECT_EQ(app::programme().couleurs().CoulDeb.text(), "&H808000");
    auto* titre = fen->ui.CmdDeplaceFen;
    EXPECT_EQ(titre->gradientColorStart(), 0x808000u);
    EXPECT_EQ(titre->gradientColorEnd(), 0xE0E0E0u);
    EXPECT_EQ(titre->foreColor(), 0x808000u);
    EXPECT_EQ(titre->highlightColor(), 0xDEFF6Cu);
    // Neighbouring bars run the opposite way.
    EXPECT_EQ(fen->ui.Forme1->gradientColorStart(), 0x808000u);
    EXPECT_EQ(fen->ui.Forme2->gradientColorStart(), 0xE0E0E0u);
    EXPECT_EQ(fen->ui.Jour[30]->foreColor(), 0xFFFFFFu);
    EXPECT_EQ(fen->ui.CmdCoulVisu->highlightColor(), 0xDEFF6Cu);
    // The hosted menu takes colours as ints: 14737632 is 0xE0E0E0 and 8421376 is 0x808000.
    EXPECT_EQ(menu()->get("GradientColorStart").toInt(), 14737632);
    EXPECT_EQ(menu()->get("ForeColor").toInt(), 8421376);
    // couleurQt reads the low byte as red, so 0xD2D200 becomes red 0, green 0xD2, blue 0xD2.
    EXPECT_EQ(fen->ui.LDMois->palette().color(QPalette::Base), couleurQt(0xD2D200));
    EXPECT_EQ(fen->window()->palette().color(QPalette::Window), couleurQt(0x808000));
}

TEST_F(CouleursTest, StoredTextsFfAnd255ArePureRed) {
    // Both spellings of the same value must give red. Each round reloads, since the setting is
    // read at load.
    for (const char* texte : {"&HFF", "255"}) {
        SCOPED_TRACE(texte);
        if (fen) {
            decharger();
        }
        app::reglages::CoulDeb.ecrireTexte(texte);
        ASSERT_TRUE(charger());
        // 0xFF in OLE byte order is pure red.
        EXPECT_EQ(fen->ui.CmdDeplaceFen->gradientColorStart(), 0xFFu);
        EXPECT_EQ(fen->ui.Forme4->gradientColorEnd(), 0xFFu);
        // The left bar's gradient starts red at its top.
        auto* barre = fen->ui.Forme1;
        const QImage image = barre->grab().toImage();
        // Checked at row 3 of the middle column with a tolerance, since the gradient blends away
        // from pure red down the bar.
        const QColor haut = image.pixelColor(image.width() / 2, 3);
        EXPECT_GT(haut.red(), 240);
        EXPECT_LT(haut.green() + haut.blue(), 24);
        // The stored text stays as written, hex or decimal.
        EXPECT_EQ(stocke(app::reglages::CoulDeb), texte);
    }
}

TEST_F(CouleursTest, ColourThatIsNotANumberStopsTheLoadAtTheColours) {
    const struct {
        const app::Reglage& reglage;
        const char* texte;
    } cas[] = {
        {app::reglages::CoulFin, "rouge"},
        {app::reglages::CoulVisu, "&H808000&"},
        {app::reglages::CoulLumiere, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage.cle.toString().toStdString());
        // Each case starts from an empty store holding only its one bad colour.
        if (QFile::exists(platform::SettingsFilePath())) {
            platform::DeleteApplicationSettings();
        }
        c.reglage.ecrireTexte(c.texte);
        messages.clear();
        // The load fails and shows a single critical message.
        EXPECT_FALSE(charger());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].titre, "Tavelo - Erreur !");
        EXPECT_EQ(messages[0].icone, platform::MsgIcon::Critical);
        // Nothing after the colours ran: the five start-up defaults are not written.
        EXPECT_EQ(app::reglages::CouleurCiel.texte(), "");
        QSettings s(platform::SettingsFilePath(), platform::readableIniFormat());
        // The file holds only the bad key, since loading stopped before any default was written.
        EXPECT_EQ(s.allKeys().size(), 1);
        decharger();
    }
}

TEST_F(CouleursTest, ResetStoresTheSevenDecimalDefaultsAndRecolours) {
    ASSERT_TRUE(charger());
    // Image at the defaults, kept to compare with the window after the reset.
    const QImage defaut = image();
    decharger();
    for (app::Coul c : app::kCouls) {
        // &H0000FF for all seven, so the window differs visibly from the defaults.
        app::CouleursInterface::reglage(c).ecrireTexte("&H0000FF");
    }
    ASSERT_TRUE(charger());
    ASSERT_NE(image(), defaut);
    // Opens the menu that holds the reset button; the reset must also close it.
    clic(fen->ui.CmdApropos);
    ASSERT_TRUE(menuVisible());

    clic(fen->ui.CmdReset);
    EXPECT_FALSE(menuVisible());
    // The reset never opens the colour dialog.
    EXPECT_TRUE(ouvertures.empty());
    // In kCouls order. 8421376 is 0x808000 and 14737632 is 0xE0E0E0, as in the fresh-store test.
    const QStringList attendu = {"8421376",  "14737632", "8421376", "14614380",
                                 "16777215", "8421376",  "13816320"};
    QStringList lu;
    for (app::Coul c : app::kCouls) {
        const auto& reglage = app::CouleursInterface::reglage(c);
        lu << stocke(reglage);
        // The variables now hold numbers.
        EXPECT_EQ(app::programme().couleurs()[c].text(),
                  QString::number(reglage.valeurParDefaut().number()));
    }
    EXPECT_EQ(lu, attendu);
    EXPECT_EQ(clesCouleurs().size(), 7);
    // After the reset the whole window renders as it did at the default load.
    EXPECT_EQ(image(), defaut);
}

// A settings file the user made read-only is left alone: the start, which would store the
// missing start-up settings, and the reset go on without it.
TEST_F(CouleursTest, AReadOnlySettingsFileIsLeftAloneAndTheProgramGoesOn) {
    ASSERT_TRUE(charger());
    const QImage defaut = image();
    decharger();
    // The file then holds only the seven red colours.
    platform::DeleteApplicationSettings();
    for (app::Coul c : app::kCouls) {
        app::CouleursInterface::reglage(c).ecrireTexte("&H0000FF");
    }
    const QByteArray chemin = QFile::encodeName(platform::SettingsFilePath());
    QFile f(platform::SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    // 0444 makes the file read-only for everyone. The inode is recorded so a replaced file would
    // show.
    ASSERT_EQ(::chmod(chemin.constData(), 0444), 0);
    struct stat avant {};
    ASSERT_EQ(::stat(chemin.constData(), &avant), 0);

    ASSERT_TRUE(charger());
    // The red colours still load from the read-only file.
    EXPECT_NE(image(), defaut);
    clic(fen->ui.CmdApropos);
    clic(fen->ui.CmdReset);
    EXPECT_EQ(image(), defaut);

    struct stat apres {};
    ASSERT_EQ(::stat(chemin.constData(), &apres), 0);
    // Same inode and same bytes: neither the load nor the reset wrote or replaced the file.
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), contenu);
    // A setting that a normal start would store is still absent.
    EXPECT_EQ(app::reglages::AnneeDebut.texte(), "");
}

TEST_F(CouleursTest, CancelledDialogStoresTheHeldTextAndChangesNothingOnScreen) {
    const struct {
        const char* stocke; // by hand before the start; empty: never stored
        const char* ecrit;
    } cas[] = {{"", "&H808000"}, {"&H8080", "&H8080"}, {"32896", "32896"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ecrit);
        if (fen) {
            decharger();
            // Each later case starts again from an empty store.
            platform::DeleteApplicationSettings();
        }
        if (*c.stocke) {
            app::reglages::CoulFondFen.ecrireTexte(c.stocke);
        }
        ASSERT_TRUE(charger());
        const QImage avant = image();
        clic(fen->ui.CmdApropos);
        // nullopt: the dialog answers Cancel.
        choix.reset();
        clic(fen->ui.CmdCoulFondFen);
        // The dialog still opened once even though it was cancelled.
        EXPECT_EQ(ouvertures.size(), 1u);
        ouvertures.clear();
        EXPECT_FALSE(menuVisible());
        EXPECT_EQ(stocke(app::reglages::CoulFondFen), c.ecrit);
        // Cancel stores the held text, so this key becomes the only colour key in the store.
        EXPECT_EQ(clesCouleurs(), QStringList{app::reglages::CoulFondFen.cle.toString()});
        EXPECT_EQ(app::programme().couleurs().CoulFondFen.text(), c.ecrit);
        EXPECT_EQ(image(), avant);
    }
}

TEST_F(CouleursTest, BlackOtherTextsTurnsEveryTextTakingItBlack) {
    ASSERT_TRUE(charger());
    const QImage dateAvant = fen->ui.CmdDateJour->grab().toImage();
    const QImage ligneAvant = fen->ui.Line1->grab().toImage();
    // Black is 0 in OLE order.
    choix = 0x000000;
    clic(fen->ui.CmdAutrTxt);
    // Stored as decimal text, so black is written as "0".
    EXPECT_EQ(stocke(app::reglages::CoulAutrTxt), "0");
    EXPECT_EQ(app::programme().couleurs().CoulAutrTxt.text(), "0");

    QStringList boutons = {"CmdDateJour",    "CmdBOutils",  "CmdAnMois",   "CmdPremDate",
                           "CmdDeuxDate",    "CmdDateAJ",   "CmdApropos2", "CmdCoulDeb",
                           "CmdCoulFin",     "CmdLumiere",  "CmdCoulTxt",  "CmdAutrTxt",
                           "CmdCoulFondFen", "CmdCoulVisu", "CmdReset",    "CmdBulAide",
                           "CmdConseilDem",  "CmdSupprCle", "CmdRegEdit",  "CmdFerMnu"};
    for (const QString& nom : boutons) {
        EXPECT_EQ(fen->ctl<button::VykBttn>(nom)->foreColor(), 0u) << nom.toStdString();
    }
    for (const button::VykBttn* jour : fen->ui.Jour) {
        EXPECT_EQ(jour->foreColor(), 0u);
    }
    for (const forms::Label* etiquette : {fen->ui.LblChangerCoul, fen->ui.TexteNBJ}) {
        EXPECT_EQ(etiquette->palette().color(QPalette::WindowText), QColor(Qt::black))
            << etiquette->objectName().toStdString();
    }
    for (auto* liste : {fen->ui.LDAnnee, fen->ui.LDMois}) {
        EXPECT_EQ(liste->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(liste->palette().color(QPalette::Base), couleurQt(0xD2D200));
    }
    // The texts that take the caption colour keep it.
    EXPECT_EQ(fen->ui.CmdDeplaceFen->foreColor(), 0x808000u);
    EXPECT_EQ(menu()->get("ForeColor").toInt(), 8421376);

    // On screen: the date's caption and the separator lines are black now.
    const QImage date = fen->ui.CmdDateJour->grab().toImage();
    // Pixel counts: the date gains more than 20 black pixels and loses white ones, where its
    // caption had been white.
    EXPECT_GT(pixels(date, Qt::black), pixels(dateAvant, Qt::black) + 20);
    EXPECT_EQ(pixels(dateAvant, Qt::white) > 20, true);
    EXPECT_LT(pixels(date, Qt::white), pixels(dateAvant, Qt::white));
    const QImage ligne = fen->ui.Line1->grab().toImage();
    // The separator had no black pixel before, so any black now comes from the new colour.
    EXPECT_EQ(pixels(ligneAvant, Qt::black), 0);
    EXPECT_GT(pixels(ligne, Qt::black), 0);
}

TEST_F(CouleursTest, DialogOpensOnTheLastConfirmedColourWhicheverButton) {
    ASSERT_TRUE(charger());
    choix = 0x123456;
    // 0x123456 is stored as decimal and shows on another button's gradient start.
    clic(fen->ui.CmdCoulDeb);
    EXPECT_EQ(stocke(app::reglages::CoulDeb), QString::number(0x123456));
    EXPECT_EQ(fen->ui.CmdAnMois->gradientColorStart(), 0x123456u);
    choix.reset();
    // Cancel on a different button: the dialog still opens on the last confirmed colour, not on
    // that button's own colour.
    clic(fen->ui.CmdCoulVisu);
    ASSERT_EQ(ouvertures.size(), 2u);
    EXPECT_EQ(ouvertures[1], 0x123456u);
    // The cancelled colour kept its own value.
    EXPECT_EQ(stocke(app::reglages::CoulVisu), "&HD2D200");
    EXPECT_EQ(app::programme().couleurs().CoulDeb.number(), 0x123456);
    // The dialog is the window's own: loaded again, it opens on black.
    decharger();
    ASSERT_TRUE(charger());
    // After a reload the dialog starts from 0, since its last colour belonged to the unloaded
    // window.
    clic(fen->ui.CmdCoulFin);
    ASSERT_EQ(ouvertures.size(), 3u);
    EXPECT_EQ(ouvertures[2], 0u);
}

// The main window takes every change of the interface colours at once, whoever makes it; once
// unloaded it no longer listens, even before its window is gone.
TEST_F(CouleursTest, TheLoadedMainWindowFollowsTheInterfaceColours) {
    ASSERT_TRUE(charger());
    app::Programme& p = app::programme();
    // Set through Programme, not a button, and the window recolours at once.
    p.setCouleur(app::Coul::Deb, app::CouleurInterface::de(0x123456));
    EXPECT_EQ(fen->ui.CmdDeplaceFen->gradientColorStart(), 0x123456u);
    // Forme2 runs the other way, so its end takes the start colour.
    EXPECT_EQ(fen->ui.Forme2->gradientColorEnd(), 0x123456u);

    const QPointer<button::VykBttn> titre = fen->ui.CmdDeplaceFen;
    // The unload and the reset of the fixture's pointer leave the button alive until deferred
    // deletes run; the QPointer shows when it goes.
    fen->Unload();
    fen.reset();
    ASSERT_FALSE(titre.isNull());
    p.setCouleur(app::Coul::Deb, app::CouleurInterface::de(0x654321));
    // Once unloaded, the window keeps the earlier colour.
    EXPECT_EQ(titre->gradientColorStart(), 0x123456u);
    detruireFenetres();
    EXPECT_TRUE(titre.isNull());
}

// Only Cancel is a result of the dialog: any other failure ends the click there, logged, the
// colour left as it was and nothing stored.
TEST_F(CouleursTest, ADialogThatFailsIsNotTakenForCancel) {
    ASSERT_TRUE(charger());
    // Reset first, so the held colours are the decimal defaults.
    clic(fen->ui.CmdReset);
    // A dialog that throws instead of answering.
    platform::setColorDialogHandler([](platform::OLE_COLOR) -> std::optional<platform::OLE_COLOR> {
        throw std::runtime_error("no colour dialog");
    });
    // A stored text different from the held one, so any write would show.
    app::reglages::CoulTxt.ecrireTexte(QStringLiteral("1"));
    const LogCapture journal;
    clic(fen->ui.CmdCoulTxt);
    EXPECT_EQ(journal.of(QtWarningMsg, "tavelo.app").size(), 1u);
    // The held colour stays the default 0x808000.
    EXPECT_EQ(app::programme().couleurs().CoulTxt.number(), 0x808000);
    EXPECT_EQ(stocke(app::reglages::CoulTxt), "1");
    // No message box: the failure shows only in the log.
    EXPECT_TRUE(messages.empty());
}

// Each colour button's dialog is for its own colour: a confirmed colour goes into it, a cancel
// keeps it, and the others stay as they are.
TEST_F(CouleursTest, EachButtonPutsTheDialogsColourIntoItsOwn) {
    ASSERT_TRUE(charger());
    using app::Coul;
    const struct {
        const char* bouton;
        Coul couleur;
    } cas[] = {
        {"CmdCoulDeb", Coul::Deb},     {"CmdCoulFin", Coul::Fin},
        {"CmdCoulTxt", Coul::Txt},     {"CmdLumiere", Coul::Lumiere},
        {"CmdAutrTxt", Coul::AutrTxt}, {"CmdCoulFondFen", Coul::FondFen},
        {"CmdCoulVisu", Coul::Visu},
    };
    app::Programme& p = app::programme();
    // n counts up, so each button confirms a different colour: 1, 2, 3 and so on.
    qint32 n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        // Copy of all seven colours before the click.
        const app::CouleursInterface avant = p.couleurs();
        choix = static_cast<platform::OLE_COLOR>(++n);
        clic(c.bouton);
        for (Coul k : app::kCouls) {
            const auto& reglage = app::CouleursInterface::reglage(k);
            SCOPED_TRACE(reglage.cle.toString().toStdString());
            // Only the clicked button's colour changes, to n; the other six keep their earlier
            // values.
            EXPECT_EQ(p.couleurs()[k], k == c.couleur ? app::CouleurInterface::de(n) : avant[k]);
        }
        // The confirmed colour is stored as decimal text.
        EXPECT_EQ(stocke(app::CouleursInterface::reglage(c.couleur)), QString::number(n));
        // Cancel keeps that same colour.
        choix.reset();
        // A cancelled second opening leaves both the held and the stored value at n.
        clic(c.bouton);
        EXPECT_EQ(p.couleurs()[c.couleur].number(), n);
        EXPECT_EQ(stocke(app::CouleursInterface::reglage(c.couleur)), QString::number(n));
    }
}
