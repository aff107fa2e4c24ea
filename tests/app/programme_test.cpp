// The program's settings object: a setter signals only a real change, and the year range a run
// takes from the stored years. What it reads and writes in the store: tests/app/reglages_test.cpp.
#include "Programme.h"
#include "platform/VbError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Programme, SettersSignalOnlyARealChange) {
    app::Programme p;
    QSignalSpy ciel(&p, &app::Programme::cielChange);
    QSignalSpy bulles(&p, &app::Programme::bulAideChange);
    QSignalSpy couleurs(&p, &app::Programme::couleursChangees);
    QSignalSpy annees(&p, &app::Programme::anneesChangees);

    p.setCiel(app::CouleurRVB::de(1, 2, 3));
    p.setCiel(app::CouleurRVB::de(1, 2, 3));
    EXPECT_EQ(ciel.count(), 1);
    p.setBulAide(true);
    p.setBulAide(true);
    p.setBulAide(false);
    ASSERT_EQ(bulles.count(), 2);
    EXPECT_FALSE(bulles.at(1).at(0).toBool());
    // A colour text and the same colour as a number are different values: what is stored differs.
    p.setCouleur(app::Coul::Deb, app::CouleurInterface::lue(QStringLiteral("&H808000")));
    p.setCouleur(app::Coul::Deb, app::CouleurInterface::lue(QStringLiteral("&H808000")));
    p.setCouleur(app::Coul::Deb, app::CouleurInterface::de(0x808000));
    EXPECT_EQ(couleurs.count(), 2);
    p.setAnnees(1700, 2100);
    p.setAnnees(1700, 2100);
    p.setAnnees(1700, 2050);
    EXPECT_EQ(annees.count(), 2);

    p.reinitialiser();
    EXPECT_EQ(p.ciel(), app::CouleurRVB{});
    EXPECT_FALSE(p.bulAide());
    EXPECT_EQ(p.anFin(), 0);
    EXPECT_EQ(ciel.count() + bulles.count() + annees.count(), 1 + 2 + 2);
}

TEST(Programme, YearRangeOfARun) {
    const struct {
        double deb, fin;
        int anDeb, anFin;
    } cas[] = {
        {1700, 2100, 1700, 2100},     {1500, 12000, 1600, 9999},    {1500.7, 9999.4, 1600, 9999},
        {1501, 9999.6, 1501, 9999},   {1700.5, 2100.5, 1700, 2100}, // a half to the even year
        {1701.5, 2101.5, 1702, 2102}, {-5, 1e10, 1600, 9999},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.deb) + " " + std::to_string(c.fin));
        EXPECT_EQ(app::Programme::anneeDebutRetenue(c.deb), c.anDeb);
        EXPECT_EQ(app::Programme::anneeFinRetenue(c.fin), c.anFin);
    }
    // Whole years set go by the same rule.
    app::Programme annees;
    annees.setAnnees(1500, 12000);
    EXPECT_EQ(annees.anDeb(), 1600);
    EXPECT_EQ(annees.anFin(), 9999);
    // Beyond 16 bits: an overflow, and the range stays as it was.
    app::Programme p;
    p.setAnnees(1700, 2100);
    EXPECT_THROW(p.setAnnees(40000, 2100), platform::VbError);
    EXPECT_EQ(p.anDeb(), 1700);
}

} // namespace
