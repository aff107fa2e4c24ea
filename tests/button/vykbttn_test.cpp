/*
 * Tests a button widget under one shared, lazily created QApplication. The tests cover its mouse
 * signals and clicks, tooltips and hot state, its behaviour around modal windows, reading stored
 * key/value properties, gradient and picture drawing, and caption layout beside a picture. Helpers
 * send synthetic Enter and Leave events, record MouseDown and Click signals as text in arrival
 * order, and compare pixels within a small tolerance. Each test builds its own widgets. The
 * fixture's SetUp only makes sure the application exists before any widget is constructed.
 */
#include "platform/button/VykBttn.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

using button::VykBttn;

namespace {

// QApplication keeps references to argc and argv for its whole life, so they live in static
// storage rather than on a stack that would unwind.
int argc = 1;
char arg0[] = "button_tests";
char* argv[] = {arg0, nullptr};
QApplication* app() {
    // Created once, on the first SetUp, and never deleted, so every test in the process shares it
    // and it exists before any QWidget is made.
    static QApplication* a = new QApplication(argc, argv);
    return a;
}

// Records the button's events as text, in order.
struct Recorder {
    // Each entry is "down <button> <shift> <x>,<y>", with the coordinates truncated to int, or
    // "click <index>".
    std::vector<std::string> events;
    explicit Recorder(VykBttn& b) {
        // The lambdas capture this, so the recorder must stay alive for as long as the button may
        // emit.
        QObject::connect(&b, &VykBttn::MouseDown, [this](int button, int shift, float x, float y) {
            events.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                             std::to_string(int(x)) + "," + std::to_string(int(y)));
        });
        QObject::connect(&b, &VykBttn::Click,
                         [this](int index) { events.push_back("click " + std::to_string(index)); });
    }
};

void enter(VykBttn& b) {
    // Local, window and screen positions all point at (5, 5), which lies inside every button
    // geometry used here.
    QEnterEvent e(QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)), b.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&b, &e);
}

void leave(VykBttn& b) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&b, &e);
}

// Puts the pointer on the host, away from the button (the headless platform may not tell the
// button that the pointer left it, so it is told here).
void pointerAway(QWidget& host, VykBttn& b) {
    // The bottom-right corner of the host, two pixels in; it falls outside the button in the
    // layouts that call this, for example (98, 58) in a 100 x 60 host with a 60 x 30 button at the
    // origin.
    QCursor::setPos(host.mapToGlobal(QPoint(host.width() - 2, host.height() - 2)));
    // Lets the cursor move be delivered before the explicit Leave.
    QApplication::processEvents();
    leave(b);
}

