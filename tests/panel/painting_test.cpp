#include "PanelDraw.h"
#include "PanelFixture.h"
#include "modSoftButton.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace paneltest;
using namespace vykpanel;

namespace {

std::vector<std::uint32_t> gradient(std::size_t n, OLE_COLOR start, OLE_COLOR end) {
    std::vector<std::uint32_t> t(n);
    BuildGradient(t, start, end);
    return t;
}

QRgb rgbOfEntry(std::uint32_t e) {
    return rgbOf(e & 0xFF, (e >> 8) & 0xFF, (e >> 16) & 0xFF);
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

TEST(PaintPanel, VerticalBandsAreTwoPixelsHighFromTheTable) {
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("True")},
                   {QStringLiteral("gradientsens"), QStringLiteral("1")}}),
            QSize(10, 100));
    const auto t = gradient(51, 0x808080, 0xE0E0E0);
    for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(p.pixel(5, y), rgbOfEntry(t[y / 2])) << y;
    }
}

TEST(PaintPanel, HorizontalBandsAndOtherDirections) {
    Panel p(plain({{QStringLiteral("gradientbackcolor"), QStringLiteral("True")}}), QSize(40, 10));
    const auto t = gradient(21, 0x808080, 0xE0E0E0);
    for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(p.pixel(x, 5), rgbOfEntry(t[x / 2])) << x;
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

TEST(Caption, PositionsOfHorizontalCaption) {
    EXPECT_EQ(horizontalCaptionPos(0, 100, 40, 20, 10), QPoint(3, 2));
    EXPECT_EQ(horizontalCaptionPos(4, 100, 40, 21, 11), QPoint(39, 14));
    EXPECT_EQ(horizontalCaptionPos(8, 100, 40, 20, 10), QPoint(77, 28));
    EXPECT_EQ(horizontalCaptionPos(9, 100, 40, 20, 10), QPoint(0, 0));
    EXPECT_EQ(verticalCaptionPos(4, 40, 100, 30, 12), QPoint(14, 65));
    EXPECT_EQ(verticalCaptionPos(-1, 40, 100, 30, 12), QPoint(0, 0));
}

TEST(Caption, AlignOutsideTheListDrawsAtTheCorner) {
    const QVariantMap keys = plain({{QStringLiteral("caption"), QStringLiteral("Ab")}});
    Panel p(keys);
    const QRect atLeftTop = boxNotOf(p.image(), 0xFFFFFF);
    ASSERT_FALSE(atLeftTop.isEmpty());
    p.put(QStringLiteral("CaptionAlign"), 9);
    EXPECT_EQ(p.get(QStringLiteral("CaptionAlign")).toInt(), 9);
    EXPECT_EQ(p.save().value(QStringLiteral("CaptionAlign")).toInt(), 9);
    const QRect atCorner = boxNotOf(p.image(), 0xFFFFFF);
    EXPECT_EQ(atLeftTop.topLeft() - atCorner.topLeft(), QPoint(3, 2));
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

TEST(Caption, VerticalCentredCaptionRunsUpAroundTheMiddle) {
    Panel p(plain({{QStringLiteral("caption"), QStringLiteral("Calendrier")},
                   {QStringLiteral("captionsens"), QStringLiteral("1")},
                   {QStringLiteral("captionalign"), QStringLiteral("4")}}),
            QSize(40, 200));
    const QRect box = boxNotOf(p.image(), 0xFFFFFF);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width()); // turned
    modSoftButton::LogFont lf;
    modSoftButton::FontToLogFont(p.surface()->font(), 96, lf);
    const QFontMetrics fm(modSoftButton::fontFromLogFont(lf, p.surface()->font()), &p.image());
    const int w = fm.horizontalAdvance(QStringLiteral("Calendrier"));
    EXPECT_LE(box.bottom(), 100 + w / 2);
    EXPECT_GE(box.top(), 100 - w / 2 - 1);
    EXPECT_NEAR(box.center().y(), 100, 3) << box.top() << " " << box.bottom() << " w=" << w;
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
