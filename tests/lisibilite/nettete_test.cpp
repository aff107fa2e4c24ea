// Every caption, text and picture of every window is drawn at the screen's device pixel ratio
// (these tests run at QT_SCALE_FACTOR 2 and 1.5): none is drawn at one pixel per unit and then
// enlarged.
#include "FenetresFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether each line i of n equals line i + 1 (the rows of the image, or its columns).
std::vector<bool> rangsPareils(const QImage& image) {
    std::vector<bool> pareils;
    const auto octets = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y + 1 < image.height(); ++y) {
        pareils.push_back(std::memcmp(image.constScanLine(y), image.constScanLine(y + 1), octets) ==
                          0);
    }
    return pareils;
}

std::vector<bool> colonnesPareilles(const QImage& image) {
    std::vector<bool> pareilles;
    for (int x = 0; x + 1 < image.width(); ++x) {
        bool pareille = true;
        for (int y = 0; y < image.height() && pareille; ++y) {
            const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            pareille = ligne[x] == ligne[x + 1];
        }
        pareilles.push_back(pareille);
    }
    return pareilles;
}

// Whether the lines fall into groups that an enlargement by the ratio makes: line i shows line
// floor((i + phase) / ratio) of the picture at one pixel per unit, for some phase, so the lines
// of one group are all equal.
bool enGroupes(const std::vector<bool>& pareilles, qreal ratio) {
    constexpr int kPhases = 40;
    for (int k = 0; k < kPhases; ++k) {
        const double phase = ratio * (k + 0.5) / kPhases;
        bool groupes = true;
        for (std::size_t i = 0; i < pareilles.size() && groupes; ++i) {
            const auto groupe = [&](std::size_t ligne) {
                return std::floor((static_cast<double>(ligne) + phase) / ratio);
            };
            groupes = pareilles[i] || groupe(i) != groupe(i + 1);
        }
        if (groupes) {
            return true;
        }
    }
    return false;
}

// A picture that could be one drawn at one pixel per unit and enlarged by the ratio: at ratio 2,
// made only of aligned 2 x 2 blocks of one colour.
bool agrandie(const QImage& image, qreal ratio) {
    return enGroupes(rangsPareils(image), ratio) && enGroupes(colonnesPareilles(image), ratio);
}

bool uneSeuleCouleur(const QImage& image) {
    const QRgb premiere = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(ligne, ligne + image.width(), [&](QRgb c) { return c != premiere; })) {
            return false;
        }
    }
    return true;
}

// The widget's own drawing (not its children's) at the ratio, cut to the whole pixels it covers.
QImage dessin(QWidget* w, qreal ratio) {
    const QSize pixels(static_cast<int>(std::floor(w->width() * ratio)),
                       static_cast<int>(std::floor(w->height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The widget that draws a control, when the control shows a text or a picture.
QWidget* dessinateur(QWidget* w) {
    if (auto* p = qobject_cast<com::HostedControl*>(w)) {
        return p->get(QStringLiteral("Caption")).toString().isEmpty() ? nullptr : p->container();
    }
    if (auto* b = qobject_cast<button::VykBttn*>(w)) {
        return b->caption().isEmpty() && b->picture().isEmpty() ? nullptr : b;
    }
    if (qobject_cast<forms::PictureBox*>(w) || qobject_cast<QComboBox*>(w)) {
        return w;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text().isEmpty() ? nullptr : l;
    }
    if (auto* t = qobject_cast<QLineEdit*>(w)) {
        return t->text().isEmpty() ? nullptr : t;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        return b->text().isEmpty() ? nullptr : b;
    }
    return nullptr;
}

class NetteteTest : public FenetresAuRatioTest {
protected:
    // The window's background and each of its controls that shows a text or a picture.
    void fenetre(const forms::Form& f) {
        const QString nom = f.name();
        QWidget* w = f.window();
        EXPECT_EQ(w->devicePixelRatioF(), ratio) << nom.toStdString();
        const QImage fond = dessin(w, ratio);
        EXPECT_TRUE(uneSeuleCouleur(fond) || !agrandie(fond, ratio))
            << nom.toStdString() << ": its background is enlarged";
        if (!w->windowIcon().isNull()) {
            const int cote = qRound(48 * ratio);
            EXPECT_TRUE(w->windowIcon().availableSizes().contains(QSize(cote, cote)))
                << nom.toStdString() << ": no icon of " << cote << " pixels";
        }
        for (QWidget* c : f.allControls()) {
            QWidget* d = dessinateur(c);
            if (!d) {
                continue;
            }
            const QImage image = dessin(d, ratio);
            EXPECT_TRUE(uneSeuleCouleur(image) || !agrandie(image, ratio))
                << nom.toStdString() << "." << c->objectName().toStdString()
                << " is drawn at one pixel per unit and enlarged";
        }
    }
};

TEST_F(NetteteTest, EveryWindowIsDrawnAtTheScreensRatio) {
    chaqueFenetre([this](const forms::Form& f) { fenetre(f); });
}

// A panel's picture read from an SVG drawing is drawn from it at the ratio; a host drawing into
// the panel's image through its handle draws in the window's units.
TEST_F(NetteteTest, PanelPictureAndHandleFollowTheRatio) {
    app::Configure& config = forms::instance<app::Configure>();
    config.Load();
    com::HostedControl* panneau = config.ui.TextCiel;
    panneau->put(QStringLiteral("Caption"), QString());
    panneau->put(QStringLiteral("Picture"), QStringLiteral(":/pictures/lune.svg"));
    EXPECT_FALSE(agrandie(dessin(panneau->container(), ratio), ratio));

    auto* image = reinterpret_cast<QImage*>(panneau->get(QStringLiteral("hdc")).toULongLong());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->devicePixelRatio(), ratio);
    EXPECT_EQ(image->size(),
              QSize(qCeil(panneau->width() * ratio), qCeil(panneau->height() * ratio)));
    QPainter p(image);
    p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    p.end();
    const int bord = qCeil(10 * ratio);
    EXPECT_EQ(image->pixelColor(bord - 1, bord - 1), QColor(Qt::red));
    EXPECT_NE(image->pixelColor(bord, bord), QColor(Qt::red));
}

} // namespace