QColor at(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

// Red, green and blue may each differ by up to tol, and alpha is not compared.
bool near(const QColor& a, const QColor& b, int tol = 2) {
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

// Gives a #rrggbb name for failure messages.
std::string str(const QColor& c) {
    return c.name().toStdString();
}

// A window holding one button at (10, 10), 60 x 20, shown.
struct Host {
    QWidget window;
    // Declared after window so it is destroyed first and leaves its parent; the window is then not
    // left holding a child that is also a member.
    VykBttn button{&window};
    explicit Host(QSize size) {
        window.resize(size);
        button.setGeometry(10, 10, 60, 20);
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

class VykBttnTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

} // namespace

// The expected coordinates are fifteen times the pixel position: (4, 6) gives 60,90. The button
// codes are left 1, right 2, middle 4, and the shift codes are shift 1, ctrl 2, alt 4, so shift
// with ctrl gives 3. Only a left press released inside clicks, and a disabled button reports
// nothing at all.
TEST_F(VykBttnTest, MouseEventsComeInOrderAndOnlyWhereTheyShould) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool enabled;
        QPoint release;
        std::vector<std::string> expected;
    };
    const QPoint inside(4, 6);
    const std::vector<Case> cases = {
        {"left", Qt::LeftButton, {}, true, inside, {"down 1 0 60,90", "click 3"}},
        {"left with shift and ctrl",
         Qt::LeftButton,
         Qt::ShiftModifier | Qt::ControlModifier,
         true,
         inside,
         {"down 1 3 60,90", "click 3"}},
        {"alt", Qt::LeftButton, Qt::AltModifier, true, inside, {"down 1 4 60,90", "click 3"}},
        {"right", Qt::RightButton, {}, true, inside, {"down 2 0 60,90"}},
        {"middle", Qt::MiddleButton, {}, true, inside, {"down 4 0 60,90"}},
        {"left released outside", Qt::LeftButton, {}, true, QPoint(200, 6), {"down 1 0 60,90"}},
        {"left on disabled", Qt::LeftButton, {}, false, inside, {}},
        {"right on disabled", Qt::RightButton, {}, false, inside, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(300, 100);
        VykBttn b(&host);
        // 36 pixels wide, so the release at x = 200 lands outside it.
        b.setGeometry(10, 10, 36, 29);
        // The index travels with Click, hence "click 3".
        b.setIndex(3);
        b.setEnabled(c.enabled);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Attached only after showing, so nothing emitted during setup is recorded.
        Recorder rec(b);
        QTest::mousePress(&b, c.button, c.mods, inside);
        QTest::mouseRelease(&b, c.button, c.mods, c.release);
        EXPECT_EQ(rec.events, c.expected);
    }
}

// A button given no index clicks with -1, so the first click records -1 before setIndex(30).
TEST_F(VykBttnTest, ClickCarriesTheArrayIndexAndFastClicksEachCount) {
    VykBttn b;
    b.resize(36, 29);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    std::vector<int> clicks;
    QObject::connect(&b, &VykBttn::Click, [&](int i) { clicks.push_back(i); });
    QTest::mouseClick(&b, Qt::LeftButton);
    b.setIndex(30);
    // A double click arrives as press, release, double-click press, release.
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseDClick(&b, Qt::LeftButton);
    // The double-click press alone does not complete a click; this release does, giving the second
    // 30.
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<int>{-1, 30, 30}));
}

// The handler deletes the button while MouseDown is being emitted; the button must not touch
// itself or emit Click afterwards.
TEST_F(VykBttnTest, AHandlerMayDestroyTheButtonInsideMouseDown) {
    QWidget host;
    auto* b = new VykBttn(&host);
    b->resize(36, 29);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    int clicks = 0;
    QObject::connect(b, &VykBttn::Click, [&] { ++clicks; });
    QObject::connect(b, &VykBttn::MouseDown, [b] { delete b; });
    // Taken before the press so that its turning null proves the delete happened.
    QPointer<VykBttn> guard(b);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(clicks, 0);
}

