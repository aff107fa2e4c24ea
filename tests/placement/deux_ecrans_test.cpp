// Windows moved between two screens of different scales: each takes the scale of the screen it
// is on, at its own size, and stays of fixed size. (Whether a window manager grants the size is
// checked on a real X server: tests/e2e, case two_screens.)
#include "OutilsFixture.h"

#include <QScreen>

namespace {

QScreen* ecran(const char* nom) {
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == QLatin1String(nom)) {
            return s;
        }
    }
    return nullptr;
}

class DeuxEcransTest : public OutilsTest {};

} // namespace

TEST_F(DeuxEcransTest, AWindowMovedToAScreenOfAnotherScaleKeepsItsSizeThere) {
    QScreen* gauche = ecran("gauche");
    QScreen* droite = ecran("droite");
    ASSERT_TRUE(gauche && droite);
    ASSERT_EQ(droite->devicePixelRatio(), 1.5);
    prin().window()->move(gauche->geometry().topLeft() + QPoint(100, 100));
    boite().basculer(true);
    emit boite().ui.CmdCalendrier->Click(-1);
    for (forms::Form* f : std::initializer_list<forms::Form*>{
             &prin(), &boite(), &forms::instance<app::FenCalendrier>()}) {
        SCOPED_TRACE(f->name().toStdString());
        QWidget* w = f->window();
        ASSERT_TRUE(w->isVisible());
        const QSize taille = w->size();
        for (QScreen* vers : {droite, gauche}) {
            SCOPED_TRACE(vers->name().toStdString());
            w->move(vers->geometry().topLeft() + QPoint(100, 100));
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->screen() == vers; }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == taille; }))
                << w->width() << " x " << w->height();
            EXPECT_EQ(w->devicePixelRatioF(), vers->devicePixelRatio());
            // Still of fixed size: the user can't resize it.
            EXPECT_EQ(w->minimumSize(), taille);
            EXPECT_EQ(w->maximumSize(), taille);
        }
    }
    forms::instance<app::FenCalendrier>().Unload();
    boite().basculer(false);
}
