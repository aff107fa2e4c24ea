#include "PanelFixture.h"
#include "Registration.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <gtest/gtest.h>

#include "TestImages.h"

using namespace paneltest;
using namespace vykpanel;

using paneltest::png;

namespace {

// Counts the move notifications a widget receives.
class MoveCounter : public QObject {
public:
    int moves = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move) {
            ++moves;
        }
        return false;
    }
};

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
    const QPointF pos(5, 5);
    QMouseEvent ev(type, pos, w->mapToGlobal(pos), button,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

} // namespace

TEST(PropertySet, SameValueStillRepaintsNotifiesAndReports) {
    Panel p;
    QWidget child(p.surface());
    QWidget grandChild(&child);
    MoveCounter c1, c2;
    child.installEventFilter(&c1);
    grandChild.installEventFilter(&c2);
    const int paints = p.panel->paintCount();
    p.site.reports.clear();
    ASSERT_EQ(p.put(QStringLiteral("GradientColorStart"), 8421504), com::S_OK);
    EXPECT_EQ(p.panel->paintCount(), paints + 1);
    EXPECT_EQ(c1.moves, 1);
    EXPECT_EQ(c2.moves, 1);
    EXPECT_EQ(p.site.reports, QStringList{QStringLiteral("GradientColorStart")});
    p.put(QStringLiteral("GradientBackColor"), true);
    EXPECT_EQ(p.site.reports.last(), QStringLiteral("GradientBackColor"));
    EXPECT_EQ(c1.moves, 2);
    // Refresh repaints without notifying; a resize notifies.
    p.call(QStringLiteral("Refresh"));
    EXPECT_EQ(c1.moves, 2);
    p.surface()->resize(120, 50);
    EXPECT_EQ(c1.moves, 3);
    EXPECT_EQ(c2.moves, 3);
}

TEST(PropertySet, SixteenBitPropertiesRefuseOverflow) {
    Panel p;
    for (const char* name : {"CaptionAlign", "CaptionSens", "BorderStyle", "MousePointer"}) {
        const QString n = QString::fromLatin1(name);
        ASSERT_EQ(p.put(n, 2), com::S_OK) << name;
        p.site.reports.clear();
        EXPECT_EQ(p.put(n, 40000), com::DISP_E_OVERFLOW) << name;
        EXPECT_EQ(p.put(n, -32769), com::DISP_E_OVERFLOW) << name;
        EXPECT_EQ(p.get(n).toInt(), 2) << name;
        EXPECT_TRUE(p.site.reports.isEmpty()) << name;
        EXPECT_EQ(p.put(n, -32768), com::S_OK) << name;
    }
    p.put(QStringLiteral("GradientSens"), 1);
    const int paints = p.panel->paintCount();
    EXPECT_EQ(p.put(QStringLiteral("GradientSens"), 70000), com::S_OK);
    EXPECT_EQ(p.get(QStringLiteral("GradientSens")).toInt(), 1);
    EXPECT_EQ(p.panel->paintCount(), paints);
}

TEST(Restore, DamagedKeysCostOnlyTheirProperty) {
    Panel p({{QStringLiteral("backcolor"), QStringLiteral("bleu")},
             {QStringLiteral("caption"), QStringLiteral("Bonjour")},
             {QStringLiteral("captionalign"), QStringLiteral("70000")},
             {QStringLiteral("borderstyle"), QStringLiteral("6")},
             {QStringLiteral("font"), QStringLiteral("pas une police")},
             {QStringLiteral("gradientcolorstart"), QStringLiteral("&H808000")},
             {QStringLiteral("usemaskcolor"), QStringLiteral("peut-être")},
             {QStringLiteral("mousepointer"), QStringLiteral("2")}});
    EXPECT_EQ(p.get(QStringLiteral("BackColor")).toUInt(), 0x8000000Fu);
    EXPECT_EQ(p.get(QStringLiteral("Caption")).toString(), QStringLiteral("Bonjour"));
    EXPECT_EQ(p.get(QStringLiteral("CaptionAlign")).toInt(), 0);
    EXPECT_EQ(p.get(QStringLiteral("BorderStyle")).toInt(), 6);
    EXPECT_EQ(p.get(QStringLiteral("Font")).value<QFont>().family(), p.site.font.family());
    EXPECT_EQ(p.get(QStringLiteral("GradientColorStart")).toUInt(), 0x808000u);
    EXPECT_TRUE(p.get(QStringLiteral("UseMaskColor")).toBool());
    EXPECT_EQ(p.get(QStringLiteral("MousePointer")).toInt(), 2);
}

