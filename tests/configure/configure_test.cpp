// The configuration window: what its load reads and corrects, the year bars around the current
// year, the colour mixer and its states, and what OK, cancel and close hand back.
#include "Configure.h"
#include "FenPrinFixture.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

namespace reglages = app::reglages;
// Short names for the five settings that stocker writes, in the order of its parameters.
const app::Reglage& kCiel = reglages::CouleurCiel;
const app::Reglage& kLune = reglages::CouleurEtoiles;
const app::Reglage& kAnDeb = reglages::AnneeDebut;
const app::Reglage& kAnFin = reglages::AnneeFin;
const app::Reglage& kStyle = reglages::StyleDemarrage;

// Gives the setting's text as the store holds it, which can differ from what the program corrected
// on load.
QString lu(const app::Reglage& reglage) {
    return reglage.texte();
}

class ConfigureTest : public FenPrinTest {
protected:
    // Every interface colour goes back to its default, so the colours set by
    // LoadAppliesTheInterfaceColours reach no later test. Shell calls are recorded instead of run,
    // and reported as successful.
    void SetUp() override {
        FenPrinTest::SetUp();
        app::CouleursInterface defauts;
        for (app::Coul c : app::kCouls) {
            defauts[c] = app::CouleursInterface::reglage(c).valeurParDefaut();
        }
        app::programme().setCouleurs(defauts);
        platform::setShellHandler([this](const platform::ShellCall& appel) {
            appels.push_back(appel);
            return true;
        });
    }
    void TearDown() override {
        // Unloads a window the test left open, then drops the recording shell handler.
        if (config) {
            config->Unload();
        }
        platform::setShellHandler(nullptr);
        FenPrinTest::TearDown();
    }

    // The five settings stored by hand, then read as a start reads them.
    void stocker(const QString& ciel, const QString& lune, const QString& deb, const QString& fin,
                 const QString& style) {
        kCiel.ecrireTexte(ciel);
        kLune.ecrireTexte(lune);
        kAnDeb.ecrireTexte(deb);
        kAnFin.ecrireTexte(fin);
        kStyle.ecrireTexte(style);
        app::programme().charger();
    }

    // The window loaded by itself (its controls live; no modal loop).
    app::Configure& charge() {
        config = std::make_unique<app::Configure>();
        config->Show();
        return *config;
    }

    // The main window's opening, with `pendant` run inside the modal window.
    void ouvrir(std::function<void(app::Configure&)> pendant) {
        // ouvrirConfiguration runs the window modally and returns only once it closes. The actions
        // are therefore queued first on a zero timer, which fires inside that loop. A window the
        // actions leave open is reported and unloaded, so the call still returns.
        config = std::make_unique<app::Configure>();
        QTimer::singleShot(0, [this, pendant] {
            pendant(*config);
            if (config->isLoaded()) {
                ADD_FAILURE() << "the window is still open";
                config->Unload();
            }
        });
        fen->ouvrirConfiguration(*config);
    }

    const ui::Configure& u() const { return config->ui; }
    static void clic(button::VykBttn* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }
    // Panels show their text through the late-bound Caption property.
    static QString texte(const com::HostedControl* panneau) {
        return panneau->get(QStringLiteral("Caption")).toString();
    }
    // BackColor is read back as an OLE colour, for comparison with platform::rgb.
    static platform::OLE_COLOR fond(const com::HostedControl* panneau) {
        return static_cast<platform::OLE_COLOR>(panneau->get(QStringLiteral("BackColor")).toInt());
    }
    // Moves the three mixer bars in turn; the tests read the result in TextCoul and CoulReg.
    void melange(int r, int v, int b) {
        u().Rouge->setValue(r);
        u().Vert->setValue(v);
        u().Bleu->setValue(b);
    }
    // Whether each control is enabled, by name.
    static void actifs(std::initializer_list<QWidget*> controles, bool actif) {
        for (const QWidget* w : controles) {
            EXPECT_EQ(w->isEnabled(), actif) << w->objectName().toStdString();
        }
    }

    std::unique_ptr<app::Configure> config;
    std::vector<platform::ShellCall> appels;
};

