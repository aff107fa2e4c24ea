// The main window's interface colours and its options panel.
#include "FenPrin.h"

#include "Chrome.h"
#include "Module.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

namespace app {

namespace {

enum Couleur { Deb, Fin, Txt, Lumiere, AutrTxt, FondFen, Visu, Aucune = -1 };

CouleurInterface& couleur(int c) {
    static CouleurInterface* const kCouleurs[] = {
        &CoulDeb, &CoulFin, &CoulTxt, &CoulLumiere, &CoulAutrTxt, &CoulFondFen, &CoulVisu};
    return *kCouleurs[c];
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

enum Propriete { Debut, FinGradient, Texte, Lumiere_, Fond };

void appliquer(FenPrin& fen, QWidget* w, Propriete p, platform::OLE_COLOR c) {
    if (auto* b = qobject_cast<button::VykBttn*>(w)) {
        switch (p) {
        case Debut:
            b->setGradientColorStart(c);
            break;
        case FinGradient:
            b->setGradientColorEnd(c);
            break;
        case Texte:
            b->setForeColor(c);
            break;
        case Lumiere_:
            b->setHighlightColor(c);
            break;
        case Fond:
            break;
        }
    } else if (auto* panneau = qobject_cast<com::HostedControl*>(w)) {
        static const char* const kNoms[] = {"GradientColorStart", "GradientColorEnd", "ForeColor",
                                            "", "BackColor"};
        panneau->put(QString::fromLatin1(kNoms[p]),
                     QVariant::fromValue<qint32>(static_cast<qint32>(c)));
    } else if (auto* l = qobject_cast<forms::Label*>(w)) {
        l->setForeColor(c);
    } else if (auto* ligne = qobject_cast<forms::Line*>(w)) {
        ligne->setBorderColor(c);
    } else if (auto* liste = qobject_cast<forms::ComboList*>(w)) {
        if (p == Fond) {
            liste->setBackColor(c);
        } else {
            liste->setForeColor(c);
        }
    } else if (w == fen.window()) {
        fen.setBackColor(c);
    }
}

} // namespace

void FenPrin::ProcCoulDefUtil() {
    for (int c = Deb; c <= Visu; ++c) {
        for (const Ligne& ligne : tableCouleurs()) {
            const int proprietes[] = {ligne.debut, ligne.fin, ligne.texte, ligne.lumiere,
                                      ligne.fond};
            for (int p = Debut; p <= Fond; ++p) {
                if (proprietes[p] != c) {
                    continue;
                }
                const platform::OLE_COLOR valeur = couleur(c).ole();
                for (const QString& nom : ligne.noms) {
                    if (nom == QLatin1String("FenPrin")) {
                        appliquer(*this, window(), static_cast<Propriete>(p), valeur);
                    } else if (nom == QLatin1String("Jour")) {
                        for (QWidget* jour : controlArray(nom)) {
                            appliquer(*this, jour, static_cast<Propriete>(p), valeur);
                        }
                    } else {
                        appliquer(*this, control(nom), static_cast<Propriete>(p), valeur);
                    }
                }
            }
        }
    }
}

void FenPrin::ProcChangeCoul() {
    CommonDialog1.CancelError = true;
    const auto choisie = []() -> std::pair<CouleurInterface*, CouleurInterface*> {
        if (ChgCoulDeb) {
            return {&CoulDeb, &SavCoulDeb};
        }
        if (ChgCoulFin) {
            return {&CoulFin, &SavCoulFin};
        }
        if (ChgCoulTxt) {
            return {&CoulTxt, &SavCoulTxt};
        }
        if (ChgCoulLumiere) {
            return {&CoulLumiere, &SavCoulLumiere};
        }
        if (ChgCoulAutrTxt) {
            return {&CoulAutrTxt, &SavCoulAutrTxt};
        }
        if (ChgCoulFondFen) {
            return {&CoulFondFen, &SavCoulFondFen};
        }
        return {&CoulVisu, &SavCoulVisu};
    };
    try {
        CommonDialog1.Flags = 1;
        CommonDialog1.ShowColor();
        choisie().first->setNumber(static_cast<qint32>(CommonDialog1.Color));
    } catch (...) {
        const auto [c, sauvegarde] = choisie();
        *c = *sauvegarde;
    }
    ChgCoulDeb = ChgCoulFin = ChgCoulTxt = ChgCoulLumiere = ChgCoulAutrTxt = ChgCoulFondFen =
        ChgCoulVisu = false;
}

void FenPrin::connecterOptions() {
    struct BoutonCouleur {
        const char* bouton;
        CouleurInterface* c;
        bool* drapeau;
        CouleurInterface* sauvegarde;
        const char* cle;
    };
    static const BoutonCouleur kBoutons[] = {
        {"CmdCoulDeb", &CoulDeb, &ChgCoulDeb, &SavCoulDeb, "Début du dégradé"},
        {"CmdCoulFin", &CoulFin, &ChgCoulFin, &SavCoulFin, "Fin du dégradé"},
        {"CmdCoulTxt", &CoulTxt, &ChgCoulTxt, &SavCoulTxt, "Texte des boutons"},
        {"CmdLumiere", &CoulLumiere, &ChgCoulLumiere, &SavCoulLumiere, "'Lumière' des boutons"},
        {"CmdAutrTxt", &CoulAutrTxt, &ChgCoulAutrTxt, &SavCoulAutrTxt, "Autres textes"},
        {"CmdCoulFondFen", &CoulFondFen, &ChgCoulFondFen, &SavCoulFondFen, "Fond des fenêtres"},
        {"CmdCoulVisu", &CoulVisu, &ChgCoulVisu, &SavCoulVisu, "Visualisation, dossiers, etc."},
    };
    const auto cacherMenu = [this] { panel(QStringLiteral("PopUpInfos"))->setVisible(false); };
    const auto clic = [this](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::Click, this, [action](int) {
            try {
                action();
            } catch (...) {
            }
        });
    };
    for (const BoutonCouleur& b : kBoutons) {
        clic(b.bouton, [this, cacherMenu, &b] {
            cacherMenu();
            *b.drapeau = true;
            *b.sauvegarde = *b.c;
            ProcChangeCoul();
            platform::SaveSetting(kSectionCouleurs, QString::fromUtf8(b.cle), b.c->text());
            ProcCoulDefUtil();
        });
    }
    clic("CmdReset", [this, cacherMenu] {
        cacherMenu();
        static const qint32 kDefauts[] = {8421376,  14737632, 8421376, 14614380,
                                          16777215, 8421376,  13816320};
        for (int c = Deb; c <= Visu; ++c) {
            couleur(c).setNumber(kDefauts[c]);
        }
        for (int c = Deb; c <= Visu; ++c) {
            platform::SaveSetting(kSectionCouleurs, QString::fromUtf8(kBoutons[c].cle),
                                  couleur(c).text());
        }
        ProcCoulDefUtil();
    });

    clic("CmdApropos", [this] {
        com::HostedControl* menu = panel(QStringLiteral("PopUpInfos"));
        if (menu->isVisible()) {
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
