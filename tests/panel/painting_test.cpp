#include "PanelDraw.h"
#include "PanelFixture.h"
#include "modSoftButton.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace paneltest;
using namespace vykpanel;

namespace {

std::vector<std::uint32_t> gradient(std::size_t n, OLE_COLOR start, OLE_COLOR end) {
    std::vector<std::uint32_t> t(n);
    BuildGradient(t, start, end);
    return t;
}

// A plain white panel without border, so only what a test draws shows.
QVariantMap plain(QVariantMap extra = {}) {
    QVariantMap keys{{QStringLiteral("backcolor"), QStringLiteral("16777215")},
                     {QStringLiteral("borderstyle"), QStringLiteral("7")}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) {
        keys.insert(it.key(), it.value());
    }
    return keys;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Runs the event loop until the widget has been painted once more.
bool paintedAgain(QWidget* w, const std::function<void()>& change) {
    PaintCounter counter(w);
    change();
    return QTest::qWaitFor([&] { return counter.paints > 0; });
}

// A gradient panel with a caption and a sunken border: every step of a drawing shows.
QVariantMap drawn() {
    return {{QStringLiteral("gradientbackcolor"), QStringLiteral("True")},
            {QStringLiteral("gradientsens"), QStringLiteral("1")},
            {QStringLiteral("borderstyle"), QStringLiteral("1")},
            {QStringLiteral("caption"), QStringLiteral("Tavelo")}};
}

// Seven sets, as a window's load gives its colours.
void setSeven(Panel& p) {
    p.put(QStringLiteral("GradientColorStart"), 0x808000);
    p.put(QStringLiteral("GradientColorEnd"), 0xE0E0E0);
    p.put(QStringLiteral("BackColor"), 0x808000);
    p.put(QStringLiteral("ForeColor"), 0xFFFFFF);
    p.put(QStringLiteral("CaptionAlign"), 4);
    p.put(QStringLiteral("GradientColorStart"), 0x0000FF);
    p.put(QStringLiteral("GradientColorEnd"), 0x00FF00);
}

} // namespace

TEST(BuildGradient, GreyGradientStartsOneStepInAndEndsOneStepBeyond) {
    const auto t = gradient(51, 0x808080, 0xE0E0E0);
    EXPECT_EQ(t.front(), 0x828282u); // 128 + 1.92 = 129.92 -> 130
    EXPECT_EQ(t.back(), 0xE2E2E2u);  // 224 + 1.92 -> 226
    for (std::uint32_t e : t) {
        EXPECT_EQ(e & 0xFF, (e >> 8) & 0xFF);
        EXPECT_EQ(e & 0xFF, (e >> 16) & 0xFF);
    }
}

TEST(BuildGradient, ComponentsAreHeldInsideTheirRange) {
    struct Case {
        OLE_COLOR start, end;
        std::uint32_t last;
    };
    const Case cases[] = {
        {0x0000FF, 0x000000, 0x000000}, // red runs down to 0, not below
        {0xFF0000, 0x000000, 0x000000}, // blue likewise
        {0x000000, 0x0000FF, 0x0000FF}, // and up to 255, not above
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gradient(11, c.start, c.end).back(), c.last) << std::hex << c.start;
    }
}

TEST(BuildGradient, SingleEntryIsTheStartColourAndSystemColoursAreTranslated) {
    EXPECT_EQ(gradient(1, 0x123456, 0xFFFFFF).front(), 0x123456u);
    // Button face (212, 208, 200) to itself stays put.
    EXPECT_EQ(gradient(3, 0x8000000F, 0x8000000F).back(), 0xC8D0D4u);
    // An untranslatable colour counts as black.
    EXPECT_EQ(gradient(1, 0x800000FF, 0).front(), 0u);
}