// The window opens on the range the program took from the store. The clock stands on 18
// November 2001.
TEST_F(ConfigureTest, LoadShowsTheProgramsYearsAndKeepsTheCurrentYearInside) {
    // Each row is a stored range and the bars the window shows for it. 1500 and 12000 come in as
    // 1600 and 9999, while 1501 stays as it is. A range wholly before or after 2001 is stretched
    // to include 2001. A decimal comma rounds half to even, so 1700,5 gives 1700 and 2100,5 gives
    // 2100.
    struct Cas {
        const char *deb, *fin;
        int barreDeb, barreFin;
    };
    const Cas cas[] = {
        {"1500", "12000", 1600, 9999}, {"1501", "9999", 1501, 9999},
        {"1700", "2000", 1700, 2001},                                    // last year already past
        {"2050", "2100", 2001, 2100},                                    // first year not come yet
        {"2001", "2001", 2001, 2001},  {"1700,5", "2100,5", 1700, 2100}, // halves to even
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.deb) + " - " + c.fin);
        stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"),
                QString::fromLatin1(c.deb), QString::fromLatin1(c.fin), QStringLiteral("Normal"));
        // The program's range after the load, compared below to show that opening the window
        // changes nothing.
        const int anDeb = app::programme().anDeb();
        const int anFin = app::programme().anFin();
        charge();
        EXPECT_EQ(u().ScrollDeb->Value(), c.barreDeb);
        EXPECT_EQ(texte(u().TextAnDeb), QString::number(c.barreDeb));
        EXPECT_EQ(u().ScrollFin->Value(), c.barreFin);
        EXPECT_EQ(texte(u().TextAnFin), QString::number(c.barreFin));
        // The program's range changes only with OK.
        EXPECT_EQ(app::programme().anDeb(), anDeb);
        EXPECT_EQ(app::programme().anFin(), anFin);
        // The store keeps what it held.
        EXPECT_EQ(lu(kAnDeb), QString::fromLatin1(c.deb));
        // Unloaded so the next row builds a fresh window on its own stored range.
        config->Unload();
    }
    // Settings removed while the program runs: the window shows what the program holds.
    platform::DeleteApplicationSettings();
    // The values shown are those of the last row's load: 1700 to 2100, 119 119 119 and the first
    // start-up option.
    charge();
    EXPECT_EQ(u().ScrollDeb->Value(), 1700);
    EXPECT_EQ(u().ScrollFin->Value(), 2100);
    EXPECT_EQ(texte(u().TextCiel), QStringLiteral("119 119 119"));
    EXPECT_TRUE(config->ui.AffDemOpt[0]->Value());
}

// The first-year bar stops at 2001 from above and the last-year bar stops at 2001 from below,
// whatever moves them: setValue, single or page steps, or a drag. From 2001 a page step down gives
// 1901, a step of 100.
TEST_F(ConfigureTest, YearBarsNeverCrossTheCurrentYear) {
    stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"), QStringLiteral("1700"),
            QStringLiteral("2100"), QStringLiteral("Normal"));
    charge();
    auto* deb = u().ScrollDeb;
    auto* fin = u().ScrollFin;

    deb->setValue(2500);
    EXPECT_EQ(deb->Value(), 2001);
    deb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(deb->Value(), 2001);
    deb->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(deb->Value(), 1901);
    EXPECT_EQ(texte(u().TextAnDeb), QStringLiteral("1901"));
    // Dragging the thumb to the far end.
    deb->setSliderDown(true);
    deb->setSliderPosition(deb->maximum());
    deb->setSliderDown(false);
    // Pushing the thumb to the bar's maximum still leaves 2001, and the caption follows.
    EXPECT_EQ(deb->Value(), 2001);
    EXPECT_EQ(texte(u().TextAnDeb), QStringLiteral("2001"));

    fin->setValue(1800);
    EXPECT_EQ(fin->Value(), 2001);
    fin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(fin->Value(), 2001);
    fin->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(fin->Value(), 9999);
    EXPECT_EQ(texte(u().TextAnFin), QStringLiteral("9999"));
}

