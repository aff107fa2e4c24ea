/*
 * Drives the panel through the test host and its late-bound property access. The tests check what
 * each property set does: the repaint count, the Move notices sent to widgets inside the surface,
 * and the PropertyChanged reports and their order. They also cover rejected values, restore from
 * damaged keys, save and round trip, tooltip relaying, the interplay between the picture and its
 * download address, the arguments of mouse and key events, and the type information. Each test
 * builds its own Panel, and the panel's state carries over from one loop case to the next within a
 * test.
 */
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
    // Returns false so that the Move event still reaches the widget.
    int moves = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move) {
            ++moves;
        }
        return false;
    }
};

// Sends a synthetic event at (5, 5). A release reports no buttons held; any other type reports the
// changed button as held, as Qt does.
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
    // Only the difference in paintCount is checked, because creating and showing the window have
    // already painted.
    const int paints = p.panel->paintCount();
    p.site.reports.clear();
    ASSERT_EQ(p.put(QStringLiteral("GradientColorStart"), 8421504), com::S_OK);
    EXPECT_EQ(p.panel->paintCount(), paints + 1);
    // The grandchild gets its own Move too, so the notice reaches every descendant and not only
    // direct children.
    EXPECT_EQ(c1.moves, 1);
    EXPECT_EQ(c2.moves, 1);
    EXPECT_EQ(p.site.reports, QStringList{QStringLiteral("GradientColorStart")});
    p.put(QStringLiteral("GradientBackColor"), true);
    EXPECT_EQ(p.site.reports.last(), QStringLiteral("GradientBackColor"));
    EXPECT_EQ(c1.moves, 2);
    // Refresh repaints without notifying; a resize notifies.
    p.call(QStringLiteral("Refresh"));
    // Refresh does not notify; the resize below sends one more Move to both levels, bringing each
    // count to 3.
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
        // 40000 and -32769 are just outside the short range, so the put answers DISP_E_OVERFLOW,
        // keeps 2 and reports nothing. -32768 is then accepted as the lowest value.
        EXPECT_EQ(p.put(n, 40000), com::DISP_E_OVERFLOW) << name;
        EXPECT_EQ(p.put(n, -32769), com::DISP_E_OVERFLOW) << name;
        EXPECT_EQ(p.get(n).toInt(), 2) << name;
        EXPECT_TRUE(p.site.reports.isEmpty()) << name;
        EXPECT_EQ(p.put(n, -32768), com::S_OK) << name;
    }
    p.put(QStringLiteral("GradientSens"), 1);
    const int paints = p.panel->paintCount();
    // GradientSens handles overflow differently: it answers S_OK yet keeps 1 and does not repaint.
    EXPECT_EQ(p.put(QStringLiteral("GradientSens"), 70000), com::S_OK);
    EXPECT_EQ(p.get(QStringLiteral("GradientSens")).toInt(), 1);
    EXPECT_EQ(p.panel->paintCount(), paints);
}

// Each set repaints once, then notifies the windows inside and reports its name in the order of
// its property; the properties the surface keeps only report.
TEST(PropertySet, EachSetRepaintsNotifiesAndReportsInItsOrder) {
    Panel p;
    QStringList trace;
    // Site reports and the child's Move notices are written to one list, so their relative order
    // can be checked.
    p.site.trace = &trace;
    QWidget child(p.surface());
    struct NotifyTrace : QObject {
        QStringList* trace = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Move) {
                *trace << QStringLiteral("notify");
            }
            return false;
        }
    } notifyTrace;
    notifyTrace.trace = &trace;
    child.installEventFilter(&notifyTrace);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString n = QStringLiteral("notify");
    const auto r = [](const char* name) { return QStringLiteral("report ") + name; };
    const struct {
        const char* name;
        QVariant value;
        bool repaints;
        QStringList after;
    } cases[] = {
        {"Caption", QStringLiteral("Texte"), true, {n, r("Caption")}},
        {"CaptionAlign", 4, true, {n, r("CaptionAlign")}},
        {"BackColor", 255, true, {r("BackColor"), n}},
        {"ForeColor", 255, true, {n, r("ForeColor")}},
        {"Enabled", false, true, {n, r("Enabled")}},
        {"Font", QStringLiteral("Verdana,10"), true, {n, r("Font")}},
        {"BorderStyle", 2, true, {n, r("BorderStyle")}},
        {"Picture", picture, true, {r("Picture"), n}},
        {"GradientBackColor", true, true, {r("GradientBackColor"), n}},
        {"GradientColorStart", 255, true, {r("GradientColorStart"), n}},
        {"GradientColorEnd", 255, true, {r("GradientColorEnd"), n}},
        {"GradientSens", 1, true, {r("GradientSens"), n}},
        {"CaptionSens", 1, true, {n, r("CaptionSens")}},
        {"MaskColor", 255, true, {n, r("MaskColor")}},
        {"UseMaskColor", false, true, {n, r("UseMaskColor")}},
        {"MouseIcon", picture, false, {r("MouseIcon")}},
        {"MousePointer", 2, false, {r("MousePointer")}},
        {"OLEDropMode", 1, false, {r("OLEDropMode")}},
    };
    // Cases run in sequence on the same panel, so each one starts from the values left by the
    // earlier ones. Only the trace is cleared.
    for (const auto& c : cases) {
        trace.clear();
        const int paints = p.panel->paintCount();
        ASSERT_EQ(p.put(QString::fromLatin1(c.name), c.value), com::S_OK) << c.name;
        EXPECT_EQ(p.panel->paintCount(), paints + (c.repaints ? 1 : 0)) << c.name;
        EXPECT_EQ(trace, c.after) << c.name;
    }
}