// Entry k of the table is the start colour plus k + 1 steps, halves rounded to even.
TEST(PaintPanel, VerticalGreyBandsTwoPixelsHigh) {
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("True")},
                   {QStringLiteral("gradientsens"), QStringLiteral("1")}}),
            QSize(10, 100));
    // 0x808080 to 0xE0E0E0 over 51 entries: 1.92 a step.
    const struct {
        int y, grey;
    } rows[] = {{0, 130}, {1, 130}, {2, 132}, {3, 132}, {50, 178}, {51, 178}, {98, 224}, {99, 224}};
    for (const auto& r : rows) {
        EXPECT_EQ(p.pixel(5, r.y), rgbOf(r.grey, r.grey, r.grey)) << "y=" << r.y;
        EXPECT_EQ(p.pixel(0, r.y), p.pixel(9, r.y)) << "y=" << r.y;
    }
}

TEST(PaintPanel, HorizontalBandsAndOtherDirections) {
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("True")},
                   {QStringLiteral("gradientcolorstart"), QStringLiteral("&HFF")},
                   {QStringLiteral("gradientcolorend"), QStringLiteral("&HFF0000")}}),
            QSize(40, 10));
    // Red to blue over 21 entries: 12.75 a step, down for red and up for blue.
    const struct {
        int x;
        QRgb rgb;
    } columns[] = {
        {0, rgbOf(242, 0, 13)},  {1, rgbOf(242, 0, 13)},  {2, rgbOf(230, 0, 26)},
        {10, rgbOf(178, 0, 76)}, {11, rgbOf(178, 0, 76)}, {39, rgbOf(0, 0, 255)},
    };
    for (const auto& c : columns) {
        EXPECT_EQ(p.pixel(c.x, 5), c.rgb) << "x=" << c.x;
        EXPECT_EQ(p.pixel(c.x, 0), p.pixel(c.x, 9)) << "x=" << c.x;
    }
    ASSERT_EQ(p.put(QStringLiteral("GradientSens"), 2), com::S_OK);
    EXPECT_EQ(p.pixel(20, 5), 0xFFFFFFu); // no gradient
}

TEST(PaintPanel, Borders) {
    const QRgb white = 0xFFFFFF, black = 0, light = rgbOf(212, 208, 200), dark = rgbOf(64, 64, 64),
               shadow = rgbOf(128, 128, 128);
    struct Case {
        int style;
        QRgb outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
    };
    const Case cases[] = {
        {0, light, white, dark, shadow},   // raised
        {1, shadow, dark, white, light},   // sunken
        {2, shadow, white, white, shadow}, // etched
        {3, light, dark, dark, light},     // bump
        {4, white, white, shadow, white},  // soft raised: one ring
        {5, shadow, white, white, white},  // soft sunken: one ring
        {6, black, white, black, white},   // single flat line
        {7, white, white, white, white},   // flat: nothing
        {8, white, white, white, white},   // beyond the list: nothing
    };
    Panel p(plain(), QSize(20, 20));
    for (const Case& c : cases) {
        ASSERT_EQ(p.put(QStringLiteral("BorderStyle"), c.style), com::S_OK);
        EXPECT_EQ(p.pixel(0, 0), c.outerTopLeft) << c.style;
        EXPECT_EQ(p.pixel(1, 1), c.innerTopLeft) << c.style;
        EXPECT_EQ(p.pixel(19, 19), c.outerBottomRight) << c.style;
        EXPECT_EQ(p.pixel(18, 18), c.innerBottomRight) << c.style;
        EXPECT_EQ(p.pixel(10, 10), white) << c.style;
    }
}

TEST(Caption, PlainTextAndAccessKeys) {
    struct Case {
        const char* caption;
        const char* plain;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"A&&B", "A&B", std::nullopt},       {"&Fichier", "Fichier", QStringLiteral("f")},
        {"&A&B", "AB", QStringLiteral("b")}, {"Fin&", "Fin", QString()},
        {"Sans", "Sans", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainCaption(QString::fromLatin1(c.caption)), QString::fromLatin1(c.plain));
        EXPECT_EQ(accessKeyOfCaption(QString::fromLatin1(c.caption)), c.key) << c.caption;
    }
}

