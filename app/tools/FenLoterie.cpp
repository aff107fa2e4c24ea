#include "FenLoterie.h"

#include "Chrome.h"
#include "FenInitialise.h"
#include "OutilFenetre.h"
#include "Panneau.h"
#include "Ramdom.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

#include <QMouseEvent>
#include <optional>

namespace app {

namespace {

// A click of the left button on the window's own surface.
class ClicFenetre : public QObject {
public:
    ClicFenetre(QWidget* fenetre, std::function<void()> action)
        : QObject(fenetre), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// A single-precision number as the plain number-to-text form writes it: a leading blank for
// the sign, at most seven significant digits, no leading zero before the point.
QString texteSimple(float v) {
    QString t = QString::number(static_cast<double>(v), 'g', 7);
    if (t.startsWith(QLatin1String("0."))) {
        t.remove(0, 1);
    }
    return v < 0 ? t : QLatin1Char(' ') + t;
}

} // namespace

FenLoterie::FenLoterie() = default;

QString FenLoterie::graine(const QDateTime& maintenant) {
    const QTime t = maintenant.time();
    const float secondes = static_cast<float>(t.msecsSinceStartOfDay() / 1000.0);
    return maintenant.toString(QStringLiteral("MM-dd-yyyy")) +
           t.toString(QStringLiteral("HH:mm:ss")) + texteSimple(secondes);
}

void FenLoterie::chargement() {
    com::HostedControl* fond = ui.FondLoterie;
    panneau::surClic(fond, this, [this] { EffaceNumeros(); });
    window()->installEventFilter(new ClicFenetre(window(), [this] { EffaceNumeros(); }));
    button::VykBttn* lance = ui.CmdLanceBoule;
    connect(lance, &button::VykBttn::Click, this, [this](int) { LanceBoule(); });
    button::VykBttn* donne = ui.CmdNouvelleDonne;
    connect(donne, &button::VykBttn::Click, this,
            [](int) { forms::instance<FenInitialise>().Show(); });
    connect(ui.Minuterie1, &forms::Timer::Timer_, this, &FenLoterie::Tourne);

    const CouleursInterface& c = programme().couleurs();
    peindreDegrade(fond, c.CoulDeb, c.CoulFin);
    peindreDegrade(lance, c.CoulFin, c.CoulDeb);
    peindreDegrade(donne, c.CoulFin, c.CoulDeb);
    lance->setHighlightColor(c.CoulLumiere.ole());
    lance->setForeColor(c.CoulAutrTxt.ole());

    placer(3480, 6300);
    Ramdom::InitHasard(graine(platform::CurrentDateTime()));
    NbBoules = 7;
    NbPartants = 49;
}

void FenLoterie::Tourne() {
    // The number each ball shows, read from its label once; a ball drawn in this tick shows its
    // new number.
    std::array<std::optional<double>, 8> montre;
    const auto nombre = [&](int k) {
        std::optional<double>& v = montre[static_cast<std::size_t>(k)];
        if (!v) {
            v = platform::Val(ui.Etiquette1[k]->caption());
        }
        return *v;
    };
    for (int i = 1; i <= NbBoules; ++i) {
        if (BouleTiree[static_cast<std::size_t>(i)]) {
            continue;
        }
        int n = 0;
        bool rejete = true;
        while (rejete) {
            n = Ramdom::fHasardEntre(1, static_cast<qint16>(NbPartants));
            rejete = false;
            for (int k = 1; k < i && !rejete; ++k) {
                rejete = nombre(k) == n;
            }
        }
        montre[static_cast<std::size_t>(i)] = n;
        ui.Etiquette1[i]->setCaption(QString::number(n));
    }
}

void FenLoterie::LanceBoule() {
    button::VykBttn* lance = ui.CmdLanceBoule;
    lance->setCaption(QStringLiteral("Boule suivante"));
    const int nbBoules = NbBoules;
    for (int i = 1; i <= nbBoules; ++i) {
        if (!BouleTiree[static_cast<std::size_t>(i)]) {
            BouleTiree[static_cast<std::size_t>(i)] = true;
            if (i == nbBoules) {
                lance->setCaption(QStringLiteral("Recommencer"));
            }
            return;
        }
    }
    for (int i = 1; i <= nbBoules; ++i) {
        BouleTiree[static_cast<std::size_t>(i)] = false;
    }
}

void FenLoterie::EffaceNumeros() {
    for (forms::Label* etiquette : ui.Etiquette1) {
        etiquette->setCaption(QStringLiteral("0"));
    }
}

} // namespace app