TEST_F(VykBttnTest, TooltipShowsTheTextSetByTheEnterHandler) {
    Host h(QSize(200, 80));
    VykBttn& b = h.button;
    ASSERT_TRUE(h.exposed());
    bool tooltipsOn = true;
    int enters = 0;
    QObject::connect(&b, &VykBttn::MouseEnter, [&] {
        ++enters;
        // The tooltip text is chosen inside MouseEnter, so the help event sent right after the
        // enter must already see it.
        b.setToolTipText(tooltipsOn ? QStringLiteral("Fermer") : QString());
    });
    auto hover = [&] {
        enter(b);
        // Sent directly, so the tooltip appears without the platform's hover delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), b.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&b, &help);
    };

    hover();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(b.toolTipText(), QStringLiteral("Fermer"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Fermer"));

    leave(b);
    tooltipsOn = false;
    hover();
    EXPECT_EQ(enters, 2);
    // Empty text hides the tooltip; hiding may lag, hence the wait rather than an immediate check.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));

    // A disabled bar still reports the pointer coming over it, but never looks hot.
    b.setEnabled(false);
    leave(b);
    enter(b);
    EXPECT_EQ(enters, 3);
    EXPECT_FALSE(b.isHot());

    // Hidden under the pointer (no Leave comes), it is not hot when shown again.
    b.setEnabled(true);
    // The pointer entered while the button was disabled, and enabling it is enough to make it hot.
    EXPECT_TRUE(b.isHot());
    b.hide();
    b.show();
    // Showing again clears the hot state even though no Leave arrived.
    EXPECT_FALSE(b.isHot());
}

// While a modal window is up the button hears no Leave, release or Enter: the window system
// sends them to the modal window. It tells only that its window is blocked, then unblocked.
TEST_F(VykBttnTest, AfterAModalWindowTheButtonFollowsThePointerAndTakesTheNextClick) {
    // The pointer at dessus (30, 10) maps to 450,150, fifteen times its pixel position.
    Host h(QSize(300, 100));
    VykBttn& b = h.button;
    ASSERT_TRUE(h.exposed());
    Recorder rec(b);
    const QPoint dessus(30, 10);
    const auto modal = [&](const std::function<void()>& pendant) {
        QEvent bloquee(QEvent::WindowBlocked);
        QApplication::sendEvent(&b, &bloquee);
        pendant();
        QEvent debloquee(QEvent::WindowUnblocked);
        QApplication::sendEvent(&b, &debloquee);
    };

    // Pressed when the modal window opens: the release goes to the modal window, and the
    // pointer is still on the button when it closes.
    QCursor::setPos(b.mapToGlobal(dessus));
    enter(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, dessus);
    ASSERT_TRUE(b.isDown());
    // The press is dropped as soon as the window is blocked, since its release will never arrive.
    modal([&] { EXPECT_FALSE(b.isDown()); });
    // On unblock the button checks where the cursor really is, and it is still over the button.
    EXPECT_TRUE(b.isHot());
    EXPECT_FALSE(b.isDown());
    QTest::mousePress(&b, Qt::LeftButton, {}, dessus);
    EXPECT_TRUE(b.isDown());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, dessus);
    // The first press had no release, so only the second press clicks, with the default index -1.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"down 1 0 450,150", "down 1 0 450,150", "click -1"}));

    // Hot when the modal window opens, the pointer elsewhere when it closes.
    modal([&] { QCursor::setPos(h.window.mapToGlobal(QPoint(250, 80))); });
    EXPECT_FALSE(b.isHot());

    // The pointer came onto the button while the modal window was up: no Enter comes, and the
    // first press shows the button down and clicks.
    leave(b);
    // The cursor arrives during the block with no Enter, yet the next press is taken at once.
    modal([&] { QCursor::setPos(b.mapToGlobal(dessus)); });
    rec.events.clear();
    QTest::mousePress(&b, Qt::LeftButton, {}, dessus);
    EXPECT_TRUE(b.isDown());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, dessus);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down 1 0 450,150", "click -1"}));
}