TEST(Caption, AccessKeyOfEarlierCaptionStaysWhenTheNewOneHasNone) {
    Panel p;
    p.put(QStringLiteral("Caption"), QStringLiteral("&Fichier"));
    EXPECT_EQ(p.surface()->accessKey(), QStringLiteral("f"));
    p.put(QStringLiteral("Caption"), QStringLiteral("A&&B"));
    EXPECT_EQ(p.surface()->accessKey(), QStringLiteral("f"));
    p.put(QStringLiteral("Caption"), QStringLiteral("&A&B"));
    EXPECT_EQ(p.surface()->accessKey(), QStringLiteral("b"));
}

// The ink of a caption moves with its place as the table of the nine places says; a place outside
// 0 to 8 is the top-left corner, and the value is kept as it was set.
TEST(Caption, HorizontalPlaces) {
    const QString text = QStringLiteral("Ab");
    Panel p(plain({{QStringLiteral("caption"), text}}), QSize(100, 40));
    const QFontMetrics fm(p.surface()->font(), &p.image());
    const int w = fm.horizontalAdvance(text), h = fm.height(), sw = 100, sh = 40;
    const int left = 3, centre = (sw - w) / 2, right = sw - w - 3;
    const int top = 2, middle = (sh - h) / 2, bottom = sh - h - 2;
    const struct {
        int align;
        QPoint at;
    } places[] = {{0, {left, top}},    {1, {centre, top}},    {2, {right, top}},
                  {3, {left, middle}}, {4, {centre, middle}}, {5, {right, middle}},
                  {6, {left, bottom}}, {7, {centre, bottom}}, {8, {right, bottom}},
                  {9, {0, 0}},         {-1, {0, 0}}};
    const QRect ink = boxNotOf(p.image(), 0xFFFFFF);
    ASSERT_FALSE(ink.isEmpty());
    for (const auto& place : places) {
        ASSERT_EQ(p.put(QStringLiteral("CaptionAlign"), place.align), com::S_OK);
        EXPECT_EQ(boxNotOf(p.image(), 0xFFFFFF), ink.translated(place.at - QPoint(left, top)))
            << "align " << place.align;
    }
    EXPECT_EQ(p.get(QStringLiteral("CaptionAlign")).toInt(), -1);
    p.put(QStringLiteral("CaptionAlign"), 9);
    EXPECT_EQ(p.save().value(QStringLiteral("CaptionAlign")).toInt(), 9);
}

// A turned caption starts at its point and runs upwards; w and h are measured with the turned
// font, whose height is the point size in pixels at 96 dpi (9 pt: 12 px).
TEST(Caption, VerticalPlaces) {
    const QString text = QStringLiteral("Ab");
    Panel p(plain({{QStringLiteral("caption"), text}, {QStringLiteral("captionsens"), 1}}),
            QSize(40, 120));
    QFont turned(p.surface()->font());
    turned.setPixelSize(12);
    const QFontMetrics fm(turned, &p.image());
    const int w = fm.horizontalAdvance(text), h = fm.height(), sw = 40, sh = 120;
    const int left = 0, centre = (sw - h) / 2, right = sw - h;
    const int top = w + 5, middle = sh / 2 + w / 2, bottom = sh - 5;
    const struct {
        int align;
        QPoint at;
    } places[] = {{0, {left, top}},    {1, {centre, top}},    {2, {right, top}},
                  {3, {left, middle}}, {4, {centre, middle}}, {5, {right, middle}},
                  {6, {left, bottom}}, {7, {centre, bottom}}, {8, {right, bottom}}};
    const QRect ink = boxNotOf(p.image(), 0xFFFFFF);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width()); // turned
    EXPECT_LE(ink.bottom(), top);         // above its starting point
    EXPECT_GE(ink.top(), top - w - 1);
    for (const auto& place : places) {
        ASSERT_EQ(p.put(QStringLiteral("CaptionAlign"), place.align), com::S_OK);
        EXPECT_EQ(boxNotOf(p.image(), 0xFFFFFF), ink.translated(place.at - QPoint(left, top)))
            << "align " << place.align;
    }
}

