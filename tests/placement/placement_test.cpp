// Where the program puts its windows on a small screen: inside the screen's available area,
// whichever corner holds the main window.
#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "OutilsFixture.h"

#include <QScreen>

namespace {

QRect aire(const forms::Form& prin) {
    return prin.window()->screen()->availableGeometry();
}

// What the window system sees of a window at the screen's scale: its place and size each
// rounded to device pixels.
QRect enPixels(const QRect& g, const QScreen* ecran) {
    const qreal r = ecran->devicePixelRatio();
    const QPoint origine = ecran->geometry().topLeft();
    return {origine + QPoint(qRound((g.x() - origine.x()) * r), qRound((g.y() - origine.y()) * r)),
            QSize(qRound(g.width() * r), qRound(g.height() * r))};
}

// The window lies inside the area, in device pixels; one taller (wider) than the area has its top
// (left) edge at the area's. The screen has no panels: its available area in device pixels is
// the one the screens' file gives, 1366 x 768.
void dansAire(const forms::Form& f, const QRect&) {
    SCOPED_TRACE(f.name().toStdString());
    ASSERT_TRUE(f.isLoaded());
    const QRect aire(0, 0, 1366, 768);
    const QRect g = enPixels(f.window()->frameGeometry(), f.window()->screen());
    SCOPED_TRACE(QStringLiteral("%1 x %2 at %3, %4 device pixels")
                     .arg(g.width())
                     .arg(g.height())
                     .arg(g.x())
                     .arg(g.y())
                     .toStdString());
    if (g.height() > aire.height()) {
        EXPECT_EQ(g.top(), aire.top());
    } else {
        EXPECT_GE(g.top(), aire.top());
        EXPECT_LE(g.bottom(), aire.bottom());
    }
    if (g.width() > aire.width()) {
        EXPECT_EQ(g.left(), aire.left());
    } else {
        EXPECT_GE(g.left(), aire.left());
        EXPECT_LE(g.right(), aire.right());
    }
}

class PlacementTest : public OutilsTest {
protected:
    void TearDown() override {
        for (const auto& outil : forms::instance<app::FenBOutils>().outils()) {
            outil.fenetre().Unload();
        }
        OutilsTest::TearDown();
    }
};

class DemarrageTest : public FenPrinTest {};

} // namespace

TEST_F(PlacementTest, WindowsOpenInsideTheScreenWhicheverCornerHoldsTheMainWindow) {
    const QRect a = aire(prin());
    const QSize m = prin().window()->frameGeometry().size();
    const struct {
        const char* nom;
        QPoint coin;
    } coins[] = {
        {"top left", a.topLeft()},
        {"top right", QPoint(a.right() + 1 - m.width(), a.top())},
        {"bottom left", QPoint(a.left(), a.bottom() + 1 - m.height())},
        {"bottom right", QPoint(a.right() + 1 - m.width(), a.bottom() + 1 - m.height())},
    };
    for (const auto& c : coins) {
        SCOPED_TRACE(c.nom);
        prin().window()->move(c.coin);

        // The modal windows, placed by their loads.
        for (forms::Form* f : std::initializer_list<forms::Form*>{
                 &forms::instance<app::Configure>(), &forms::instance<app::Conseils>(),
                 &forms::instance<app::Apropos>()}) {
            f->Load();
            dansAire(*f, a);
            f->Unload();
        }
        detruireFenetres();

        forms::instance<app::FenBOutils>().basculer(true);
        dansAire(boite(), a);
        for (const auto& outil : forms::instance<app::FenBOutils>().outils()) {
            emit(boite().ui.*outil.bouton)->Click(-1);
            dansAire(outil.fenetre(), a);
        }
        clic(forms::instance<app::FenLoterie>().ui.CmdNouvelleDonne);
        dansAire(forms::instance<app::FenInitialise>(), a);

        // Activation places them again.
        for (forms::Form* f :
             std::initializer_list<forms::Form*>{&boite(), &forms::instance<app::FenPaques>(),
                                                 &forms::instance<app::FenInitialise>()}) {
            f->Move(-30000, -30000);
            f->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == f->window()->windowHandle(); }));
            dansAire(*f, a);
        }

        forms::instance<app::FenInitialise>().Unload();
        for (const auto& outil : forms::instance<app::FenBOutils>().outils()) {
            outil.fenetre().Unload();
        }
        forms::instance<app::FenBOutils>().basculer(false);
    }
}

TEST_F(DemarrageTest, TheMainWindowStartsInsideTheScreenInEveryView) {
    for (const QStringView style : app::reglages::kStyles) {
        SCOPED_TRACE(style.toString().toStdString());
        app::reglages::StyleDemarrage.ecrireTexte(style.toString());
        ASSERT_TRUE(charger());
        dansAire(*fen, aire(*fen));
        fen->Unload();
    }
}