// A load shows both stored colours as text and as panel colour. The mixer starts at 0 0 0 with its
// OK disabled until an edit starts.
TEST_F(ConfigureTest, LoadShowsTheProgramsColoursAndAnIdleMixer) {
    stocker(QStringLiteral("10 20 30"), QStringLiteral("255 255 255"), QStringLiteral("1700"),
            QStringLiteral("2100"), QStringLiteral("Normal"));
    charge();
    EXPECT_EQ(texte(u().TextCiel), QStringLiteral("10 20 30"));
    EXPECT_EQ(fond(u().CoulCiel), platform::rgb(10, 20, 30));
    EXPECT_EQ(texte(u().TextLune), QStringLiteral("255 255 255"));
    EXPECT_EQ(fond(u().CoulLune), platform::rgb(255, 255, 255));
    EXPECT_EQ(texte(u().TextCoul), QStringLiteral("0 0 0"));
    EXPECT_EQ(fond(u().CoulReg), 0u);
    for (const forms::ScrollBar* barre : {u().Rouge, u().Vert, u().Bleu}) {
        EXPECT_EQ(barre->Value(), 0);
    }
    actifs({u().CmdCoulOK}, false);
    actifs(
        {u().CmdCoulCiel, u().CmdCoulLune, u().CmdOK, u().CmdAnnul, u().ScrollDeb, u().ScrollFin},
        true);
}

// Each row is a stored style, the option selected on load, an option clicked or not, and what OK
// writes back. A style that no option matches, such as lower-case normal, selects none and is
// written back unchanged unless an option is clicked. An empty style selects the first option and
// is written as Normal.
TEST_F(ConfigureTest, StartUpViewFollowsTheOptionsAndKeepsAnUnknownStyle) {
    struct Cas {
        const char* stocke;
        int option; // -1: none selected
        int clic;   // option clicked before OK, -1: none
        const char* ecrit;
    };
    const Cas cas[] = {
        {"Normal", 0, -1, "Normal"},
        {"AfficheCompteur", 1, -1, "AfficheCompteur"},
        {"AffichePhasesLune", 2, -1, "AffichePhasesLune"},
        {"normal", -1, -1, "normal"},
        {"normal", -1, 1, "AfficheCompteur"},
        {"AfficheCompteur", 1, 2, "AffichePhasesLune"},
        {"", 0, -1, "Normal"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.stocke) + " " + std::to_string(c.clic));
        stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"),
                QStringLiteral("1700"), QStringLiteral("2100"), QString::fromLatin1(c.stocke));
        charge();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(config->ui.AffDemOpt[i]->Value(), i == c.option) << i;
        }
        if (c.clic >= 0) {
            QTest::mouseClick(config->ui.AffDemOpt[c.clic], Qt::LeftButton);
        }
        // OK closes the window and writes the style even when nothing was clicked.
        clic(u().CmdOK);
        EXPECT_FALSE(config->isLoaded());
        EXPECT_EQ(lu(kStyle), QString::fromLatin1(c.ecrit));
    }
}