// Key names match regardless of case, and a value that cannot be read leaves that property as it
// was while the remaining keys still apply.
TEST_F(VykBttnTest, StoredKeysAreReadAndADamagedKeyIsSkipped) {
    VykBttn b;
    b.applyStored({
        {QStringLiteral("Caption"), QStringLiteral("Fermer")},
        {QStringLiteral("FORECOLOR"), QStringLiteral("&HFF&")},
        {QStringLiteral("gradientcolorstart"), QStringLiteral("vert")}, // damaged
        {QStringLiteral("gradientcolorend"), QStringLiteral("255")},
        {QStringLiteral("gradientsens"), QStringLiteral("7")},              // out of range
        {QStringLiteral("gradientbackcolor"), QStringLiteral("peut-être")}, // damaged
        {QStringLiteral("highlightcolor"), QStringLiteral("&H00FF00")},
        {QStringLiteral("font"), QStringLiteral("Verdana")}, // damaged: no size
        {QStringLiteral("fontover"), QStringLiteral("Verdana,8.25,bold")},
        {QStringLiteral("picture"), QStringLiteral(":/nowhere.png")}, // unreadable
        {QStringLiteral("mousepointer"), QStringLiteral("15")},
        {QStringLiteral("takefocusonclick"), QStringLiteral("False")},
        {QStringLiteral("_extentx"), QStringLiteral("953")},
        {QStringLiteral("_extenty"), QStringLiteral("x")},
        {QStringLiteral("enabled"), QStringLiteral("0")},
        {QStringLiteral("inconnue"), QStringLiteral("1")},
    });
    EXPECT_EQ(b.caption(), QStringLiteral("Fermer"));
    EXPECT_EQ(b.foreColor(), 0xFFu);
    // The damaged "vert" leaves the start colour at 0x808000.
    EXPECT_EQ(b.gradientColorStart(), 0x808000u);
    EXPECT_EQ(b.gradientColorEnd(), 255u);
    // 7 is refused, so the value stays 0; 1 is accepted in the second call.
    EXPECT_EQ(b.gradientSens(), 0);
    // The damaged value leaves the gradient on.
    EXPECT_TRUE(b.gradientBackColor());
    EXPECT_EQ(b.highlightColor(), 0x00FF00u);
    EXPECT_EQ(b.cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    // 953 HIMETRIC is 9.53 mm; at 96 dpi that is 953 / 2540 * 96, about 36.02, so 36 pixels. The
    // damaged _extenty does not stop the keys after it.
    EXPECT_EQ(b.sizeHint().width(), 36); // 953 HIMETRIC at 96 dpi
    EXPECT_FALSE(b.isEnabled());

    // Only the keys given change; everything set by the first call stays.
    b.applyStored({{QStringLiteral("gradientsens"), QStringLiteral("1")},
                   {QStringLiteral("GradientBackColor"), QStringLiteral("False")},
                   {QStringLiteral("enabled"), QStringLiteral("True")}});
    EXPECT_EQ(b.gradientSens(), 1);
    EXPECT_FALSE(b.gradientBackColor());
    EXPECT_TRUE(b.isEnabled());
}

TEST_F(VykBttnTest, GradientEndsCarryTheTwoColoursEnabledOrNot) {
    const QColor start(0, 128, 128), end(224, 224, 224);
    for (int sens : {0, 1}) {
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << "sens " << sens << " enabled " << enabled);
            VykBttn b;
            b.resize(40, 21);
            // Appearance 0 paints the flat gradient, with no frame over the sampled corners.
            b.applyStored({{QStringLiteral("appearance"), QStringLiteral("0")},
                           {QStringLiteral("gradientsens"), QString::number(sens)}});
            b.setGradientColorStart(platform::fromQColor(start));
            b.setGradientColorEnd(platform::fromQColor(end));
            b.setEnabled(enabled);
            // grab renders the widget offscreen, so no window needs to be shown.
            const QImage img = b.grab().toImage();
            // Direction 0 runs left to right, ending at the last column (39); direction 1 runs top
            // to bottom, ending at the last row (20).
            const QPoint last = sens == 0 ? QPoint(39, 10) : QPoint(20, 20);
            EXPECT_TRUE(near(at(img, 0, 0), start)) << str(at(img, 0, 0));
            EXPECT_TRUE(near(at(img, last.x(), last.y()), end)) << str(at(img, last.x(), last.y()));
            // The gradient runs one way only.
            const QPoint across = sens == 0 ? QPoint(0, 20) : QPoint(39, 0);
            // The corner across the other axis keeps the start colour, so the gradient changes
            // along one axis only.
            EXPECT_TRUE(near(at(img, across.x(), across.y()), start));
        }
    }
}

// Reads pixels from the real screen rather than from grab, so each setter must also schedule a
// repaint.
TEST_F(VykBttnTest, APutShowsOnScreen) {
    QWidget host;
    host.resize(100, 60);
    VykBttn b(&host);
    b.setGeometry(0, 0, 60, 30);
    b.setGradientBackColor(false);
    b.setAppearance(0);
    b.setBackColor(platform::rgb(255, 0, 0));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Keeps the button from being drawn hot over the colour under test.
    pointerAway(host, b);
    auto screenPixel = [&] {
        QApplication::processEvents();
        // (30, 15) is the centre of the 60 x 30 button at the host's origin.
        return host.screen()->grabWindow(host.winId()).toImage().pixelColor(30, 15);
    };
    EXPECT_TRUE(near(screenPixel(), QColor(255, 0, 0))) << str(screenPixel());
    b.setBackColor(platform::rgb(0, 0, 255));
    // The repaint is asynchronous, so the check polls for up to 2 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(screenPixel(), QColor(0, 0, 255)); }, 2000))
        << str(screenPixel());
    b.setGradientBackColor(true);
    b.setGradientColorStart(platform::rgb(0, 255, 0));
    // Both ends are the same green, so the sampled pixel is green whichever way the gradient runs.
    b.setGradientColorEnd(platform::rgb(0, 255, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(screenPixel(), QColor(0, 255, 0)); }, 2000))
        << str(screenPixel());
}

