// The main window's two-dates counter, today button and clipboard copy.
#include "FenPrin.h"

#include "Chrome.h"
#include "General.h"
#include "Module.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <cmath>

namespace app {

namespace {

// Whole calendar days from `debut` to `fin`.
long jours(platform::DATE debut, platform::DATE fin) {
    return static_cast<long>(std::floor(fin) - std::floor(debut));
}

platform::DATE enDate(const QVariant& v) {
    if (!v.isValid()) {
        return 0;
    }
    if (v.typeId() == QMetaType::QString) {
        return platform::CDate(v.toString());
    }
    return v.toDouble();
}

QString dateDuJourLongue() {
    DateLongue d =
        decoupeDateLongue(platform::Format(platform::Date(), QStringLiteral("long date")));
    d.jour = majusculeJour(d.jour);
    return d.texte();
}

} // namespace

QString FenPrin::formeCourte() const {
    const auto partie = [this](int debut, int longueur) {
        return QString::number(static_cast<long>(platform::Val(DateAff.mid(debut, longueur))));
    };
    return partie(0, 2) + QLatin1Char('/') + partie(3, 2) + QLatin1Char('/') + partie(6, 4);
}

void FenPrin::connecterCompteur() {
    const auto clic = [this](const char* nom, auto action) {
        connect(bt(QString::fromLatin1(nom)), &button::VykBttn::Click, this, [action](int) {
            try {
                action();
            } catch (...) {
            }
        });
    };
    clic("CmdPremDate", [this] {
        TxtPremDate = formeCourte();
        DatePrem = DateGreg;
        bt(QStringLiteral("CmdPremDate"))
            ->setCaption(QStringLiteral("Première date : ") + TxtPremDate);
        bt(QStringLiteral("CmdAnMois"))->setCaption(TxtPremDate);
        LongPremDate = bt(QStringLiteral("CmdDateJour"))->caption();
    });
    clic("CmdDeuxDate", [this] {
        TxtDeuxDate = formeCourte();
        DateDeux = DateGreg;
        bt(QStringLiteral("CmdDeuxDate"))
            ->setCaption(QStringLiteral("Deuxième date : ") + TxtDeuxDate);
        bt(QStringLiteral("CmdPremDate"))
            ->setCaption(QStringLiteral("Première date : ") + TxtPremDate);
        ctl<forms::Label>(QStringLiteral("TexteNBJ"))
            ->setCaption(QStringLiteral("Temps écoulé entre les deux dates : ") +
                         QString::number(jours(DatePrem, DateDeux)) + QStringLiteral(" jours"));
        DatePremCopie = DatePrem;
        bt(QStringLiteral("CmdAnMois"))->setCaption(TxtDeuxDate);
        LongDeuxDate = bt(QStringLiteral("CmdDateJour"))->caption();
    });
    clic("CmdDateAJ", [this] {
        TxtDeuxDate = formeCourte();
        DateDeux = DateGreg;
        bt(QStringLiteral("CmdDeuxDate"))
            ->setCaption(QStringLiteral("Deuxième date : ") + TxtDeuxDate);
        DateAujourdhui = platform::Format(platform::Date(), QStringLiteral("dd/mm/yyyy"));
        bt(QStringLiteral("CmdPremDate"))
            ->setCaption(QStringLiteral("Première date : ") + DateAujourdhui);
        ctl<forms::Label>(QStringLiteral("TexteNBJ"))
            ->setCaption(QStringLiteral("Temps écoulé depuis aujourd'hui : ") +
                         QString::number(jours(platform::CDate(DateAujourdhui), DateDeux)) +
                         QStringLiteral(" jours"));
        DatePremCopie = DateAujourdhui;
        LongPremDate = dateDuJourLongue();
        LongDeuxDate = bt(QStringLiteral("CmdDateJour"))->caption();
    });
    clic("CmdDateJour", [this] {
        bt(QStringLiteral("CmdDateJour"))->setCaption(dateDuJourLongue());
        DateAff = platform::Format(platform::Date(), QStringLiteral("dd/mm/yyyy"));
        ProcPhaseLune();
        Image2()->repaint();
        Image1()->repaint();
    });
    clic("CmdCopier", [this] {
        const QString texte =
            bt(QStringLiteral("CmdDateJour"))->caption() + QLatin1Char('\n') +
            bt(QStringLiteral("Forme3"))->caption() + QLatin1Char('\n') + QLatin1Char(' ') +
            QLatin1Char('\n') + QStringLiteral("Première date : ") + LongPremDate +
            QLatin1Char('\n') + QStringLiteral("Deuxième date : ") + LongDeuxDate +
            QLatin1Char('\n') + QStringLiteral("Temps écoulé entre les deux dates : ") +
            QString::number(jours(enDate(DatePremCopie), DateDeux)) + QStringLiteral(" jours");
        if (platform::SetClipboardText(texte)) {
            JoueSon(19);
        }
    });
    auto* copier = bt(QStringLiteral("CmdCopier"));
    connect(copier, &button::VykBttn::MouseDown, this, [](int bouton, int, float, float) {
        if (bouton != 2) {
            return;
        }
        if (platform::startClipboardViewer() == platform::Start::NotFound) {
            platform::MsgBox(
                QStringLiteral(
                    "Le presse-papiers n'existe pas dans le répertoire 'windows' ou bien il a été "
                    "renommé. Son nom d'origine est 'clipbrd.exe'. Vérifie qu'il est présent dans "
                    "le répertoire 'windows'. Au cas ou tu utilises la version complète de Windows "
                    "95, tu n'as pas de presse-papiers et il ne te reste plus qu'à râler auprès de "
                    "Microsoft pour exiger qu'ils l'incorporent."),
                platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                QStringLiteral("Tavelo - Erreur !"), platform::MsgResult::Ok);
        }
    });
    setTip(copier, QStringLiteral("Copier/Appel du presse-papiers"));
}

} // namespace app