TEST(Caption, DisabledHorizontalCaptionIsGreyedButVerticalIsNot) {
    const QRgb red = rgbOf(255, 0, 0);
    Panel p(plain({{QStringLiteral("caption"), QStringLiteral("Calendrier")},
                   {QStringLiteral("forecolor"), QStringLiteral("&HFF")},
                   {QStringLiteral("backcolor"), QStringLiteral("&HFF0000")}}),
            QSize(120, 120));
    EXPECT_GT(countOf(p.image(), red), 0);
    p.put(QStringLiteral("Enabled"), false);
    EXPECT_EQ(countOf(p.image(), red), 0);
    EXPECT_GT(countOf(p.image(), rgbOf(128, 128, 128)), 0);
    EXPECT_GT(countOf(p.image(), 0xFFFFFF), 0);
    p.put(QStringLiteral("CaptionSens"), 1);
    EXPECT_GT(countOf(p.image(), red), 0);
    EXPECT_EQ(countOf(p.image(), rgbOf(128, 128, 128)), 0);
}

// A child with a transparent background that changes (a number over the lottery's panel) has
// the panel's image shown beneath it as it stands: the panel is not drawn again.
TEST(PanelImage, ChildRepaintShowsTheImageWithoutDrawingItAgain) {
    Panel p(drawn(), QSize(80, 60));
    QLabel number(QStringLiteral("1"), p.surface());
    number.setGeometry(20, 20, 30, 20);
    number.show();
    ASSERT_TRUE(paintedAgain(&number, [] {}));
    const int paints = p.panel->paintCount();
    const int draws = p.panel->drawCount();
    const QImage before = p.image().copy();
    ASSERT_TRUE(paintedAgain(&number, [&] { number.setText(QStringLiteral("2")); }));
    EXPECT_EQ(p.panel->paintCount(), paints);
    EXPECT_EQ(p.panel->drawCount(), draws);
    // The window shows the panel's gradient beside the number.
    const QImage shown = p.host.grab().toImage();
    EXPECT_EQ(shown.pixel(21, 38) & 0xFFFFFF, before.pixel(21, 38) & 0xFFFFFF);
    EXPECT_EQ(p.image(), before);
    // A set still draws at once.
    p.put(QStringLiteral("GradientColorStart"), 0xFF);
    EXPECT_EQ(p.panel->paintCount(), paints + 1);
    EXPECT_EQ(p.panel->drawCount(), draws + 1);
    EXPECT_NE(p.image(), before);
}

// A panel whose window is hidden counts every repaint but draws only when its image is needed:
// once shown, or once read, with the same pixels as drawing at every repaint.
TEST(PanelImage, HiddenPanelDrawsOnceWhenNeeded) {
    Panel atOnce(drawn(), QSize(80, 60));
    setSeven(atOnce);
    const QImage expected = atOnce.image().copy();
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "image read" : "window shown");
        Panel p(drawn(), QSize(80, 60));
        p.host.hide();
        const int paints = p.panel->paintCount();
        const int draws = p.panel->drawCount();
        setSeven(p);
        EXPECT_EQ(p.panel->paintCount(), paints + 7);
        EXPECT_EQ(p.panel->drawCount(), draws);
        if (read) {
            EXPECT_EQ(p.image(), expected);
            EXPECT_EQ(p.panel->drawCount(), draws + 1);
        }
        ASSERT_TRUE(paintedAgain(p.surface(), [&] { p.host.show(); }));
        EXPECT_EQ(p.panel->drawCount(), draws + 1);
        EXPECT_EQ(p.image(), expected);
        EXPECT_EQ(p.panel->paintCount(), paints + 7);
    }
}