// Found by fuzzing: a font of 8e25 points drawn in a vertical caption.
TEST(Restore, FontOfAnImpossibleSizeIsSkipped) {
    static const char font[] = "\xddV?nbbuerd\x82\x80\x80\0ana,8.e25,kSeparaableEDropM";
    Panel p({{QStringLiteral("GradientSens"), 2},
             {QStringLiteral("CaptionSens"), 1},
             {QStringLiteral("Caption"), QStringLiteral("soiOtpn")},
             {QStringLiteral("Font"), QString::fromUtf8(font, sizeof font - 1)}});
    EXPECT_EQ(p.get(QStringLiteral("Font")).value<QFont>(), p.site.font);
    EXPECT_FALSE(p.save().contains(QStringLiteral("Font")));
}

TEST(Store, RoundTripLeavesDefaultsOut) {
    QVariantMap saved;
    {
        Panel p;
        EXPECT_TRUE(p.save().isEmpty());
        p.put(QStringLiteral("Enabled"), false);
        p.put(QStringLiteral("UseMaskColor"), false);
        p.put(QStringLiteral("Caption"), QStringLiteral("&Texte"));
        p.put(QStringLiteral("CaptionSens"), 1);
        p.put(QStringLiteral("GradientColorEnd"), QStringLiteral("&HFF00&"));
        p.put(QStringLiteral("Font"), QStringLiteral("Verdana,12,bold"));
        p.put(QStringLiteral("MaskColor"), 255);
        saved = p.save();
    }
    EXPECT_EQ(saved.value(QStringLiteral("Enabled")), QVariant(false));
    EXPECT_EQ(saved.value(QStringLiteral("UseMaskColor")), QVariant(false));
    EXPECT_EQ(saved.size(), 7);
    Panel q(saved);
    EXPECT_FALSE(q.get(QStringLiteral("Enabled")).toBool());
    EXPECT_FALSE(q.get(QStringLiteral("UseMaskColor")).toBool());
    EXPECT_EQ(q.get(QStringLiteral("Caption")).toString(), QStringLiteral("&Texte"));
    EXPECT_EQ(q.get(QStringLiteral("CaptionSens")).toInt(), 1);
    EXPECT_EQ(q.get(QStringLiteral("GradientColorEnd")).toUInt(), 0xFF00u);
    EXPECT_TRUE(q.get(QStringLiteral("Font")).value<QFont>().bold());
    EXPECT_EQ(q.get(QStringLiteral("MaskColor")).toUInt(), 255u);
    EXPECT_EQ(q.surface()->accessKey(), QStringLiteral("t"));
    EXPECT_EQ(q.save(), saved);
}

TEST(NewInstance, TakesTheHostsNameAsCaption) {
    Panel p({}, QSize(100, 40), true, true, Panel::New);
    EXPECT_EQ(p.get(QStringLiteral("Caption")).toString(), QStringLiteral("VykPanel1"));
    EXPECT_EQ(p.save().value(QStringLiteral("Caption")).toString(), QStringLiteral("VykPanel1"));
}

TEST(ToolTipText, HostPropertyOrOwnText) {
    Panel withHost;
    withHost.put(QStringLiteral("ToolTipText"), QStringLiteral("Aide"));
    EXPECT_EQ(withHost.site.toolTip, QStringLiteral("Aide"));
    EXPECT_EQ(withHost.get(QStringLiteral("ToolTipText")).toString(), QStringLiteral("Aide"));
    EXPECT_FALSE(withHost.save().contains(QStringLiteral("ToolTipText")));
    EXPECT_FALSE(withHost.panel->relayToolTip());
    EXPECT_EQ(withHost.site.reports.last(), QStringLiteral("ToolTipText"));

    Panel own({}, QSize(100, 40), true, false);
    own.put(QStringLiteral("ToolTipText"), QStringLiteral("Aide"));
    EXPECT_EQ(own.get(QStringLiteral("ToolTipText")).toString(), QStringLiteral("Aide"));
    EXPECT_EQ(own.save().value(QStringLiteral("ToolTipText")).toString(), QStringLiteral("Aide"));
    EXPECT_TRUE(own.panel->relayToolTip());
    EXPECT_TRUE(own.panel->ownToolTipText());
    EXPECT_EQ(own.site.reports.last(), QStringLiteral("ToolTipText"));
}

