// Every framed field (a panel with a plain background, a label or text box with a border) keeps
// its whole frame at the screen's device pixel ratio (these tests run at QT_SCALE_FACTOR 1.25, 1.5
// and 2): the field's colour never reaches the frame's pixels on the window.
#include "FenetresFixture.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The device pixel a point of a window falls on, as the window system places its widgets.
int pixel(int unites, qreal ratio) {
    return qRound(unites * ratio);
}

// The device pixels a widget covers on its window.
QRect pixels(const QWidget* w, qreal ratio) {
    const QPoint o = w->mapTo(w->window(), QPoint(0, 0));
    return {QPoint(pixel(o.x(), ratio), pixel(o.y(), ratio)),
            QPoint(pixel(o.x() + w->width(), ratio) - 1, pixel(o.y() + w->height(), ratio) - 1)};
}

// The window as the window system shows it.
QImage vue(QWidget* fenetre, qreal ratio) {
    QCoreApplication::processEvents();
    QImage image(pixel(fenetre->width(), ratio), pixel(fenetre->height(), ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    fenetre->render(&image);
    return image;
}

// A colour no frame is drawn in.
constexpr platform::OLE_COLOR kSonde = 0xFF00FF;

// A field: the widget that draws it and the width of its frame, in the window's units.
struct Champ {
    QWidget* dessin;
    int cadre;
};

// Gives the control the probe colour when it is a framed field with a plain background.
std::optional<Champ> champ(QWidget* w) {
    if (auto* p = qobject_cast<com::HostedControl*>(w)) {
        if (p->get(QStringLiteral("GradientBackColor")).toBool()) {
            return std::nullopt;
        }
        // Raised, sunken, etched and bump draw two rings; the soft ones and single one.
        const int style = p->get(QStringLiteral("BorderStyle")).toInt();
        const int cadre = style <= 3 ? 2 : style <= 6 ? 1 : 0;
        if (cadre == 0) {
            return std::nullopt;
        }
        p->put(QStringLiteral("BackColor"), kSonde);
        return Champ{p->container(), cadre};
    }
    if (auto* l = qobject_cast<forms::Label*>(w)) {
        if (l->frameShape() != QFrame::Box || !l->autoFillBackground()) {
            return std::nullopt;
        }
        l->setBackColor(kSonde);
        return Champ{l, l->lineWidth()};
    }
    if (auto* t = qobject_cast<forms::TextBox*>(w)) {
        if (!t->hasFrame()) {
            return std::nullopt;
        }
        t->setBackColor(kSonde);
        return Champ{t, 1};
    }
    return std::nullopt;
}

class CadresTest : public FenetresAuRatioTest {
protected:
    // The pixels of the frame's band (the outer ring as wide as the frame's thinnest line can be
    // at this ratio) that show the field's colour.
    int fuites(const QImage& fenetre, const QWidget* w, const Champ& c) const {
        const QRect cadre = pixels(w, ratio);
        const int bande = std::max(1, static_cast<int>(std::floor(c.cadre * ratio)));
        const QRect dedans = cadre.adjusted(bande, bande, -bande, -bande);
        const QRgb sonde = platform::translateColor(kSonde).rgb();
        int n = 0;
        for (int y = cadre.top(); y <= cadre.bottom(); ++y) {
            for (int x = cadre.left(); x <= cadre.right(); ++x) {
                if (!dedans.contains(x, y) && fenetre.valid(x, y) && fenetre.pixel(x, y) == sonde) {
                    ++n;
                }
            }
        }
        return n;
    }

    // The window as its window system shows it, and each of its framed fields.
    void fenetre(const forms::Form& f) {
        QWidget* w = f.window();
        std::vector<std::pair<QWidget*, Champ>> champs;
        for (QWidget* c : f.allControls()) {
            if (c->isVisibleTo(w)) {
                if (const auto ch = champ(c)) {
                    champs.emplace_back(c, *ch);
                }
            }
        }
        const QImage image = vue(w, ratio);
        for (const auto& [c, ch] : champs) {
            EXPECT_EQ(fuites(image, ch.dessin, ch), 0)
                << f.name().toStdString() << "." << c->objectName().toStdString()
                << ": its colour shows in its frame";
        }
    }
};

TEST_F(CadresTest, FieldsKeepTheirWholeFrame) {
    chaqueFenetre([this](const forms::Form& f) { fenetre(f); });
}

// A rectangle shape, drawn through its own image, lies on the pixels the window gives the shape
// wherever it stands: its outline on its first and last rows and columns, its filling inside.
TEST(FormeTest, OutlineOnTheShapesPixels) {
    const qreal ratio = qApp->devicePixelRatio();
    QWidget fenetre;
    fenetre.resize(200, 80);
    std::vector<forms::Shape*> formes;
    for (int i = 0; i < 4; ++i) {
        auto* forme = new forms::Shape(&fenetre);
        // Each starts at another quarter of a pixel at 1.25; a quarter past its own size times
        // the ratio, the window gives it one more pixel than that size rounded.
        forme->setGeometry(1 + 45 * i, 1 + 3 * i, 37 + 4 * i, 21 + 4 * i);
        forme->applyStored({{QStringLiteral("bordercolor"), 0x0000FFu},
                            {QStringLiteral("fillstyle"), 0},
                            {QStringLiteral("fillcolor"), kSonde}});
        formes.push_back(forme);
    }
    const QImage image = vue(&fenetre, ratio);
    for (const forms::Shape* forme : formes) {
        const QRect r = pixels(forme, ratio);
        int horsTrait = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const bool bord =
                    x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
                if (bord && image.pixel(x, y) != qRgb(255, 0, 0)) {
                    ++horsTrait;
                }
            }
        }
        const std::string ou = "shape at " + std::to_string(forme->x()) + "," +
                               std::to_string(forme->y()) + " " + std::to_string(forme->width()) +
                               "x" + std::to_string(forme->height());
        EXPECT_EQ(horsTrait, 0) << ou;
        EXPECT_EQ(image.pixel(r.center()), platform::translateColor(kSonde).rgb()) << ou;
    }
}

} // namespace
