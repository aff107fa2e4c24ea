#include "OutilsFixture.h"

using app::Fen2001;
using app::Fen2010;

TEST(Compte, DaysSinceTheThirdMillennium) {
    const struct {
        QDate jour;
        const char* texte;
    } cas[] = {
        {QDate(2001, 1, 1), "0 jours et des poussières..."},
        {QDate(2001, 1, 2), "1 jours et des poussières..."},
        {QDate(2000, 12, 31), "-1 jours et des poussières..."},
        {QDate(2026, 12, 17), "9481 jours et des poussières..."},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Fen2001::texteDuJour(platform::fromQDate(c.jour)), QString::fromUtf8(c.texte));
    }
}

TEST(Compte, CountdownTo2010) {
    const struct {
        QDateTime quand;
        const char* texte;
    } cas[] = {
        {QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59)),
         "0 jour, 0 heure, 0 minute et 1 seconde"},
        {QDateTime(QDate(2009, 12, 31), QTime(13, 45, 30)),
         "0 jour, 10 heures, 14 minutes et 30 secondes"},
        {QDateTime(QDate(2009, 12, 31), QTime(13, 45, 0)),
         "0 jour, 10 heures, 14 minutes et 60 secondes"},
        {QDateTime(QDate(2009, 12, 30), QTime(23, 0, 0)),
         "1 jour, 0 heure, 59 minutes et 60 secondes"},
        {QDateTime(QDate(2009, 12, 29), QTime(22, 58, 58)),
         "2 jours, 1 heure, 1 minute et 2 secondes"},
        {QDateTime(QDate(2001, 11, 18), QTime(0, 0, 0)),
         "2965 jours, 23 heures, 59 minutes et 60 secondes"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Fen2010::texteRestant(c.quand).value_or("?"), QString::fromUtf8(c.texte));
    }
    EXPECT_FALSE(Fen2010::texteRestant(QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0))));
    EXPECT_FALSE(Fen2010::texteRestant(QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0))));
}

TEST_F(OutilsTest, CountTimerRunsOnlyWhenTheToolboxOpenedTheWindow) {
    Fen2001& f = forms::instance<Fen2001>();
    f.Show();
    auto* texte = f.ui.AfficheTemps;
    EXPECT_FALSE(f.ui.Timer1->isEnabled());
    EXPECT_EQ(texte->caption(), "");
    EXPECT_EQ(f.Width(), 6795);
    EXPECT_EQ(f.window()->windowTitle(), "Tavelo - Depuis le 3ème millénaire...");
    f.Unload();

    forms::instance<app::Fen2001>().setOuvertParBoite(true);
    f.Show();
    texte = f.ui.AfficheTemps;
    EXPECT_EQ(texte->caption(), "");
    EXPECT_TRUE(f.ui.Timer1->isEnabled());
    // The fixed clock stands at 18 November 2001.
    EXPECT_TRUE(QTest::qWaitFor(
        [texte] { return texte->caption() == QString("321 jours et des poussières..."); }, 3000))
        << texte->caption().toStdString();
}

TEST_F(OutilsTest, CountdownAnnouncesTheDayAndStops) {
    forms::instance<app::Fen2010>().setOuvertParBoite(true);
    Fen2010& f = forms::instance<Fen2010>();
    f.Show();
    EXPECT_EQ(f.window()->windowTitle(), "Tavelo - 2010 : Odyssée II");
    auto* timer = f.ui.Timer1;
    auto* texte = f.ui.AfficheTemps;
    platform::setClockForTesting(QDateTime(QDate(2009, 12, 31), QTime(13, 45, 0)));
    f.Tick();
    EXPECT_EQ(texte->caption(), "0 jour, 10 heures, 14 minutes et 60 secondes");
    EXPECT_TRUE(timer->isEnabled());

    platform::setClockForTesting(QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0)));
    f.Tick();
    EXPECT_EQ(texte->caption(), "On y est ! ! !");
    EXPECT_FALSE(timer->isEnabled());

    // Opened again, it shows the same after its first tick.
    f.Unload();
    f.Show();
    EXPECT_TRUE(f.ui.Timer1->isEnabled());
    f.Tick();
    EXPECT_EQ(f.ui.AfficheTemps->caption(), "On y est ! ! !");
    EXPECT_FALSE(f.ui.Timer1->isEnabled());
}