TEST(PictureAndAddress, EachClearsTheOtherWithoutUndoingItself) {
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::red);
    Panel p({{QStringLiteral("urlpicture"), QStringLiteral("http://127.0.0.1/a.png")},
             {QStringLiteral("picture"), pic}});
    EXPECT_EQ(p.site.asyncReads, QStringList{QStringLiteral("http://127.0.0.1/a.png|Picture")});
    EXPECT_FALSE(p.get(QStringLiteral("Picture")).isValid()); // stored picture ignored

    // A failed or undecodable download changes nothing.
    p.panel->AsyncReadComplete(QStringLiteral("Picture"), png(Qt::blue), false);
    p.panel->AsyncReadComplete(QStringLiteral("Picture"), QByteArray("pas une image"), true);
    EXPECT_FALSE(p.get(QStringLiteral("Picture")).isValid());
    // A completed download sets the picture and keeps the address.
    p.panel->AsyncReadComplete(QStringLiteral("Picture"), png(Qt::blue), true);
    EXPECT_TRUE(p.get(QStringLiteral("Picture")).isValid());
    EXPECT_EQ(p.get(QStringLiteral("URLPicture")).toString(),
              QStringLiteral("http://127.0.0.1/a.png"));
    EXPECT_TRUE(p.save().contains(QStringLiteral("Picture")));

    // Setting the picture directly clears the address, without a download.
    p.site.reports.clear();
    p.put(QStringLiteral("Picture"), pic);
    EXPECT_TRUE(p.get(QStringLiteral("URLPicture")).toString().isEmpty());
    EXPECT_EQ(p.site.reports,
              (QStringList{QStringLiteral("URLPicture"), QStringLiteral("Picture")}));
    EXPECT_EQ(p.site.asyncReads.size(), 1);

    // Clearing the address clears the picture.
    p.put(QStringLiteral("URLPicture"), QStringLiteral("file:///tmp/x.png"));
    p.put(QStringLiteral("URLPicture"), QString());
    EXPECT_FALSE(p.get(QStringLiteral("Picture")).isValid());
}

TEST(Events, ClickFollowsTheLeftMouseUpAndTheDoubleClickSequence) {
    Panel p;
    QWidget* s = p.surface();
    sendMouse(s, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(p.site.events, (QStringList{"MouseDown", "MouseUp", "Click"}));
    p.site.events.clear();
    sendMouse(s, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(p.site.events, (QStringList{"MouseDown", "MouseUp"}));
    p.site.events.clear();
    sendMouse(s, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(p.site.events,
              (QStringList{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp", "Click"}));
}

TEST(Events, KeyAsciiSetToZeroCancelsTheCharacter) {
    Panel p;
    struct KeyWatch : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            keys += e->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } parentWatch;
    p.host.installEventFilter(&parentWatch);
    bool cancel = false;
    p.site.onEvent = [&cancel](const QString& name, QVariantList& args) {
        if (name == QLatin1String("KeyPress") && cancel) {
            args[0] = 0;
        }
    };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(p.surface(), &a);
    EXPECT_EQ(p.site.events, (QStringList{"KeyDown", "KeyPress"}));
    EXPECT_EQ(parentWatch.keys, 1);
    cancel = true;
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(p.surface(), &b);
    EXPECT_EQ(parentWatch.keys, 1);
}

TEST(Library, TypeInformationAndUnloadAnswer) {
    Panel p;
    const QList<com::MemberInfo> info = p.dispatch()->TypeInfo();
    int events = 0;
    for (const com::MemberInfo& m : info) {
        events += m.isEvent ? 1 : 0;
        if (m.name == QLatin1String("CaptionAlign")) {
            EXPECT_EQ(m.category, QStringLiteral("Apparence"));
            EXPECT_EQ(m.dispid, 0x68030013);
        }
        if (m.name == QLatin1String("Font")) {
            EXPECT_EQ(m.category, QStringLiteral("Police"));
        }
        if (m.name == QLatin1String("ShowAboutBox")) {
            EXPECT_EQ(m.helpString, QStringLiteral("Affiche la boite de dialogue À propos de."));
        }
    }
    EXPECT_EQ(events, 14);
    com::DISPID id = 0;
    EXPECT_EQ(p.dispatch()->GetIDsOfNames(QStringLiteral("caption"), &id), com::S_OK);
    EXPECT_EQ(id, -518);
    EXPECT_EQ(p.dispatch()->GetIDsOfNames(QStringLiteral("Nope"), &id), com::DISP_E_UNKNOWNNAME);
    EXPECT_EQ(canUnloadNow(), com::S_FALSE);
}
