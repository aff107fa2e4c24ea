// The settings as the store holds them: every section, key and default is written here once
// more, against the declarations the program uses.
#include "FenPrinFixture.h"
#include "Reglages.h"

namespace reglages = app::reglages;

TEST(Reglages, SectionsKeysAndDefaults) {
    const struct {
        const app::Reglage& reglage;
        const char *section, *cle, *defaut;
    } cas[] = {
        {reglages::CoulDeb, "Couleurs de l'interface", "Début du dégradé", "&H808000"},
        {reglages::CoulFin, "Couleurs de l'interface", "Fin du dégradé", "&HE0E0E0"},
        {reglages::CoulTxt, "Couleurs de l'interface", "Texte des boutons", "&H808000"},
        {reglages::CoulLumiere, "Couleurs de l'interface", "'Lumière' des boutons", "&HDEFF6C"},
        {reglages::CoulAutrTxt, "Couleurs de l'interface", "Autres textes", "&HFFFFFF"},
        {reglages::CoulFondFen, "Couleurs de l'interface", "Fond des fenêtres", "&H808000"},
        {reglages::CoulVisu, "Couleurs de l'interface", "Visualisation, dossiers, etc.",
         "&HD2D200"},
        {reglages::CouleurCiel, "Couleur du ciel", "Couleur", "119 119 119"},
        {reglages::CouleurEtoiles, "Couleur des étoiles", "Couleur", "255 255 255"},
        {reglages::AnneeDebut, "Année de début", "Valeur", "1700"},
        {reglages::AnneeFin, "Année de fin", "Valeur", "2100"},
        {reglages::StyleDemarrage, "Style d'affichage au démarrage", "Style", "Normal"},
        {reglages::InfoBulles, "Affichage des info-bulles", "Valeur", "Oui"},
        {reglages::ConseilDemarrage, "Conseils du jour", "Conseil au démarrage", "Oui"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(c.reglage.section, QString::fromUtf8(c.section));
        EXPECT_EQ(c.reglage.cle, QString::fromUtf8(c.cle));
        EXPECT_EQ(c.reglage.defaut, QString::fromUtf8(c.defaut));
    }
    EXPECT_EQ(reglages::kStyles[0], u"Normal");
    EXPECT_EQ(reglages::kStyles[1], u"AfficheCompteur");
    EXPECT_EQ(reglages::kStyles[2], u"AffichePhasesLune");
    EXPECT_EQ(reglages::kOui, u"Oui");
    EXPECT_EQ(reglages::kNon, u"Non");
}

TEST(Reglages, InterfaceColoursInTheOrderOfTheirKeysWithTheirDefaultNumbers) {
    app::CouleursInterface v;
    const struct {
        const app::CouleurInterface* couleur;
        const app::ReglageDe<app::CouleurInterface>* reglage;
        qint32 defaut;
    } cas[] = {{&v.CoulDeb, &reglages::CoulDeb, 8421376},
               {&v.CoulFin, &reglages::CoulFin, 14737632},
               {&v.CoulTxt, &reglages::CoulTxt, 8421376},
               {&v.CoulLumiere, &reglages::CoulLumiere, 14614380},
               {&v.CoulAutrTxt, &reglages::CoulAutrTxt, 16777215},
               {&v.CoulFondFen, &reglages::CoulFondFen, 8421376},
               {&v.CoulVisu, &reglages::CoulVisu, 13816320}};
    ASSERT_EQ(app::kCouls.size(), std::size(cas));
    const app::CouleursInterface defauts = app::CouleursInterface::parDefaut();
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const app::Coul c = app::kCouls[i];
        EXPECT_EQ(&v[c], cas[i].couleur) << i;
        EXPECT_EQ(&app::CouleursInterface::reglage(c), cas[i].reglage) << i;
        EXPECT_EQ(defauts[c].number(), cas[i].defaut) << i;
    }
}

// Reading with a default leaves the store alone; reading with a stored default writes it once,
// for a missing key and for an empty one.
TEST_F(FenPrinTest, DefaultsAreStoredOnlyWhereAsked) {
    EXPECT_EQ(reglages::InfoBulles.lire(), "Oui");
    EXPECT_FALSE(platform::HasSettings());
    EXPECT_EQ(reglages::CouleurCiel.lireOuStockerDefaut().texte(), "119 119 119");
    EXPECT_EQ(reglages::CouleurCiel.texte(), "119 119 119");
    reglages::AnneeFin.ecrireTexte(QString());
    EXPECT_EQ(reglages::AnneeFin.lireOuStockerDefaut(), "2100");
    EXPECT_EQ(reglages::AnneeFin.texte(), "2100");
    reglages::AnneeFin.ecrireTexte(QStringLiteral("1999"));
    EXPECT_EQ(reglages::AnneeFin.lireOuStockerDefaut(), "1999");
}
