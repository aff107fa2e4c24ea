/*
 * Checks the two count windows: Fen2001 shows whole calendar days since 1 January 2001, and
 * Fen2010 shows the time left until midnight at the start of 2010. The pure text functions
 * texteDuJour and texteRestant are tested on given instants. The windows are then shown against
 * the clock set by platform::setClockForTesting, to check that their timer runs only when
 * ouvertParBoite is set and that the countdown stops at the target.
 */
#include "OutilsFixture.h"

#include <QTimeZone>

using app::Fen2001;
using app::Fen2010;

TEST(Compte, DaysSinceTheThirdMillennium) {
    // Day 0 is 1 January 2001, days before it count negative, and the word stays plural whatever
    // the number.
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
    // Seconds run from 1 to 60 rather than 0 to 59: at 13:45:00 there are 10 h 15 min left, shown
    // as 14 minutes et 60 secondes. Units take the singular for 0 and 1.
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
    // At the target and after it, texteRestant returns an empty optional.
    EXPECT_FALSE(Fen2010::texteRestant(QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0))));
    EXPECT_FALSE(Fen2010::texteRestant(QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0))));
}

TEST(Compte, CountdownCountsTheRealTimeLeftWhateverTheSummerTime) {
    // Instants given in UTC, shown in Paris: summer time from 29 March 02:00 (01:00 UTC) to
    // 25 October 03:00 (01:00 UTC), 2009.
    const QTimeZone paris("Europe/Paris");
    // The target is midnight in the instant's own zone, 23:00 UTC on 31 December. 00:30 UTC on 25
    // October is 02:30 summer time and leaves 67 days 22 h 30 min, while the wall-clock 02:30 an
    // hour later leaves one hour less.
    const struct {
        const char* utc;
        const char* texte;
    } cas[] = {
        {"2009-12-31T12:45:30.000Z", "0 jour, 10 heures, 14 minutes et 30 secondes"},
        {"2009-12-31T22:59:59.500Z", "0 jour, 0 heure, 0 minute et 1 seconde"},
        {"2009-12-31T22:59:59.999Z", "0 jour, 0 heure, 0 minute et 1 seconde"},
        {"2009-07-01T10:00:00.000Z", "183 jours, 12 heures, 59 minutes et 60 secondes"},
        // 02:30 in summer time, then the same 02:30 an hour later in winter time.
        {"2009-10-25T00:30:00.000Z", "67 jours, 22 heures, 29 minutes et 60 secondes"},
        {"2009-10-25T01:30:00.000Z", "67 jours, 21 heures, 29 minutes et 60 secondes"},
        // 01:59:59 in winter time, then 03:00:00 in summer time one second later.
        {"2009-03-29T00:59:59.000Z", "277 jours, 22 heures, 0 minute et 1 seconde"},
        {"2009-03-29T01:00:00.000Z", "277 jours, 21 heures, 59 minutes et 60 secondes"},
    };
    // Any fraction of a second left counts as a whole second: both 0.5 s and 0.001 s show 1
    // seconde.
    for (const auto& c : cas) {
        const QDateTime quand =
            QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODateWithMs).toTimeZone(paris);
        EXPECT_EQ(Fen2010::texteRestant(quand).value_or("?"), QString::fromUtf8(c.texte)) << c.utc;
    }
    const QDateTime an2010 = QDateTime(QDate(2010, 1, 1), QTime(0, 0), paris);
    EXPECT_FALSE(Fen2010::texteRestant(an2010));
    EXPECT_TRUE(Fen2010::texteRestant(an2010.addMSecs(-1)));
}