// Starting a sky edit loads the sky colour into the bars. It disables everything except the sky
// button, the mixer, help and close, and OK is ignored meanwhile.
TEST_F(ConfigureTest, EditingAColourLocksTheWindowUntilTheMixIsApplied) {
    stocker(QStringLiteral("10 20 30"), QStringLiteral("200 210 220"), QStringLiteral("1700"),
            QStringLiteral("2100"), QStringLiteral("Normal"));
    charge();

    clic(u().CmdCoulCiel);
    EXPECT_TRUE(config->modifCiel());
    EXPECT_EQ(u().Rouge->Value(), 10);
    EXPECT_EQ(u().Vert->Value(), 20);
    EXPECT_EQ(u().Bleu->Value(), 30);
    EXPECT_EQ(texte(u().TextCoul), QStringLiteral("10 20 30"));
    EXPECT_EQ(fond(u().CoulReg), platform::rgb(10, 20, 30));
    actifs({u().CmdCoulLune, u().CmdOK, u().CmdAnnul, u().ScrollDeb, u().ScrollFin}, false);
    actifs({u().CmdCoulCiel, u().CmdCoulOK, u().Rouge, u().CmdAide, u().CmdFermer}, true);
    // OK can't be pressed half-way through an edit.
    clic(u().CmdOK);
    EXPECT_TRUE(config->isLoaded());

    // Clicking the same colour again drops the unapplied mix.
    melange(1, 2, 3);
    EXPECT_EQ(texte(u().TextCoul), QStringLiteral("1 2 3"));
    EXPECT_EQ(fond(u().CoulReg), platform::rgb(1, 2, 3));
    // Clicking the button of the colour under edit starts the edit again from the shown colour and
    // drops the mix.
    clic(u().CmdCoulCiel);
    EXPECT_EQ(u().Rouge->Value(), 10);
    EXPECT_EQ(texte(u().TextCoul), QStringLiteral("10 20 30"));

    melange(40, 50, 60);
    // The mixer's OK applies the mix to the sky's text, its panel and ciel(). It unlocks the
    // window and leaves the mix in the preview.
    clic(u().CmdCoulOK);
    EXPECT_EQ(texte(u().TextCiel), QStringLiteral("40 50 60"));
    EXPECT_EQ(fond(u().CoulCiel), platform::rgb(40, 50, 60));
    EXPECT_EQ(config->ciel(), app::CouleurRVB::de(40, 50, 60));
    EXPECT_EQ(texte(u().TextCoul), QStringLiteral("40 50 60"));
    actifs(
        {u().CmdCoulCiel, u().CmdCoulLune, u().CmdOK, u().CmdAnnul, u().ScrollDeb, u().ScrollFin},
        true);
    actifs({u().CmdCoulOK}, false);
    // The mixer's OK stores nothing.
    EXPECT_EQ(lu(kCiel), QStringLiteral("10 20 30"));

    // The star edit loads its own colour, 200 210 220, so the blue bar shows 220, and the sky
    // button is disabled in turn.
    clic(u().CmdCoulLune);
    EXPECT_FALSE(config->modifCiel());
    actifs({u().CmdCoulCiel}, false);
    EXPECT_EQ(u().Bleu->Value(), 220);
    melange(7, 8, 9);
    clic(u().CmdCoulOK);
    EXPECT_EQ(texte(u().TextLune), QStringLiteral("7 8 9"));
    EXPECT_EQ(texte(u().TextCiel), QStringLiteral("40 50 60"));
}

// A style that no option matches is stored before the start and must survive OK unchanged. The
// actions inside the window edit the sky colour and both years before pressing OK.
TEST_F(ConfigureTest, OkStoresTheFiveSettingsAndTheMainWindowTakesThem) {
    kStyle.ecrireTexte(QStringLiteral("Inconnu"));
    ASSERT_TRUE(charger());
    ouvrir([this](app::Configure&) {
        clic(u().CmdCoulCiel);
        melange(10, 20, 30);
        clic(u().CmdCoulOK);
        u().ScrollDeb->setValue(1900);
        u().ScrollFin->setValue(2050);
        clic(u().CmdOK);
    });
    EXPECT_EQ(lu(kCiel), QStringLiteral("10 20 30"));
    EXPECT_EQ(lu(kLune), QStringLiteral("255 255 255"));
    EXPECT_EQ(lu(kAnDeb), QStringLiteral("1900"));
    EXPECT_EQ(lu(kAnFin), QStringLiteral("2050"));
    EXPECT_EQ(lu(kStyle), QStringLiteral("Inconnu"));
    EXPECT_EQ(app::programme().ciel().texte(), QStringLiteral("10 20 30"));
    EXPECT_EQ(app::programme().lune().texte(), QStringLiteral("255 255 255"));

    // The main window takes the new sky colour on both images and the star colour as Image1's text
    // colour. Its year list now spans 1900 to 2050, 151 entries, with 2001 selected.
    EXPECT_EQ(fen->ui.Image2->backColor(), platform::rgb(10, 20, 30));
    EXPECT_EQ(fen->ui.Image1->backColor(), platform::rgb(10, 20, 30));
    EXPECT_EQ(fen->ui.Image1->foreColor(), platform::rgb(255, 255, 255));
    EXPECT_EQ(fen->ui.LDAnnee->ListCount(), 2050 - 1900 + 1);
    EXPECT_EQ(fen->ui.LDAnnee->List(fen->ui.LDAnnee->ListIndex()).trimmed(),
              QStringLiteral("2001"));
    EXPECT_EQ(dateJour(), QStringLiteral("Dimanche 18 novembre 2001"));
}

