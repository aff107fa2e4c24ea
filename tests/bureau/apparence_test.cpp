// One look whatever the desktop's theme: the program's style and light palette win over a dark
// theme, for the standard controls too; fonts stay the desktop's. One-line text fields keep their
// text in their middle at any scale. GTK, which a desktop's theme may load, adds no second
// program for screen readers.
#include "platform/Look.h"
#include "platform/forms/Controls.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>
#include <optional>

namespace {

QPalette sombre() {
    QPalette p(QColor(40, 40, 40), QColor(30, 30, 30));
    p.setColor(QPalette::Base, QColor(20, 20, 20));
    p.setColor(QPalette::Text, Qt::white);
    return p;
}

TEST(Apparence, TheLightLookWinsOverADarkTheme) {
    // What a dark desktop theme gives the program.
    QApplication::setPalette(sombre());
    const QFont police = QApplication::font();
    platform::useOneLook();

    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::font(), police);
    const QPalette clair = platform::lightPalette();
    EXPECT_GT(clair.color(QPalette::Window).lightness(), 200);
    EXPECT_GT(clair.color(QPalette::Base).lightness(), 200);
    EXPECT_LT(clair.color(QPalette::Text).lightness(), 60);
    // Every colour is the program's: none is left to a theme, now or when it changes.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            if (r != QPalette::NoRole) {
                EXPECT_TRUE(QApplication::palette().isBrushSet(static_cast<QPalette::ColorGroup>(g),
                                                               static_cast<QPalette::ColorRole>(r)))
                    << g << " " << r;
            }
        }
    }

    QWidget fenetre;
    forms::CheckBox coche(&fenetre);
    forms::OptionButton option(&fenetre);
    forms::ComboList liste(&fenetre);
    forms::HScrollBar barre(&fenetre);
    forms::TextBox champ(&fenetre);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&fenetre, &coche, &option, &liste, &barre, &champ}) {
        SCOPED_TRACE(w->metaObject()->className());
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Text,
                                QPalette::WindowText}) {
            EXPECT_EQ(w->palette().color(role), clair.color(role)) << role;
        }
    }
}

// The rows of an image that hold ink darker than the field's background.
std::pair<int, int> encre(const QImage& image, const QRect& dans) {
    int haut = -1, bas = -1;
    for (int y = dans.top(); y <= dans.bottom(); ++y) {
        for (int x = dans.left(); x <= dans.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                haut = haut < 0 ? y : haut;
                bas = y;
                break;
            }
        }
    }
    return {haut, bas};
}

TEST(Apparence, OneLineFieldsKeepTheirTextInTheirMiddleAtAnyScale) {
    platform::useOneLook();
    for (const qreal echelle : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(echelle);
        forms::TextBox champ;
        champ.applyStored({{QStringLiteral("text"), QStringLiteral(" 2001")},
                           {QStringLiteral("font"), QStringLiteral("Comic Sans MS,11.25,bold")},
                           {QStringLiteral("forecolor"), QStringLiteral("&H000000")},
                           {QStringLiteral("backcolor"), QStringLiteral("&HFFFFFF")}});
        champ.resize(1035 / 15, 435 / 15);
        QImage image(champ.size() * echelle, QImage::Format_RGB32);
        image.setDevicePixelRatio(echelle);
        image.fill(Qt::white);
        champ.render(&image);
        // Inside the frame, away from its lines.
        const QRect dedans = QRect(QPoint(0, 0), image.size())
                                 .adjusted(qRound(4 * echelle), qRound(4 * echelle),
                                           -qRound(4 * echelle), -qRound(4 * echelle));
        const auto [haut, bas] = encre(image, dedans);
        ASSERT_GE(haut, 0);
        const int audessus = haut - dedans.top();
        const int audessous = dedans.bottom() - bas;
        EXPECT_LE(std::abs(audessus - audessous), qRound(4 * echelle))
            << audessus << " above, " << audessous << " below";
    }
}

TEST(Apparence, GtkStartsNoAccessibilityBridgeWhileTheApplicationIsBuilt) {
    const char* nom = "NO_AT_BRIDGE";
    struct Cas {
        std::optional<QByteArray> avant;
    };
    for (const Cas& c : {Cas{std::nullopt}, Cas{QByteArray("0")}}) {
        SCOPED_TRACE(c.avant.value_or("(unset)").toStdString());
        if (c.avant) {
            qputenv(nom, *c.avant);
        } else {
            qunsetenv(nom);
        }
        {
            // What a gtk3 platform theme starts GTK with.
            platform::WithoutGtkAccessibility sans;
            EXPECT_EQ(qgetenv(nom), QByteArray("1"));
            sans.end();
            // The programs started afterwards (browser, editor) find what was there.
            EXPECT_EQ(qEnvironmentVariableIsSet(nom), c.avant.has_value());
            EXPECT_EQ(qgetenv(nom), c.avant.value_or(QByteArray()));
        }
        EXPECT_EQ(qgetenv(nom), c.avant.value_or(QByteArray()));
    }
    qunsetenv(nom);
}

} // namespace
