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

// The window lies inside the area; one taller (wider) than the area has its top (left) edge at
// the area's.
void dansAire(const forms::Form& f, const QRect& aire) {
    SCOPED_TRACE(f.name().toStdString());
    ASSERT_TRUE(f.isLoaded());
    const QRect g = f.window()->frameGeometry();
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