// Values spoilt by hand before a start: the window shows them as the start took them (the
// colours the sky pictures show), and what OK stores lets the next start through as they are.
TEST_F(ConfigureTest, SpoiltValuesShowAsTheStartTookThemAndOkStoresThose) {
    // Each row stores spoilt values by hand and gives what the start made of them. Colour parts
    // are bounded to 0 to 255, so 999 -5 300 becomes 255 0 255. The year 1500 becomes 1600, and
    // 2100,4 rounds to 2100.
    struct Cas {
        const char *ciel, *lune, *deb, *fin;
        const char *cielVu, *luneVu, *debVu, *finVu;
    };
    const Cas cas[] = {
        {"999 -5 300", "1 2 3", "1700", "2100", "255 0 255", "1 2 3", "1700", "2100"},
        {"10 20 30", "0 300 -4", "1700", "2100", "10 20 30", "0 255 0", "1700", "2100"},
        {"10 20 30", "1 2 3", "1500", "2100,4", "10 20 30", "1 2 3", "1600", "2100"},
        {"10 20 30", "1 2 3", "1501", "9999", "10 20 30", "1 2 3", "1501", "9999"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ciel) + " / " + c.lune + " / " + c.deb + ".." + c.fin);
        kCiel.ecrireTexte(QString::fromLatin1(c.ciel));
        kLune.ecrireTexte(QString::fromLatin1(c.lune));
        kAnDeb.ecrireTexte(QString::fromLatin1(c.deb));
        kAnFin.ecrireTexte(QString::fromLatin1(c.fin));
        kStyle.ecrireTexte(QStringLiteral("AffichePhasesLune"));
        ASSERT_TRUE(charger());
        // The window shows the corrected values with the third option selected, and OK stores them
        // as shown.
        ouvrir([&](app::Configure&) {
            EXPECT_EQ(texte(u().TextCiel), QString::fromLatin1(c.cielVu));
            EXPECT_EQ(texte(u().TextLune), QString::fromLatin1(c.luneVu));
            EXPECT_EQ(texte(u().TextAnDeb), QString::fromLatin1(c.debVu));
            EXPECT_EQ(texte(u().TextAnFin), QString::fromLatin1(c.finVu));
            EXPECT_TRUE(config->ui.AffDemOpt[2]->Value());
            clic(u().CmdOK);
        });
        EXPECT_EQ(lu(kCiel), QString::fromLatin1(c.cielVu));
        EXPECT_EQ(lu(kLune), QString::fromLatin1(c.luneVu));
        EXPECT_EQ(lu(kAnDeb), QString::fromLatin1(c.debVu));
        EXPECT_EQ(lu(kAnFin), QString::fromLatin1(c.finVu));
        EXPECT_EQ(lu(kStyle), QStringLiteral("AffichePhasesLune"));
        EXPECT_EQ(app::programme().ciel().texte(), QString::fromLatin1(c.cielVu));
        EXPECT_EQ(fen->ui.Image2->backColor(), app::programme().ciel().ole());
        // A second start from what OK stored must raise no message and keep the star colour.
        fen->Unload();
        messages.clear();
        EXPECT_TRUE(charger());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(app::programme().lune().texte(), QString::fromLatin1(c.luneVu));
        fen->Unload();
    }
}

// Both ways out follow a sky edit, a new last year and another option, yet leave the store as it
// was and give the main window its sky colour back.
TEST_F(ConfigureTest, CancelAndCloseStoreNothingAndGiveTheMainWindowItsColoursBack) {
    for (const char* sortie : {"CmdAnnul", "CmdFermer"}) {
        SCOPED_TRACE(sortie);
        stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"),
                QStringLiteral("1500"), QStringLiteral("2100"), QStringLiteral("Normal"));
        ASSERT_TRUE(charger());
        ouvrir([this, sortie](app::Configure&) {
            clic(u().CmdCoulCiel);
            melange(10, 20, 30);
            clic(u().CmdCoulOK);
            u().ScrollFin->setValue(2010);
            QTest::mouseClick(config->ui.AffDemOpt[2], Qt::LeftButton);
            clic(config->ctl<button::VykBttn>(QString::fromLatin1(sortie)));
        });
        EXPECT_EQ(lu(kCiel), QStringLiteral("119 119 119"));
        EXPECT_EQ(lu(kAnDeb), QStringLiteral("1500"));
        EXPECT_EQ(lu(kAnFin), QStringLiteral("2100"));
        EXPECT_EQ(lu(kStyle), QStringLiteral("Normal"));
        EXPECT_EQ(app::programme().ciel(), app::CouleurRVB::de(119, 119, 119));
        EXPECT_EQ(fen->ui.Image2->backColor(), platform::rgb(119, 119, 119));
        // The range comes back as the load read and corrected it.
        EXPECT_EQ(fen->ui.LDAnnee->List(0).trimmed(), QStringLiteral("1600"));
        // The stored first year 1500 was read as 1600, so the list holds 2100 - 1600 + 1 = 501
        // years.
        EXPECT_EQ(fen->ui.LDAnnee->ListCount(), 2100 - 1600 + 1);
        EXPECT_EQ(dateJour(), QStringLiteral("Dimanche 18 novembre 2001"));
        fen->Unload();
    }
}

