/*
 * Tests how panels hook their surface widget through MHookMe and how their tooltip window relays
 * hover text. Panels built with the third argument false get no hook and no tooltip window. Other
 * panels hook their surface, store their own address in its ObjectPointer property and own a
 * PanelToolTip; the hook ends with the panel or with the widget's destruction. The helpers send
 * synthetic events straight to a widget, so no real cursor or tooltip timer is needed.
 */
#include "MHookMe.h"
#include "PanelFixture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace paneltest;
using namespace vykpanel;

namespace {

// Sends a mouse move at local point (3, 3) with its matching global point, so the panel sees the
// cursor over it before the tooltip is asked for.
void moveOver(QWidget* w) {
    const QPointF pos(3, 3);
    QMouseEvent ev(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

// Sends the tooltip request a widget gets when the cursor rests, at the same point moveOver used.
void askTip(QWidget* w) {
    QHelpEvent ev(QEvent::ToolTip, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(w, &ev);
}

} // namespace

TEST(Subclassing, NoneAtDesignTime) {
    const int tips = PanelToolTip::liveCount();
    Panel p({}, QSize(100, 40), false);
    EXPECT_FALSE(MHookMe::isHooked(p.surface()));
    EXPECT_EQ(p.panel->toolTipWindow(), nullptr);
    EXPECT_EQ(PanelToolTip::liveCount(), tips);
}

TEST(Subclassing, RunTimeHookKeepsItsFirstOwnerAndEndsWithThePanel) {
    const int hooks = MHookMe::hookedCount();
    const int tips = PanelToolTip::liveCount();
    {
        Panel p;
        QWidget* s = p.surface();
        ASSERT_TRUE(MHookMe::isHooked(s));
        EXPECT_EQ(s->property("ObjectPointer").value<quintptr>(),
                  reinterpret_cast<quintptr>(p.panel));
        const QVariant old = s->property("OldWindowProc");
        Panel other;
        // Hooking an already hooked widget keeps the first owner's pointer and the saved
        // OldWindowProc; the count grows by two only because other hooked its own surface.
        MHookMe::Hook(s, other.panel);
        EXPECT_EQ(s->property("ObjectPointer").value<quintptr>(),
                  reinterpret_cast<quintptr>(p.panel));
        EXPECT_EQ(s->property("OldWindowProc"), old);
        EXPECT_EQ(MHookMe::hookedCount(), hooks + 2);
        EXPECT_EQ(PanelToolTip::liveCount(), tips + 2);
    }
    EXPECT_EQ(MHookMe::hookedCount(), hooks);
    EXPECT_EQ(PanelToolTip::liveCount(), tips);
}

TEST(Subclassing, DestroyedWindowUnhooksItself) {
    const int hooks = MHookMe::hookedCount();
    auto* w = new QWidget;
    MHookMe::Hook(w, nullptr);
    EXPECT_TRUE(MHookMe::isHooked(w));
    EXPECT_EQ(MHookMe::hookedCount(), hooks + 1);
    // Deleting a hooked widget without Unhook still removes it from the hooked count.
    delete w;
    EXPECT_EQ(MHookMe::hookedCount(), hooks);
    auto* v = new QWidget;
    MHookMe::Hook(v, nullptr);
    MHookMe::Unhook(v);
    EXPECT_FALSE(MHookMe::isHooked(v));
    EXPECT_FALSE(v->property("ObjectPointer").isValid());
    delete v;
}

TEST(OwnToolTip, RelaysOnlyWhenTheHostHasNoToolTip) {
    // Built with the fourth argument false, this panel relays its tooltip text; the default-built
    // hosted panel below relays none.
    Panel own({}, QSize(100, 40), true, false);
    own.put(QStringLiteral("ToolTipText"), QStringLiteral("Info-bulle"));
    moveOver(own.surface());
    askTip(own.surface());
    ASSERT_NE(own.panel->toolTipWindow(), nullptr);
    EXPECT_GT(own.panel->toolTipWindow()->relayedCount(), 0);
    EXPECT_EQ(own.panel->toolTipWindow()->lastText(), QStringLiteral("Info-bulle"));

    Panel hosted;
    hosted.put(QStringLiteral("ToolTipText"), QStringLiteral("Info-bulle"));
    moveOver(hosted.surface());
    askTip(hosted.surface());
    EXPECT_EQ(hosted.panel->toolTipWindow()->relayedCount(), 0);
    EXPECT_TRUE(hosted.panel->toolTipWindow()->lastText().isEmpty());
}