TEST_F(OutilsTest, CountTimerRunsOnlyWhenTheToolboxOpenedTheWindow) {
    Fen2001& f = forms::instance<Fen2001>();
    f.Show();
    auto* texte = f.ui.AfficheTemps;
    // Shown without ouvertParBoite, the window leaves its timer off and its text empty.
    EXPECT_FALSE(f.ui.Timer1->isEnabled());
    EXPECT_EQ(texte->caption(), "");
    EXPECT_EQ(f.Width(), 6795);
    EXPECT_EQ(f.window()->windowTitle(), "Tavelo - Depuis le 3ème millénaire...");
    f.Unload();

    forms::instance<app::Fen2001>().setOuvertParBoite(true);
    f.Show();
    texte = f.ui.AfficheTemps;
    // The count shows from the start; the fixed clock stands at 18 November 2001.
    EXPECT_EQ(texte->caption(), "321 jours et des poussières...");
    EXPECT_TRUE(f.ui.Timer1->isEnabled());
    // With the clock moved to 00:00:00.200 the next day, a timer tick must bring the text to 322
    // within three seconds.
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 19), QTime(0, 0, 0, 200)));
    EXPECT_TRUE(QTest::qWaitFor(
        [texte] { return texte->caption() == QString("322 jours et des poussières..."); }, 3000))
        << texte->caption().toStdString();
}

TEST_F(OutilsTest, DaysSince2001AreCalendarDaysWhateverTheSummerTime) {
    const QTimeZone paris("Europe/Paris");
    forms::instance<app::Fen2001>().setOuvertParBoite(true);
    Fen2001& f = forms::instance<Fen2001>();
    // Days follow the Paris calendar date, not elapsed 24-hour spans: 0.2 s either side of
    // midnight into 1 July gives 3102 and 3103, and a late hour on 25 October, a 25-hour day,
    // still counts as that day.
    const struct {
        QDateTime quand;
        const char* texte;
    } cas[] = {
        {QDateTime(QDate(2009, 7, 1), QTime(0, 0, 0, 200), paris),
         "3103 jours et des poussières..."},
        {QDateTime(QDate(2009, 6, 30), QTime(23, 59, 59, 800), paris),
         "3102 jours et des poussières..."},
        {QDateTime(QDate(2009, 10, 25), QTime(23, 59, 59), paris),
         "3219 jours et des poussières..."},
    };
    for (const auto& c : cas) {
        platform::setClockForTesting(c.quand);
        // The text is computed when the window loads, so the window is unloaded between cases.
        f.Show();
        EXPECT_EQ(f.ui.AfficheTemps->caption(), QString::fromUtf8(c.texte));
        f.Unload();
    }
}

TEST_F(OutilsTest, CountdownAnnouncesTheDayAndStops) {
    forms::instance<app::Fen2010>().setOuvertParBoite(true);
    Fen2010& f = forms::instance<Fen2010>();
    f.Show();
    EXPECT_EQ(f.window()->windowTitle(), "Tavelo - 2010 : Odyssée II");
    auto* timer = f.ui.Timer1;
    auto* texte = f.ui.AfficheTemps;
    // The fixture's clock leaves 2965 days and 12 hours, half a day less than at midnight on 18
    // November in CountdownTo2010.
    EXPECT_EQ(texte->caption(), "2965 jours, 11 heures, 59 minutes et 60 secondes");
    platform::setClockForTesting(QDateTime(QDate(2009, 12, 31), QTime(13, 45, 0)));
    // Tick does the timer's work at once, without waiting for the timer.
    f.Tick();
    EXPECT_EQ(texte->caption(), "0 jour, 10 heures, 14 minutes et 60 secondes");
    EXPECT_TRUE(timer->isEnabled());

    platform::setClockForTesting(QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0)));
    f.Tick();
    // At the target the text turns to the announcement and the timer stops.
    EXPECT_EQ(texte->caption(), "On y est ! ! !");
    EXPECT_FALSE(timer->isEnabled());

    // Opened again, it shows the same at once, and no tick follows.
    f.Unload();
    f.Show();
    EXPECT_EQ(f.ui.AfficheTemps->caption(), "On y est ! ! !");
    EXPECT_FALSE(f.ui.Timer1->isEnabled());
}