// Bars moved with no edit under way change only the preview, so OK stores the colours unchanged.
TEST_F(ConfigureTest, MixerBarsWhileIdleChangeOnlyThePreview) {
    stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"), QStringLiteral("1700"),
            QStringLiteral("2100"), QStringLiteral("Normal"));
    ASSERT_TRUE(charger());
    ouvrir([this](app::Configure&) {
        melange(5, 6, 7);
        EXPECT_EQ(texte(u().TextCoul), QStringLiteral("5 6 7"));
        EXPECT_EQ(fond(u().CoulReg), platform::rgb(5, 6, 7));
        EXPECT_EQ(texte(u().TextCiel), QStringLiteral("119 119 119"));
        clic(u().CmdOK);
    });
    EXPECT_EQ(lu(kCiel), QStringLiteral("119 119 119"));
    EXPECT_EQ(lu(kLune), QStringLiteral("255 255 255"));
    EXPECT_EQ(fen->ui.Image2->backColor(), platform::rgb(119, 119, 119));
}

// The year has turned past the last year of the range since the load.
TEST_F(ConfigureTest, TodayOutsideTheRangeKeepsTheShownMonth) {
    // The range ends in 2001 and the clock then moves to 5 January 2002. Cancelling must not
    // throw; the year list keeps its 302 years with nothing selected, and the date shown stays 18
    // November 2001.
    stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"), QStringLiteral("1700"),
            QStringLiteral("2001"), QStringLiteral("Normal"));
    ASSERT_TRUE(charger());
    platform::setClockForTesting(QDateTime(QDate(2002, 1, 5), QTime(12, 0)));
    EXPECT_NO_THROW(ouvrir([this](app::Configure&) { clic(u().CmdAnnul); }));
    EXPECT_EQ(fen->ui.LDAnnee->ListCount(), 2001 - 1700 + 1);
    EXPECT_EQ(fen->ui.LDAnnee->ListIndex(), -1);
    EXPECT_EQ(dateJour(), QStringLiteral("Dimanche 18 novembre 2001"));
}

// A range changed in the store while the program runs is no choice of the user's: the window
// opens on the program's range, and cancelling it leaves the main window's year list as it was,
// and still selects today in it.
TEST_F(ConfigureTest, CancelKeepsTheYearListWhateverTheStoreHolds) {
    // choisir(1990, 3) is called before the store is changed behind the program. After cancelling,
    // the list still runs from 1700, its selection is 2001 and the date shown is 18 November 2001.
    stocker(QStringLiteral("119 119 119"), QStringLiteral("255 255 255"), QStringLiteral("1700"),
            QStringLiteral("2100"), QStringLiteral("Normal"));
    ASSERT_TRUE(charger());
    choisir(1990, 3);
    kAnDeb.ecrireTexte(QStringLiteral("1900"));
    kAnFin.ecrireTexte(QStringLiteral("2000"));
    ouvrir([this](app::Configure&) {
        EXPECT_EQ(texte(u().TextAnDeb), QStringLiteral("1700"));
        clic(u().CmdAnnul);
    });
    EXPECT_EQ(fen->ui.LDAnnee->List(0).trimmed(), QStringLiteral("1700"));
    EXPECT_EQ(fen->ui.LDAnnee->ListCount(), 2100 - 1700 + 1);
    EXPECT_EQ(fen->ui.LDAnnee->List(fen->ui.LDAnnee->ListIndex()).trimmed(),
              QStringLiteral("2001"));
    EXPECT_EQ(dateJour(), QStringLiteral("Dimanche 18 novembre 2001"));
}

