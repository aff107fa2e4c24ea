#include "FenLoterie.h"

#include "Chrome.h"
#include "OutilFenetre.h"
#include "Panneau.h"
#include "Ramdom.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Look.h"
#include "platform/Numbers.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

#include <QMouseEvent>
#include <QScopeGuard>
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

// What a screen reader reads of a ball while it spins, instead of each number it shows.
const QString kBouleQuiTourne = QStringLiteral("Tirage en cours");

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
    // The background clears the numbers from the keyboard too.
    fond->container()->setFocusPolicy(Qt::StrongFocus);
    surTouche(fond->container(), &platform::PressKeys::presses, [this] { EffaceNumeros(); });
    window()->installEventFilter(new ClicFenetre(window(), [this] { EffaceNumeros(); }));
    button::VykBttn* lance = ui.CmdLanceBoule;
    connect(lance, &button::VykBttn::Click, this, [this](int) { LanceBoule(); });
    button::VykBttn* donne = ui.CmdNouvelleDonne;
    connect(donne, &button::VykBttn::Click, this, [this](int) { emit reglageDemande(); });
    connect(ui.Minuterie1, &forms::Timer::Timer_, this, &FenLoterie::Tourne);

    const CouleursInterface& c = programme().couleurs();
    peindreDegrade(fond, c.CoulDeb, c.CoulFin);
    peindreDegrade(lance, c.CoulFin, c.CoulDeb);
    peindreDegrade(donne, c.CoulFin, c.CoulDeb);
    lance->setHighlightColor(c.CoulLumiere.ole());
    lance->setForeColor(c.CoulAutrTxt.ole());

    placer(3480, 6300);
    // Nothing beneath the numbers changes while the window is open: their repaints draw it from
    // a kept image instead of repainting the panel and the discs.
    for (forms::Label* etiquette : ui.Etiquette1) {
        etiquette->setKeepsBackground(true);
    }
    Ramdom::InitHasard(graine(platform::CurrentDateTime()));
    NbBoules = 7;
    NbPartants = 49;
    nommerBoules();
}

void FenLoterie::nouvelleDonne(int nbBoules, int nbPartants) {
    NbBoules = nbBoules;
    NbPartants = nbPartants;
    Show();
}

bool FenLoterie::tourne(int i) const {
    return i <= NbBoules && !BouleTiree[static_cast<std::size_t>(i)];
}

// A label with a name of its own tells screen readers nothing when its text changes: a spinning
// ball keeps one name, a still ball reads as its number.
void FenLoterie::nommerBoules() {
    for (int i = 1; i <= 7; ++i) {
        platform::setAccessibleName(ui.Etiquette1[i], tourne(i) ? kBouleQuiTourne : QString());
    }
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
    nommerBoules();
    for (int i = 1; i <= NbBoules; ++i) {
        if (!tourne(i)) {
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
    platform::setAccessibleName(lance, QString());
    const int nbBoules = NbBoules;
    const auto fin = qScopeGuard([this] { nommerBoules(); });
    for (int i = 1; i <= nbBoules; ++i) {
        if (!BouleTiree[static_cast<std::size_t>(i)]) {
            BouleTiree[static_cast<std::size_t>(i)] = true;
            if (i == nbBoules) {
                // Named first, the button is told once, with the numbers drawn.
                const QString recommencer = QStringLiteral("Recommencer");
                annonceTirage(recommencer, nbBoules);
                lance->setCaption(recommencer);
            }
            return;
        }
    }
    for (int i = 1; i <= nbBoules; ++i) {
        BouleTiree[static_cast<std::size_t>(i)] = false;
    }
}

// The draw has stopped: the button the user pressed tells the numbers drawn after its caption.
void FenLoterie::annonceTirage(const QString& legende, int nbBoules) {
    QStringList tires;
    for (int i = 1; i <= nbBoules; ++i) {
        tires << ui.Etiquette1[i]->caption();
    }
    platform::setAccessibleName(
        ui.CmdLanceBoule,
        QStringLiteral("%1 (numéros tirés : %2)").arg(legende, tires.join(u", ")));
}

void FenLoterie::EffaceNumeros() {
    for (forms::Label* etiquette : ui.Etiquette1) {
        etiquette->setCaption(QStringLiteral("0"));
    }
    platform::setAccessibleName(ui.CmdLanceBoule, QString());
}

} // namespace app
