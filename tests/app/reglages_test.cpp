// The settings as the store holds them: every section, key and default is written here once
// more, against the declarations the program uses.
#include "FenPrinFixture.h"
#include "Reglages.h"

#include <QFile>

namespace reglages = app::reglages;

TEST(Reglages, SectionsKeysAndDefaults) {
    const struct {
        const app::Reglage& reglage;
        const char *section, *cle, *defaut;
        bool defautStocke = false;
    } cas[] = {
        {reglages::CoulDeb, "Couleurs de l'interface", "Début du dégradé", "&H808000"},
        {reglages::CoulFin, "Couleurs de l'interface", "Fin du dégradé", "&HE0E0E0"},
        {reglages::CoulTxt, "Couleurs de l'interface", "Texte des boutons", "&H808000"},
        {reglages::CoulLumiere, "Couleurs de l'interface", "'Lumière' des boutons", "&HDEFF6C"},
        {reglages::CoulAutrTxt, "Couleurs de l'interface", "Autres textes", "&HFFFFFF"},
        {reglages::CoulFondFen, "Couleurs de l'interface", "Fond des fenêtres", "&H808000"},
        {reglages::CoulVisu, "Couleurs de l'interface", "Visualisation, dossiers, etc.",
         "&HD2D200"},
        {reglages::CouleurCiel, "Couleur du ciel", "Couleur", "119 119 119", true},
        {reglages::CouleurEtoiles, "Couleur des étoiles", "Couleur", "255 255 255", true},
        {reglages::AnneeDebut, "Année de début", "Valeur", "1700", true},
        {reglages::AnneeFin, "Année de fin", "Valeur", "2100", true},
        {reglages::StyleDemarrage, "Style d'affichage au démarrage", "Style", "Normal", true},
        {reglages::InfoBulles, "Affichage des info-bulles", "Valeur", "Oui"},
        {reglages::ConseilDemarrage, "Conseils du jour", "Conseil au démarrage", "Oui"},
    };
    ASSERT_EQ(std::size(cas), reglages::kTous.size());
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const auto& c = cas[i];
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(reglages::kTous[i], &c.reglage);
        EXPECT_EQ(c.reglage.section, QString::fromUtf8(c.section));
        EXPECT_EQ(c.reglage.cle, QString::fromUtf8(c.cle));
        EXPECT_EQ(c.reglage.defaut, QString::fromUtf8(c.defaut));
        EXPECT_EQ(c.reglage.defautStocke, c.defautStocke);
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

// The load reads each setting with its default; it stores the defaults of the start-up settings
// alone, for a missing key and for an empty one, and keeps what the store holds.
TEST_F(FenPrinTest, TheLoadStoresDefaultsOnlyWhereAsked) {
    app::Programme& p = app::programme();
    reglages::AnneeFin.ecrireTexte(QString());
    reglages::AnneeDebut.ecrireTexte(QStringLiteral("1200"));
    reglages::InfoBulles.ecrireTexte(QString());
    p.charger();
    EXPECT_EQ(reglages::CouleurCiel.texte(), "119 119 119");
    EXPECT_EQ(reglages::AnneeFin.texte(), "2100");
    EXPECT_EQ(reglages::AnneeDebut.texte(), "1200");
    EXPECT_EQ(p.anDeb(), 1600);
    EXPECT_EQ(p.anFin(), 2100);
    // An empty option is no "Oui", and stays empty.
    EXPECT_FALSE(p.bulAide());
    EXPECT_EQ(reglages::InfoBulles.texte(), "");
    EXPECT_TRUE(p.conseilDem());
    EXPECT_EQ(reglages::ConseilDemarrage.texte(), "");
    EXPECT_EQ(p.couleurs().CoulVisu.text(), "&HD2D200");
    EXPECT_EQ(reglages::CoulVisu.texte(), "");
    EXPECT_EQ(p.styleDemarrage(), "Normal");
}

// The setters hold the values; the save writes what they set since the load or the last save,
// each once, a value set again unchanged included, and nothing else.
TEST_F(FenPrinTest, TheSaveWritesWhatWasSetSinceTheLastOne) {
    app::Programme& p = app::programme();
    p.charger();
    const QByteArray avant = [] {
        QFile f(platform::SettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    p.setBulAide(false);
    p.setCouleur(app::Coul::Visu, p.couleurs().CoulVisu);
    p.setAnnees(1900, 2050);
    p.setStyleDemarrage(QStringLiteral("AfficheCompteur"));
    p.setBulAide(true);
    QFile f(platform::SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    f.close();

    EXPECT_TRUE(p.enregistrer());
    EXPECT_EQ(reglages::InfoBulles.texte(), "Oui");
    EXPECT_EQ(reglages::CoulVisu.texte(), "&HD2D200");
    EXPECT_EQ(reglages::AnneeDebut.texte(), "1900");
    EXPECT_EQ(reglages::AnneeFin.texte(), "2050");
    EXPECT_EQ(reglages::StyleDemarrage.texte(), "AfficheCompteur");
    EXPECT_EQ(reglages::CoulDeb.texte(), "");
    EXPECT_EQ(reglages::ConseilDemarrage.texte(), "");

    // Written once: a key changed since is left alone by the next save.
    reglages::AnneeDebut.ecrireTexte(QStringLiteral("1800"));
    p.setConseilDem(false);
    EXPECT_TRUE(p.enregistrer());
    EXPECT_EQ(reglages::ConseilDemarrage.texte(), "Non");
    EXPECT_EQ(reglages::AnneeDebut.texte(), "1800");
    // A load drops what was set and not saved.
    p.setBulAide(false);
    p.charger();
    EXPECT_TRUE(p.bulAide());
    EXPECT_TRUE(p.enregistrer());
    EXPECT_EQ(reglages::InfoBulles.texte(), "Oui");
    EXPECT_EQ(p.anDeb(), 1800);
}