// Each state shows its picture, whether the pictures are files or built into the program; the
// built-in pictures of the other states (pointer over the button, disabled) are read when first
// drawn, so one that is there but is no picture is taken and draws nothing.
TEST_F(VykBttnTest, PicturesFollowTheState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes an 8 x 8 solid-colour PNG in the temporary directory and returns its path.
    auto file = [&](const char* name, Qt::GlobalColor c) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(c);
        const QString path = dir.filePath(QString::fromLatin1(name));
        img.save(path);
        return path;
    };
    const QString notAPicture = dir.filePath(QStringLiteral("broken.png"));
    QFile broken(notAPicture);
    // A file that exists but holds text instead of an image.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    broken.close();
    const struct {
        const char* name;
        QString normal, over, disabled, absent, broken;
        // Whether setDisabledPicture accepts the broken source: files are refused, built-in
        // pictures are taken and then draw nothing.
        bool brokenTaken;
    } sources[] = {
        {"files", file("n.png", Qt::red), file("o.png", Qt::green), file("d.png", Qt::blue),
         dir.filePath(QStringLiteral("absent.png")), notAPicture, false},
        {"built in", ":/tests/red.svg", ":/tests/green.svg", ":/tests/blue.svg",
         ":/tests/absent.svg", ":/tests/broken.svg", true},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        QWidget host;
        host.resize(100, 60);
        VykBttn b(&host);
        b.setGeometry(0, 0, 40, 30);
        b.applyStored({{QStringLiteral("picture"), source.normal},
                       {QStringLiteral("overpicture"), source.over},
                       {QStringLiteral("disabledpicture"), source.disabled}});
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Ensures the button starts out not hot, so the normal picture shows.
        pointerAway(host, b);
        // (20, 15) is the centre of the 40 x 30 button.
        auto centre = [&] { return b.grab().toImage().pixelColor(20, 15); };
        EXPECT_TRUE(near(centre(), Qt::red)) << str(centre());
        enter(b);
        EXPECT_TRUE(near(centre(), Qt::green)) << str(centre());
        b.setEnabled(false);
        // Disabled wins over hot: the pointer is still over the button.
        EXPECT_TRUE(near(centre(), Qt::blue)) << str(centre());
        // A path where nothing is keeps the picture in place.
        EXPECT_FALSE(b.setDisabledPicture(source.absent));
        EXPECT_TRUE(near(centre(), Qt::blue));
        EXPECT_EQ(b.setDisabledPicture(source.broken), source.brokenTaken);
        // When the broken picture is taken, the centre is no longer blue.
        EXPECT_EQ(near(centre(), Qt::blue), !source.brokenTaken) << str(centre());
    }
}

TEST_F(VykBttnTest, ACaptionThatCantBeReadBesideItsPictureGoesUnderIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(img.save(path));
    VykBttn b;
    // The layout is checked against exact rectangles, so the size and the font, with a fixed pixel
    // size and weight, pin the text metrics.
    b.resize(101, 53);
    b.applyStored({{QStringLiteral("picture"), path}, {QStringLiteral("wordbreak"), true}});
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    b.setFont(f);
    const auto rouge = [&b](int x, int y) {
        return near(b.grab().toImage().pixelColor(x, y), Qt::red);
    };

    // Two words wrap beside the picture, which stays at the left.
    b.setCaption(QStringLiteral("Boule suivante"));
    // The caption sits to the right of the 32-pixel picture, and the picture stays at the left
    // edge, red at (5, 26).
    EXPECT_EQ(b.captionRect(), QRect(QPoint(38, 2), QPoint(97, 50)));
    EXPECT_TRUE(rouge(5, 26));
    // One word too wide for the room beside it: the picture goes above the caption.
    b.setCaption(QStringLiteral("Recommencer"));
    // The caption moves below the picture and spans the width, and the picture moves up to the top
    // centre.
    EXPECT_EQ(b.captionRect(), QRect(QPoint(3, 34), QPoint(97, 50)));
    EXPECT_FALSE(rouge(5, 26));
    EXPECT_TRUE(rouge(50, 18));
    // A caption that fits nowhere keeps the picture beside it.
    b.setCaption(QStringLiteral("Anticonstitutionnellement"));
    // Too wide even for the full width, so the side-by-side layout is kept.
    EXPECT_EQ(b.captionRect().left(), 38);
}