// Restoring keeps most members without a repaint: a hidden panel's image read afterwards is the
// one the restore's repaints drew, and a paint request then draws what was restored.
TEST(PanelImage, RestoreOverAHiddenPanel) {
    const bool userMode = false;
    Panel atOnce(drawn(), QSize(80, 60), userMode);
    Panel p(drawn(), QSize(80, 60), userMode);
    p.host.hide();
    const QImage before = atOnce.image().copy();
    for (Panel* q : {&atOnce, &p}) {
        TestBag bag({{QStringLiteral("backcolor"), QStringLiteral("255")},
                     {QStringLiteral("caption"), QStringLiteral("Nouveau")}});
        q->panel->Load(&bag);
    }
    EXPECT_EQ(p.image(), atOnce.image());
    EXPECT_EQ(p.image(), before); // the old caption over the gradient
    ASSERT_TRUE(paintedAgain(p.surface(), [&] { p.host.show(); }));
    ASSERT_TRUE(paintedAgain(atOnce.surface(), [&] { atOnce.surface()->update(); }));
    EXPECT_EQ(p.image(), atOnce.image());
    EXPECT_NE(p.image(), before);
}

// A host that took the image's handle may draw into it: every paint request draws the panel
// again, and a hidden panel draws at every repaint.
TEST(PanelImage, HandedOutImageIsDrawnAtEveryRequest) {
    Panel p(drawn(), QSize(80, 60));
    ASSERT_NE(p.get(QStringLiteral("hdc")).toULongLong(), 0u);
    int paints = p.panel->paintCount();
    ASSERT_TRUE(paintedAgain(p.surface(), [&] { p.surface()->update(); }));
    EXPECT_EQ(p.panel->paintCount(), paints + 1);
    p.host.hide();
    paints = p.panel->paintCount();
    const int draws = p.panel->drawCount();
    setSeven(p);
    EXPECT_EQ(p.panel->paintCount(), paints + 7);
    EXPECT_EQ(p.panel->drawCount(), draws + 7);
}

TEST(TilePicture, TilesFromTheCornerAndMaskShowsWhatLiesBeneath) {
    // A 32 px bitmap: green corner pixel, mask colour on its right half, blue elsewhere.
    QImage bmp(32, 32, QImage::Format_RGB32);
    bmp.fill(QColor(0, 0, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 16; x < 32; ++x) {
            bmp.setPixel(x, y, qRgb(192, 192, 192));
        }
    }
    bmp.setPixel(0, 0, qRgb(0, 255, 0));
    Panel p(plain());
    p.put(QStringLiteral("Picture"), bmp);
    for (int x : {0, 32, 64, 96}) {
        for (int y : {0, 32}) {
            EXPECT_EQ(p.pixel(x, y), rgbOf(0, 255, 0)) << x << "," << y;
            EXPECT_EQ(p.pixel(x + 1, y + 1), rgbOf(0, 0, 255)) << x << "," << y;
        }
    }
    EXPECT_EQ(p.pixel(20, 5), 0xFFFFFFu); // mask colour: the background shows
    EXPECT_EQ(countOf(p.image(), rgbOf(0, 255, 0)), 8);
    p.put(QStringLiteral("UseMaskColor"), false);
    EXPECT_EQ(p.pixel(20, 5), rgbOf(192, 192, 192));
}

TEST(TilePicture, MaskShowsTheGradient) {
    QImage bmp(8, 8, QImage::Format_RGB32);
    bmp.fill(QColor(192, 192, 192));
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("-1")}}), QSize(40, 10));
    const QRgb before = p.pixel(21, 5);
    p.put(QStringLiteral("Picture"), bmp);
    EXPECT_EQ(p.pixel(21, 5), before);
}

