// The main window's interface colours and its options panel.
#include "FenPrin.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Module.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

namespace app {

namespace {

enum Couleur { Deb, Fin, Txt, Lumiere, AutrTxt, FondFen, Visu, Aucune = -1 };

CouleurInterface& couleur(int c) {
    return *couleursInterface()[static_cast<size_t>(c)].couleur;
}

// The colour buttons in the order of the colours.
struct BoutonCouleur {
    const char* bouton;
    bool* drapeau;
    CouleurInterface* sauvegarde;
};
const BoutonCouleur kBoutons[] = {
    {"CmdCoulDeb", &ChgCoulDeb, &SavCoulDeb},
    {"CmdCoulFin", &ChgCoulFin, &SavCoulFin},
    {"CmdCoulTxt", &ChgCoulTxt, &SavCoulTxt},
    {"CmdLumiere", &ChgCoulLumiere, &SavCoulLumiere},
    {"CmdAutrTxt", &ChgCoulAutrTxt, &SavCoulAutrTxt},
    {"CmdCoulFondFen", &ChgCoulFondFen, &SavCoulFondFen},
    {"CmdCoulVisu", &ChgCoulVisu, &SavCoulVisu},
};

// The colour the dialog is for: the first flag set, CoulVisu when none of the six others is.
int couleurChoisie() {
    for (int c = Deb; c < Visu; ++c) {
        if (*kBoutons[c].drapeau) {
            return c;
        }
    }
    return Visu;
}

// Which colour each control takes for its gradient start, gradient end, text, highlight and
// background, in the order the colours are applied.
struct Ligne {
    QStringList noms;
    int debut, fin, texte, lumiere, fond;
};

const QList<Ligne>& tableCouleurs() {
    static const QList<Ligne> t = {
        {{"CmdDeplaceFen", "CmdReduire", "CmdFermer"}, Deb, Fin, Txt, Lumiere, Aucune},
        {{"Forme1", "Forme3", "Forme5", "Forme8"}, Deb, Fin, Aucune, Aucune, Aucune},
        {{"Forme2", "Forme4", "Forme6", "Forme7"}, Fin, Deb, Aucune, Aucune, Aucune},
        {{"PopUpInfos"}, Fin, Deb, Txt, Aucune, Aucune},
        {{"Fond"}, Deb, Fin, Aucune, Aucune, Aucune},
        {{"CmdDateJour"}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{"Jour"}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{"CmdBOutils"}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{"CmdAnMois"}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{"CmdCompteur", "CmdLune", "CmdFuseauxHoraires", "CmdCopier", "CmdConfig", "CmdAide",
          "CmdApropos"},
         Deb,
         Fin,
         Aucune,
         Aucune,
         Aucune},
        {{"CmdPremDate", "CmdDeuxDate"}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{"FondTexteNBJ"}, Fin, Deb, Aucune, Aucune, Aucune},
        {{"CmdDateAJ"}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{"CmdApropos2", "CmdCoulDeb", "CmdCoulFin", "CmdLumiere", "CmdCoulTxt", "CmdAutrTxt",
          "CmdCoulFondFen", "CmdCoulVisu", "CmdReset", "CmdBulAide", "CmdConseilDem", "CmdSupprCle",
          "CmdRegEdit", "CmdFerMnu"},
         Aucune,
         Aucune,
         AutrTxt,
         Lumiere,
         Aucune},
        {{"LblChangerCoul"}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{"Line1", "Line2", "Line3", "Line4"}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{"LDAnnee", "LDMois"}, Aucune, Aucune, AutrTxt, Aucune, Visu},
        {{"TexteNBJ"}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{"FenPrin"}, Aucune, Aucune, Aucune, Aucune, FondFen},
    };
    return t;
}

} // namespace

void FenPrin::ProcCoulDefUtil() {
    for (int c = Deb; c <= Visu; ++c) {
        for (const Ligne& ligne : tableCouleurs()) {
            const int proprietes[] = {ligne.debut, ligne.fin, ligne.texte, ligne.lumiere,
                                      ligne.fond};
            for (int p = 0; p < 5; ++p) {
                if (proprietes[p] != c) {
                    continue;
                }
                const auto mettre = [&](QWidget* w) {
                    colorier(w, static_cast<Role>(p), couleur(c).ole());
                };
                for (const QString& nom : ligne.noms) {
                    if (nom == QLatin1String("FenPrin")) {
                        mettre(window());
                    } else if (nom == QLatin1String("Jour")) {
                        for (QWidget* jour : controlArray(nom)) {
                            mettre(jour);
                        }
                    } else {
                        mettre(control(nom));
                    }
                }
            }
        }
    }
}

void FenPrin::ProcChangeCoul() {
    CommonDialog1.CancelError = true;
    try {
        CommonDialog1.Flags = 1;
        CommonDialog1.ShowColor();
        couleur(couleurChoisie()).setNumber(static_cast<qint32>(CommonDialog1.Color));
    } catch (...) {
        const int c = couleurChoisie();
        couleur(c) = *kBoutons[c].sauvegarde;
    }
    for (const BoutonCouleur& b : kBoutons) {
        *b.drapeau = false;
    }
}

void FenPrin::connecterOptions() {
    const auto cacherMenu = [this] { panel(QStringLiteral("PopUpInfos"))->setVisible(false); };
    const auto clic = [this](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::Click, this, [action](int) {
            try {
                action();
            } catch (...) {
            }
        });
    };
    for (int c = Deb; c <= Visu; ++c) {
        const BoutonCouleur& b = kBoutons[c];
        const DefinitionCouleur& d = couleursInterface()[static_cast<size_t>(c)];
        clic(b.bouton, [this, cacherMenu, &b, &d] {
            cacherMenu();
            *b.drapeau = true;
            *b.sauvegarde = *d.couleur;
            ProcChangeCoul();
            platform::SaveSetting(kSectionCouleurs, d.cle, d.couleur->text());
            ProcCoulDefUtil();
        });
    }
    clic("CmdReset", [this, cacherMenu] {
        cacherMenu();
        for (const DefinitionCouleur& d : couleursInterface()) {
            d.couleur->setNumber(d.defaut);
        }
        for (const DefinitionCouleur& d : couleursInterface()) {
            platform::SaveSetting(kSectionCouleurs, d.cle, d.couleur->text());
        }
        ProcCoulDefUtil();
    });