// A value a set can't take changes nothing: some sets answer the error, the others stop
// silently, and Enabled still reports.
TEST(PropertySet, BadValues) {
    Panel p;
    const struct {
        const char* name;
        QVariant value;
        com::HRESULT hr;
        QStringList reports;
    } cases[] = {
        {"BackColor", QStringLiteral("rouge"), com::S_OK, {}},
        {"GradientColorStart", QStringLiteral("rouge"), com::S_OK, {}},
        {"GradientColorEnd", QStringLiteral("rouge"), com::S_OK, {}},
        {"GradientBackColor", QStringLiteral("peut-être"), com::S_OK, {}},
        {"GradientSens", QStringLiteral("x"), com::S_OK, {}},
        {"Picture", QStringLiteral("/nulle/part.png"), com::S_OK, {}},
        {"Enabled", QStringLiteral("peut-être"), com::S_OK, {QStringLiteral("Enabled")}},
        {"ForeColor", QStringLiteral("rouge"), com::DISP_E_TYPEMISMATCH, {}},
        {"MaskColor", QStringLiteral("rouge"), com::DISP_E_TYPEMISMATCH, {}},
        {"UseMaskColor", QStringLiteral("peut-être"), com::DISP_E_TYPEMISMATCH, {}},
        {"BorderStyle", QStringLiteral("x"), com::DISP_E_TYPEMISMATCH, {}},
        {"Font", QStringLiteral("pas une police"), com::DISP_E_TYPEMISMATCH, {}},
        {"MouseIcon", QStringLiteral("/nulle/part.png"), com::DISP_E_TYPEMISMATCH, {}},
        {"hWnd", 1, com::DISP_E_MEMBERNOTFOUND, {}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Read first so that the put can be shown to change nothing, whatever the current value
        // is.
        const QVariant before = p.get(name);
        const int paints = p.panel->paintCount();
        p.site.reports.clear();
        EXPECT_EQ(p.put(name, c.value), c.hr) << c.name;
        EXPECT_EQ(p.get(name), before) << c.name;
        EXPECT_EQ(p.panel->paintCount(), paints) << c.name;
        // Enabled is the only case that reports despite rejecting its value; all others stay
        // silent, whether they answer an error or S_OK.
        EXPECT_EQ(p.site.reports, c.reports) << c.name;
    }
}

TEST(Restore, DamagedKeysCostOnlyTheirProperty) {
    // Lower-case keys still load because TestBag::Read ignores case. A damaged key loses only its
    // own property, and the keys after it still load.
    Panel p({{QStringLiteral("backcolor"), QStringLiteral("bleu")},
             {QStringLiteral("caption"), QStringLiteral("Bonjour")},
             {QStringLiteral("captionalign"), QStringLiteral("70000")},
             {QStringLiteral("borderstyle"), QStringLiteral("6")},
             {QStringLiteral("font"), QStringLiteral("pas une police")},
             {QStringLiteral("gradientcolorstart"), QStringLiteral("&H808000")},
             {QStringLiteral("usemaskcolor"), QStringLiteral("peut-être")},
             {QStringLiteral("mousepointer"), QStringLiteral("2")}});
    // "bleu" cannot be parsed, so BackColor keeps the value checked here.
    EXPECT_EQ(p.get(QStringLiteral("BackColor")).toUInt(), 0x8000000Fu);
    EXPECT_EQ(p.get(QStringLiteral("Caption")).toString(), QStringLiteral("Bonjour"));
    // 70000 does not fit in 16 bits, so CaptionAlign stays 0. BorderStyle below accepts 6 as it
    // is.
    EXPECT_EQ(p.get(QStringLiteral("CaptionAlign")).toInt(), 0);
    EXPECT_EQ(p.get(QStringLiteral("BorderStyle")).toInt(), 6);
    // A font string that cannot be parsed leaves the ambient font from the site.
    EXPECT_EQ(p.get(QStringLiteral("Font")).value<QFont>().family(), p.site.font.family());
    // The &H prefix is read as hexadecimal.
    EXPECT_EQ(p.get(QStringLiteral("GradientColorStart")).toUInt(), 0x808000u);
    EXPECT_TRUE(p.get(QStringLiteral("UseMaskColor")).toBool());
    EXPECT_EQ(p.get(QStringLiteral("MousePointer")).toInt(), 2);
}

// Found by fuzzing: a font of 8e25 points drawn in a vertical caption.
TEST(Restore, FontOfAnImpossibleSizeIsSkipped) {
    static const char font[] = "\xddV?nbbuerd\x82\x80\x80\0ana,8.e25,kSeparaableEDropM";
    // The length is passed explicitly so that the embedded zero byte does not cut the string
    // short.
    Panel p({{QStringLiteral("GradientSens"), 2},
             {QStringLiteral("CaptionSens"), 1},
             {QStringLiteral("Caption"), QStringLiteral("soiOtpn")},
             {QStringLiteral("Font"), QString::fromUtf8(font, sizeof font - 1)}});
    // The unusable size leaves the ambient font, and Save then writes no Font key at all.
    EXPECT_EQ(p.get(QStringLiteral("Font")).value<QFont>(), p.site.font);
    EXPECT_FALSE(p.save().contains(QStringLiteral("Font")));
}

TEST(Store, RoundTripLeavesDefaultsOut) {
    QVariantMap saved;
    {
        Panel p;
        // A panel that still has its defaults saves nothing.
        EXPECT_TRUE(p.save().isEmpty());
        p.put(QStringLiteral("Enabled"), false);
        p.put(QStringLiteral("UseMaskColor"), false);
        p.put(QStringLiteral("Caption"), QStringLiteral("&Texte"));
        p.put(QStringLiteral("CaptionSens"), 1);
        // The string is parsed as hexadecimal, giving 0xFF00.
        p.put(QStringLiteral("GradientColorEnd"), QStringLiteral("&HFF00&"));
        p.put(QStringLiteral("Font"), QStringLiteral("Verdana,12,bold"));
        p.put(QStringLiteral("MaskColor"), 255);
        saved = p.save();
    }
    EXPECT_EQ(saved.value(QStringLiteral("Enabled")), QVariant(false));
    EXPECT_EQ(saved.value(QStringLiteral("UseMaskColor")), QVariant(false));
    // Seven properties were changed, so there are seven keys. Booleans are stored as real bools,
    // not as strings.
    EXPECT_EQ(saved.size(), 7);
    Panel q(saved);
    EXPECT_FALSE(q.get(QStringLiteral("Enabled")).toBool());
    EXPECT_FALSE(q.get(QStringLiteral("UseMaskColor")).toBool());
    EXPECT_EQ(q.get(QStringLiteral("Caption")).toString(), QStringLiteral("&Texte"));
    EXPECT_EQ(q.get(QStringLiteral("CaptionSens")).toInt(), 1);
    EXPECT_EQ(q.get(QStringLiteral("GradientColorEnd")).toUInt(), 0xFF00u);
    EXPECT_TRUE(q.get(QStringLiteral("Font")).value<QFont>().bold());
    EXPECT_EQ(q.get(QStringLiteral("MaskColor")).toUInt(), 255u);
    // The character after & in "&Texte" becomes the access key, in lower case.
    EXPECT_EQ(q.surface()->accessKey(), QStringLiteral("t"));
    // Saving the restored panel gives back exactly the same map.
    EXPECT_EQ(q.save(), saved);
}

TEST(NewInstance, TakesTheHostsNameAsCaption) {
    // The New start goes through InitNew instead of Load.
    Panel p({}, QSize(100, 40), true, true, Panel::New);
    EXPECT_EQ(p.get(QStringLiteral("Caption")).toString(), QStringLiteral("VykPanel1"));
    EXPECT_EQ(p.save().value(QStringLiteral("Caption")).toString(), QStringLiteral("VykPanel1"));
}

TEST(ToolTipText, HostPropertyOrOwnText) {
    Panel withHost;
    // With the host offering ToolTipText, the put goes to the site's extender, and the panel
    // neither saves nor relays it.
    withHost.put(QStringLiteral("ToolTipText"), QStringLiteral("Aide"));
    EXPECT_EQ(withHost.site.toolTip, QStringLiteral("Aide"));
    EXPECT_EQ(withHost.get(QStringLiteral("ToolTipText")).toString(), QStringLiteral("Aide"));
    EXPECT_FALSE(withHost.save().contains(QStringLiteral("ToolTipText")));
    EXPECT_FALSE(withHost.panel->relayToolTip());
    EXPECT_EQ(withHost.site.reports.last(), QStringLiteral("ToolTipText"));

    // Without the host property, the panel keeps the text itself, saves it and relays it.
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
    // With both an address and a picture stored, load asks the site for the download and ignores
    // the stored picture.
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
    // A direct put clears the address, reports URLPicture before Picture, and starts no new
    // download, so the site still has one request.
    p.put(QStringLiteral("Picture"), pic);
    EXPECT_TRUE(p.get(QStringLiteral("URLPicture")).toString().isEmpty());
    EXPECT_EQ(p.site.reports,
              (QStringList{QStringLiteral("URLPicture"), QStringLiteral("Picture")}));
    EXPECT_EQ(p.site.asyncReads.size(), 1);

    // Clearing the address clears the picture.
    p.put(QStringLiteral("URLPicture"), QStringLiteral("file:///tmp/x.png"));
    // Setting an empty address clears the picture as well.
    p.put(QStringLiteral("URLPicture"), QString());
    EXPECT_FALSE(p.get(QStringLiteral("Picture")).isValid());
}

TEST(Events, ClickFollowsTheLeftMouseUpAndTheDoubleClickSequence) {
    Panel p;
    QWidget* s = p.surface();
    sendMouse(s, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    // Click follows only a left button release.
    EXPECT_EQ(p.site.events, (QStringList{"MouseDown", "MouseUp", "Click"}));
    p.site.events.clear();
    sendMouse(s, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(p.site.events, (QStringList{"MouseDown", "MouseUp"}));
    p.site.events.clear();
    sendMouse(s, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    // The double-click press raises DblClick instead of MouseDown, and the release after it raises
    // MouseUp and Click again.
    sendMouse(s, QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(p.site.events,
              (QStringList{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp", "Click"}));
}

// Button is the button that changed (every button held, while moving), Shift the keys held
// (1 Shift, 2 Ctrl, 4 Alt), X and Y the pixels of the surface.
TEST(Events, MouseArguments) {
    Panel p;
    const struct {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        Qt::KeyboardModifiers keys;
        QPointF at;
        const char* event;
        short buttonArg, shiftArg;
    } cases[] = {
        {QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton,
         Qt::ShiftModifier | Qt::ControlModifier,
         {7, 9},
         "MouseDown",
         2,
         3},
        {QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoButton,
         Qt::AltModifier,
         {8, 9},
         "MouseUp",
         2,
         4},
        {QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::MiddleButton,
         Qt::NoModifier,
         {1.5, 30},
         "MouseDown",
         4,
         0},
        {QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton | Qt::MiddleButton,
         Qt::ShiftModifier,
         {60, 2},
         "MouseMove",
         5,
         1},
        {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {61, 3}, "MouseMove", 0, 0},
    };
    for (const auto& c : cases) {
        p.site.fired.clear();
        // Each case sends exactly one event and expects exactly one fired event with four
        // arguments.
        QMouseEvent ev(c.type, c.at, p.surface()->mapToGlobal(c.at), c.button, c.held, c.keys);
        QCoreApplication::sendEvent(p.surface(), &ev);
        ASSERT_EQ(p.site.fired.size(), 1) << c.event;
        const TestSite::Fired& f = p.site.fired.first();
        EXPECT_EQ(f.name, QLatin1String(c.event));
        ASSERT_EQ(f.args.size(), 4) << c.event;
        EXPECT_EQ(f.args[0].value<short>(), c.buttonArg) << c.event;
        EXPECT_EQ(f.args[1].value<short>(), c.shiftArg) << c.event;
        // X and Y come from the event position unrounded, so 1.5 stays 1.5.
        EXPECT_FLOAT_EQ(f.args[2].toFloat(), static_cast<float>(c.at.x())) << c.event;
        EXPECT_FLOAT_EQ(f.args[3].toFloat(), static_cast<float>(c.at.y())) << c.event;
    }
}

// KeyDown and KeyUp carry the virtual key code and Shift; KeyPress only comes for a character.
TEST(Events, KeyArguments) {
    Panel p;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers keys;
        const char* text;
        short keyCode, shiftArg;
        int keyAscii; // -1: no KeyPress
    } cases[] = {
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        {Qt::Key_5, Qt::ControlModifier, "5", 53, 2, 53},
        {Qt::Key_F1, Qt::NoModifier, "", 112, 0, -1},
        {Qt::Key_F12, Qt::AltModifier, "", 123, 4, -1},
        {Qt::Key_Left, Qt::NoModifier, "", 37, 0, -1},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0, 27},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 46, 0, -1},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
    };
    for (const auto& c : cases) {
        p.site.fired.clear();
        const QString text = QString::fromLatin1(c.text);
        QKeyEvent down(QEvent::KeyPress, c.key, c.keys, text);
        QKeyEvent up(QEvent::KeyRelease, c.key, c.keys, text);
        QCoreApplication::sendEvent(p.surface(), &down);
        QCoreApplication::sendEvent(p.surface(), &up);
        QStringList names;
        for (const TestSite::Fired& f : p.site.fired) {
            names << f.name;
        }
        const QStringList expected = c.keyAscii < 0 ? QStringList{"KeyDown", "KeyUp"}
                                                    : QStringList{"KeyDown", "KeyPress", "KeyUp"};
        ASSERT_EQ(names, expected) << c.keyCode;
        // KeyDown and KeyUp carry the key code and Shift. KeyPress has the character code as its
        // first argument.
        for (const TestSite::Fired& f : {p.site.fired.first(), p.site.fired.last()}) {
            ASSERT_EQ(f.args.size(), 2);
            EXPECT_EQ(f.args[0].value<short>(), c.keyCode) << f.name.toStdString();
            EXPECT_EQ(f.args[1].value<short>(), c.shiftArg) << f.name.toStdString();
        }
        if (c.keyAscii >= 0) {
            EXPECT_EQ(p.site.fired[1].args.value(0).value<short>(), c.keyAscii) << c.keyCode;
        }
    }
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
    // The filter on the host counts key presses that the surface passes up to its parent.
    p.host.installEventFilter(&parentWatch);
    bool cancel = false;
    p.site.onEvent = [&cancel](const QString& name, QVariantList& args) {
        if (name == QLatin1String("KeyPress") && cancel) {
            // Changing the argument here is what the panel reads back after FireEvent returns.
            args[0] = 0;
        }
    };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(p.surface(), &a);
    // No release was sent, so there is no KeyUp.
    EXPECT_EQ(p.site.events, (QStringList{"KeyDown", "KeyPress"}));
    EXPECT_EQ(parentWatch.keys, 1);
    cancel = true;
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(p.surface(), &b);
    // With KeyAscii set to 0, the second key never reaches the host, so the count stays at 1.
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
    // The type information lists 14 members marked as events.
    EXPECT_EQ(events, 14);
    com::DISPID id = 0;
    // The name lookup ignores case.
    EXPECT_EQ(p.dispatch()->GetIDsOfNames(QStringLiteral("caption"), &id), com::S_OK);
    EXPECT_EQ(id, -518);
    EXPECT_EQ(p.dispatch()->GetIDsOfNames(QStringLiteral("Nope"), &id), com::DISP_E_UNKNOWNNAME);
    // The panel is still alive here, and canUnloadNow answers S_FALSE.
    EXPECT_EQ(canUnloadNow(), com::S_FALSE);
}