// A picture with an alpha channel is drawn over what lies beneath: transparent pixels show the
// background, half-transparent ones mix with it, with the mask on or off.
TEST(TilePicture, AlphaChannelIsDrawnOverWhatLiesBeneath) {
    QImage pic(8, 8, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            pic.setPixelColor(x, y, QColor(255, 0, 0));
        }
    }
    pic.setPixelColor(0, 0, QColor(0, 0, 255, 128));
    pic.setPixelColor(2, 2, QColor(192, 192, 192)); // the mask colour, opaque
    const QRgb white = 0xFFFFFF, red = rgbOf(255, 0, 0), grey = rgbOf(192, 192, 192);
    const struct {
        QImage::Format format;
        bool mask;
        QRgb maskPixel;
    } cases[] = {
        {QImage::Format_ARGB32, true, white},
        {QImage::Format_ARGB32, false, grey},
        {QImage::Format_ARGB32_Premultiplied, true, white},
        {QImage::Format_ARGB32_Premultiplied, false, grey},
    };
    Panel p(plain(), QSize(16, 8));
    for (const auto& c : cases) {
        p.put(QStringLiteral("UseMaskColor"), c.mask);
        p.put(QStringLiteral("Picture"), pic.convertToFormat(c.format));
        for (int x : {1, 9}) { // both tiles
            EXPECT_EQ(p.pixel(x, 5), white) << c.format << " mask " << c.mask << " x=" << x;
            EXPECT_EQ(p.pixel(x + 4, 5), red) << c.format << " mask " << c.mask << " x=" << x;
        }
        EXPECT_EQ(p.pixel(2, 2), c.maskPixel) << c.format << " mask " << c.mask;
        const QColor half = p.image().pixelColor(0, 0);
        EXPECT_NEAR(half.red(), 127, 1) << c.format << " mask " << c.mask;
        EXPECT_NEAR(half.green(), 127, 1) << c.format << " mask " << c.mask;
        EXPECT_EQ(half.blue(), 255) << c.format << " mask " << c.mask;
    }
}

TEST(TilePicture, TransparentPixelsShowTheGradient) {
    QImage pic(8, 8, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("-1")},
                   {QStringLiteral("usemaskcolor"), QStringLiteral("False")}}),
            QSize(40, 10));
    const QRgb before = p.pixel(21, 5);
    p.put(QStringLiteral("Picture"), pic);
    EXPECT_EQ(p.pixel(21, 5), before);
}

TEST(FontToLogFont, FaceNameHeightAndWeight) {
    QFont f(QStringLiteral("Une police au nom vraiment beaucoup trop long"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    f.setItalic(true);
    modSoftButton::LogFont lf;
    modSoftButton::FontToLogFont(f, 96, lf);
    EXPECT_EQ(std::string(lf.lfFaceName), std::string("Une police au nom vraiment beau"));
    EXPECT_EQ(lf.lfHeight, -11); // 8 pt at 96 dpi: 10.67 -> 11
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    f.setPointSizeF(8.5); // halves go to even: 8
    modSoftButton::FontToLogFont(f, 96, lf);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(modSoftButton::MulDiv(9, 96, 72), 12);
    EXPECT_EQ(modSoftButton::MulDiv(-3, 1, 2), -2);
}

TEST(FontToLogFont, SizeBeyondTheHeightRangeGivesTheOverflowHeight) {
    // A result outside 32 bits is an overflow, answered with -1.
    EXPECT_EQ(modSoftButton::MulDiv(2147483647, 96, 72), -1);
    EXPECT_EQ(modSoftButton::MulDiv(-2147483647 - 1, 96, 72), -1);
    EXPECT_EQ(modSoftButton::MulDiv(2147483647, 72, 96), 1610612735);
    for (double points : {8e25, 3e9, 1e300}) {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(points);
        modSoftButton::LogFont lf;
        modSoftButton::FontToLogFont(f, 96, lf);
        EXPECT_EQ(lf.lfHeight, 1) << points;
    }
}