    clic("CmdApropos", [this] {
        com::HostedControl* menu = panel(QStringLiteral("PopUpInfos"));
        if (!menu->isHidden()) {
            menu->setVisible(false);
        } else {
            forms::moveTo(menu, 1140, 300);
            menu->setVisible(true);
            menu->raise();
        }
    });
    setTip(bt(QStringLiteral("CmdApropos")),
           QStringLiteral("A propos de Tavelo - Changer les couleurs - Etc."));
    clic("CmdApropos2", [cacherMenu] {
        cacherMenu();
        if (ouvrirApropos) {
            ouvrirApropos();
        }
    });
    clic("CmdFerMnu", cacherMenu);
    clic("CmdBulAide", [this, cacherMenu] {
        cacherMenu();
        if (BulAide) {
            BulAide = false;
            BulAideTxt = QStringLiteral("Non");
            bt(QStringLiteral("CmdBulAide"))
                ->setCaption(QStringLiteral("Affichage des info-bulles"));
        } else {
            BulAide = true;
            BulAideTxt = QStringLiteral("Oui");
            bt(QStringLiteral("CmdBulAide"))
                ->setCaption(QStringLiteral("Affichage des info-bulles «"));
        }
        platform::SaveSetting(QStringLiteral("Affichage des info-bulles"), QStringLiteral("Valeur"),
                              BulAideTxt);
    });
    clic("CmdConseilDem", [this, cacherMenu] {
        cacherMenu();
        if (ConseilDem == QLatin1String("Oui")) {
            ConseilDem = QStringLiteral("Non");
            bt(QStringLiteral("CmdConseilDem"))
                ->setCaption(QStringLiteral("Conseils au démarrage"));
        } else {
            ConseilDem = QStringLiteral("Oui");
            bt(QStringLiteral("CmdConseilDem"))
                ->setCaption(QStringLiteral("Conseils au démarrage «"));
        }
        platform::SaveSetting(QStringLiteral("Conseils du jour"),
                              QStringLiteral("Conseil au démarrage"), ConseilDem);
    });
    clic("CmdSupprCle", [cacherMenu] {
        cacherMenu();
        const auto reponse = platform::MsgBox(
            QStringLiteral("Cette opération ne devrait être effectuée que si vous souhaitez "
                           "désinstaller le programme.\nEtes-vous sûr(e) de vouloir supprimer la "
                           "clé d'enregistrement des données d'initialisation dans la base du "
                           "Registre ?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Critical,
            QStringLiteral("DÉSINSTALLATION"), platform::MsgResult::No);
        if (reponse == platform::MsgResult::Yes) {
            platform::DeleteApplicationSettings();
        }
    });
    clic("CmdRegEdit", [cacherMenu] {
        cacherMenu();
        platform::openInEditor(platform::SettingsFilePath());
    });
}

} // namespace app