TEST_F(ConfigureTest, LoadAppliesTheInterfaceColours) {
    // CoulDeb 1, CoulFin 2, CoulTxt 3, CoulLumiere 4, CoulAutrTxt 5, CoulFondFen 6, CoulVisu 7.
    app::CouleursInterface couleurs;
    // Each colour is numbered by its position in kCouls, so every expected value below tells which
    // colour reached the control.
    qint32 n = 0;
    for (app::Coul c : app::kCouls) {
        couleurs[c].setNumber(++n);
    }
    app::programme().setCouleurs(couleurs);
    charge();
    EXPECT_EQ(u().CmdDeplaceFen->foreColor(), 3u);
    EXPECT_EQ(u().CmdFermer->highlightColor(), 4u);
    EXPECT_EQ(u().CmdOK->foreColor(), 5u);
    // Gradient buttons come in two groups: one runs from the first colour to the second, the other
    // the reverse way.
    for (const button::VykBttn* b : {u().Forme2, u().Forme4, u().Forme7, u().CmdAide}) {
        EXPECT_EQ(b->gradientColorStart(), 1u) << b->objectName().toStdString();
        EXPECT_EQ(b->gradientColorEnd(), 2u) << b->objectName().toStdString();
    }
    for (const button::VykBttn* b : {u().Forme1, u().Forme3, u().Forme5, u().Forme6}) {
        EXPECT_EQ(b->gradientColorStart(), 2u) << b->objectName().toStdString();
        EXPECT_EQ(b->gradientColorEnd(), 1u) << b->objectName().toStdString();
    }
    EXPECT_EQ(config->ui.FondConfig->get(QStringLiteral("GradientColorStart")).toInt(), 1);
    EXPECT_EQ(fond(u().TextAnFin), 7u);
    EXPECT_EQ(fond(u().FondAffDem), 7u);
    EXPECT_EQ(config->ui.TextCiel->get(QStringLiteral("ForeColor")).toInt(), 5);
    // The options are painted on the display colour, beyond their text too.
    auto* option = config->ui.AffDemOpt[1];
    // Colour 7 read as an OLE colour puts 7 in the red byte, so the option's right edge must be
    // QColor(7, 0, 0). The window background takes colour 6 the same way.
    EXPECT_EQ(option->grab().toImage().pixelColor(option->width() - 2, 1), QColor(7, 0, 0));
    EXPECT_EQ(config->window()->palette().color(QPalette::Window), QColor(6, 0, 0));
    // The frames of the bars keep their own colours.
    EXPECT_EQ(fond(u().VykPanel1), 0x0000FFu);
    EXPECT_EQ(fond(u().VykPanel3), 0xFF0000u);
}

// A left click opens topic3 in Tavelo.html, while a right press and release opens the file with no
// fragment; the shell handler records each call. The tooltip is set on MouseEnter from the
// help-bubble option: it holds the text when the option is on and is empty when it is off.
TEST_F(ConfigureTest, HelpButtonOpensTopicThreeOrTheWholeFile) {
    charge();
    clic(u().CmdAide);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].url.fragment(), QStringLiteral("topic3"));
    EXPECT_TRUE(appels[0].url.path().endsWith(QStringLiteral("Tavelo.html")));
    QTest::mousePress(config->ui.CmdAide, Qt::RightButton);
    QTest::mouseRelease(config->ui.CmdAide, Qt::RightButton);
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_TRUE(appels[1].url.fragment().isEmpty());

    auto* aide = config->ui.CmdAide;
    app::programme().setBulAide(true);
    emit aide->MouseEnter();
    EXPECT_EQ(aide->toolTipText(),
              QStringLiteral("Appel de l'aide sur la fenêtre/Appel de l'aide générale"));
    app::programme().setBulAide(false);
    emit aide->MouseEnter();
    EXPECT_TRUE(aide->toolTipText().isEmpty());
}

} // namespace
