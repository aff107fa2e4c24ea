/*
 * Implements the built-in form controls on Qt widgets. Each control reads its stored keys in
 * applyStored and turns Qt input into the events the form layer listens for: MouseDown (button,
 * shift, and X and Y in twips), Click, Change, Paint and Timer_. Colour and value properties map
 * onto palettes and widget state. A Label can keep an image of the window beneath it so it looks
 * transparent, Shape and PictureBox cache images sized in device pixels, and ScrollBar maps a
 * Min..Max range that may run backwards onto Qt's range starting at 0.
 */
#include "Controls.h"

#include "../Accessible.h"
#include "../Pictures.h"
#include "Form.h"
#include "LabelAccessible.h"
#include "MouseArgs.h"
#include "PictureBoxAccessible.h"
#include "ScrollBarAccessible.h"
#include "StoredValue.h"
#include "TextBoxAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace forms {

namespace {

// Button, Shift, X and Y (twips) of a mouse event.
std::tuple<int, int, float, float> mouseArgs(const QMouseEvent* e) {
    // The position is in widget pixels; it is turned into twips and narrowed to float for the
    // event's X and Y.
    return {mouseButtonCode(e->button()), shiftCode(e->modifiers()),
            static_cast<float>(twips(e->position().x())),
            static_cast<float>(twips(e->position().y()))};
}

// Works on a copy of the palette, so the control's other colour roles are kept.
void setPaletteColor(QWidget* w, QPalette::ColorRole role, platform::OLE_COLOR c) {
    QPalette pal = w->palette();
    pal.setColor(role, platform::translateColor(c));
    w->setPalette(pal);
}

// When storedColor yields nothing, fallback is returned; applyStored passes the current colour so
// that a missing key leaves it unchanged.
QColor colorKey(const QVariantMap& keys, const QString& key, const QColor& fallback) {
    if (auto c = storedColor(keys.value(key))) {
        return platform::translateColor(*c);
    }
    return fallback;
}

// 1 aligns right and 2 centres; anything else, including a missing key (toInt gives 0), aligns
// left. Text always starts at the top.
Qt::Alignment alignmentOf(const QVariantMap& keys) {
    switch (keys.value(QStringLiteral("alignment")).toInt()) {
    case 1:
        return Qt::AlignRight | Qt::AlignTop;
    case 2:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

void applyFont(QWidget* w, const QVariantMap& keys) {
    if (auto f = storedFont(keys.value(QStringLiteral("font")))) {
        w->setFont(*f);
    }
}

// The stored text and background colours of a control that has both.
template <class T> void applyColors(T* w, const QVariantMap& keys) {
    // Each colour is set only when its key can be read; otherwise the control keeps the one it
    // has.
    if (auto c = storedColor(keys.value(QStringLiteral("forecolor")))) {
        w->setForeColor(*c);
    }
    if (auto c = storedColor(keys.value(QStringLiteral("backcolor")))) {
        w->setBackColor(*c);
    }
}

// A left button released over the widget.
bool isClick(const QWidget* w, const QMouseEvent* e) {
    // A button released outside the widget isn't a click, so dragging off the control cancels it.
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

} // namespace

// ---- Label

Label::Label(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // Filling the background is what makes BackColor show; setTransparent turns it off.
    setAutoFillBackground(true);
    installLabelAccessibility();
}

void Label::applyStored(const QVariantMap& keys) {
    // A missing caption gives empty text. The alignment from alignmentOf replaces the one the
    // constructor set.
    setText(keys.value(QStringLiteral("caption")).toString());
    applyFont(this, keys);
    setAlignment(alignmentOf(keys));
    applyColors(this, keys);
    // BorderStyle 1 is a single line.
    if (keys.value(QStringLiteral("borderstyle"), 0).toInt() == 1) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    // BackStyle 0 is transparent.
    if (keys.value(QStringLiteral("backstyle"), 1).toInt() == 0) {
        setTransparent(true);
    }
}

void Label::setForeColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::WindowText, c);
}
void Label::setBackColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Window, c);
}
// Without auto-fill the Window colour isn't painted, so what lies beneath shows through.
void Label::setTransparent(bool on) {
    setAutoFillBackground(!on);
    setAttribute(Qt::WA_TranslucentBackground, on);
}

namespace {
// A label is drawing what lies beneath it: the window is being rendered.
bool g_takingBackground = false;
} // namespace

// Any kept image is dropped first. A new one is taken at once only while the label is visible; a
// hidden label takes it in showEvent.
void Label::setKeepsBackground(bool on) {
    m_keepsBackground = on;
    forgetBackground();
    if (on && isVisible()) {
        takeBackground();
    }
}

// The label's own rectangle in window coordinates. For example, a label at (10,20) inside a
// container at (100,50) gives (110,70) with the label's size.
QRect Label::areaInWindow() const {
    return QRect(mapTo(window(), QPoint(0, 0)), size());
}

// Fails after a move, a resize or a change of pixel ratio, any of which makes the kept image show
// the wrong pixels.
bool Label::backgroundFits() const {
    return !m_background.isNull() && m_background.devicePixelRatio() == devicePixelRatioF() &&
           m_backgroundArea == areaInWindow();
}

// Dropping the opaque flag lets Qt paint beneath the label again while it holds no image.
void Label::forgetBackground() {
    m_background = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The window drawn over the label's area, the label itself left out, on the window's own pixels
// (at a fractional ratio the label may start inside one). While the image is kept the label
// paints all its area, so Qt paints nothing beneath it. A render can't nest: a label that asks
// during another one's (Qt sends the moves it held back) takes its image afterwards.
void Label::takeBackground() {
    // The flag is shared by all labels, so a label asking during another's render queues its
    // request instead.
    if (g_takingBackground) {
        takeBackgroundLater();
        return;
    }
    forgetBackground();
    const QRect area = areaInWindow();
    QImage image = platform::imageAt(area.size(), devicePixelRatioF(), QImage::Format_RGB32);
    // When no image can be made, the label is left with no background and its opaque flag off.
    if (image.isNull()) {
        return;
    }
    QPainter p(&image);
    // The image's first pixel is the first device pixel the label covers (drawOnPixels).
    p.translate(platform::pixelOffsetOf(this) - QPointF(area.topLeft()));
    // The label's own flag makes its paintEvent draw nothing during the render, so the image holds
    // only what lies beneath it.
    g_takingBackground = m_takingBackground = true;
    window()->render(&p, area.topLeft(), QRegion(area),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    g_takingBackground = m_takingBackground = false;
    p.end();
    m_background = image;
    m_backgroundArea = area;
    // Marked opaque because paintEvent now covers every pixel with the image.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// Many requests in one pass collapse into one queued call. The timer is bound to this label, so it
// is dropped if the label goes first. The conditions are checked again when it runs, because the
// label may have been hidden, or may no longer need a new image, by then.
void Label::takeBackgroundLater() {
    if (m_retakePending) {
        return;
    }
    m_retakePending = true;
    QTimer::singleShot(0, this, [this] {
        m_retakePending = false;
        if (m_keepsBackground && isVisible() && !backgroundFits()) {
            takeBackground();
            update();
        }
    });
}

void Label::paintEvent(QPaintEvent* e) {
    // Draws nothing while its own background is being rendered.
    if (m_takingBackground) {
        return;
    }
    if (!m_background.isNull()) {
        QPainter p(this);
        platform::drawOnPixels(p, m_background);
        // This paint still shows the old image, and a fresh one is taken after it.
        if (!backgroundFits()) {
            // Moved with its container, or shown at another ratio: this paint shows the old
            // image.
            takeBackgroundLater();
        }
    }
    // QLabel draws the caption and frame over the background image. A pressable label with focus
    // then gets the focus frame from its key state.
    QLabel::paintEvent(e);
    if (m_pressable && hasFocus()) {
        QPainter p(this);
        m_keys.paintFrame(p, this, rect(), palette().color(QPalette::WindowText));
    }
}

void Label::showEvent(QShowEvent* e) {
    QLabel::showEvent(e);
    // A label shown for the first time, or after moving while hidden, takes its image here.
    if (m_keepsBackground && !backgroundFits()) {
        takeBackground();
    }
}

void Label::moveEvent(QMoveEvent* e) {
    QLabel::moveEvent(e);
    backgroundMoved();
}

void Label::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    backgroundMoved();
}

// A move or resize retakes the image at once when the label keeps one and is visible; otherwise
// the image is dropped, so a hidden label holds no stale image.
void Label::backgroundMoved() {
    if (m_keepsBackground && isVisible()) {
        takeBackground();
    } else {
        forgetBackground();
    }
}

void Label::mousePressEvent(QMouseEvent* e) {
    // MouseDown fires for any button on press; Click waits for a left release inside the label.
    std::apply([this](auto... a) { emit MouseDown(a...); }, mouseArgs(e));
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (isClick(this, e)) {
        emit Click();
    }
}

void Label::setPressable(bool on) {
    m_pressable = on;
    // TabFocus makes the label reachable with Tab but not focused by a click.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

// Acts as a left-button press at the label's centre with no shift keys: MouseDown, then Click. For
// a 100×40 pixel label the point is (50,20) in pixels, passed in twips.
void Label::press() {
    QPointer<Label> self(this);
    const QPointF middle = QRectF(rect()).center();
    emit MouseDown(mouseButtonCode(Qt::LeftButton), 0, static_cast<float>(twips(middle.x())),
                   static_cast<float>(twips(middle.y())));
    // A handler may have closed the window.
    if (self) {
        emit Click();
    }
}

void Label::keyPressEvent(QKeyEvent* e) {
    // Keys that PressKeys counts as a press act like a click; other keys go to QLabel.
    if (m_pressable && platform::PressKeys::presses(e)) {
        press();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Label::focusInEvent(QFocusEvent* e) {
    // The key state is told of the focus change before QLabel handles it.
    m_keys.focusChanged(this, e);
    QLabel::focusInEvent(e);
}

void Label::focusOutEvent(QFocusEvent* e) {
    m_keys.focusChanged(this, e);
    QLabel::focusOutEvent(e);
}

// ---- ComboList

ComboList::ComboList(QWidget* parent) : QComboBox(parent) {
    // Click is emitted only when the choice doesn't come from the control's own code; m_inCode
    // marks code-driven changes.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_inCode) {
            emit Click();
        }
    });
}

void ComboList::applyStored(const QVariantMap& keys) {
    applyFont(this, keys);
    // The items of the "list" key are appended in order; a missing key adds nothing.
    for (const QVariant& item : keys.value(QStringLiteral("list")).toList()) {
        addItem(item.toString());
    }
}

void ComboList::AddItem(const QString& text) {
    AddItems({text});
}

void ComboList::AddItems(const QStringList& texts) {
    // When the list was empty, the first added item would become current. Setting the index back
    // to -1 leaves nothing chosen; for example, AddItem("a") on an empty list gives ListIndex -1,
    // not 0.
    const bool premier = count() == 0;
    addItems(texts);
    if (premier) {
        setCurrentIndex(-1);
    }
}

void ComboList::Clear() {
    // Marked as code-driven, so clearing raises no Click.
    m_inCode = true;
    clear();
    m_inCode = false;
}

void ComboList::setListIndex(int i) {
    // -1 means no item, and 0 to count()-1 pick an item. Anything else throws std::out_of_range. A
    // valid index always emits one Click, even when it is already current.
    if (i < -1 || i >= count()) {
        throw std::out_of_range("ListIndex: invalid property value");
    }
    m_inCode = true;
    setCurrentIndex(i);
    m_inCode = false;
    emit Click();
}

void ComboList::setForeColor(platform::OLE_COLOR c) {
    // Both roles are set, covering the text field and the button face.
    setPaletteColor(this, QPalette::Text, c);
    setPaletteColor(this, QPalette::ButtonText, c);
}

void ComboList::setBackColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Base, c);
    setPaletteColor(this, QPalette::Button, c);
}

// ---- Timer

Timer::Timer(QWidget* parent) : QWidget(parent) {
    // Has no visible part; each timeout of the inner QTimer emits Timer_.
    hide();
    connect(&m_timer, &QTimer::timeout, this, &Timer::Timer_);
}

void Timer::applyStored(const QVariantMap& keys) {
    // The interval defaults to 0 and Enabled to true. An Enabled value that can't be read also
    // counts as true, and with a 0 interval setEnabled still leaves the timer stopped.
    m_timer.setInterval(keys.value(QStringLiteral("interval"), 0).toInt());
    const bool enabled = storedBool(keys.value(QStringLiteral("enabled"), true)).value_or(true);
    setEnabled(enabled);
}

void Timer::setInterval(int ms) {
    m_timer.setInterval(ms);
    // Interval 0 stops the timer; a non-zero interval doesn't start a stopped one.
    if (ms == 0) {
        m_timer.stop();
    }
}

void Timer::setEnabled(bool on) {
    // Runs only with a positive interval; a zero or negative interval stops the timer even when on
    // is true.
    if (on && m_timer.interval() > 0) {
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

// ---- Shape

Shape::Shape(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::applyStored(const QVariantMap& keys) {
    m_border = colorKey(keys, QStringLiteral("bordercolor"), m_border);
    m_fill = colorKey(keys, QStringLiteral("fillcolor"), m_fill);
    m_back = colorKey(keys, QStringLiteral("backcolor"), m_back);
    // FillStyle defaults to 1 (not filled) and only 0 fills. BackStyle defaults to 0 and only 1
    // paints the back colour.
    m_filled = keys.value(QStringLiteral("fillstyle"), 1).toInt() == 0;
    m_backOpaque = keys.value(QStringLiteral("backstyle"), 0).toInt() == 1;
    m_borderWidth = keys.value(QStringLiteral("borderwidth"), 1).toInt();
    m_shape = keys.value(QStringLiteral("shape"), 0).toInt();
    changed();
}

void Shape::setBorderColor(platform::OLE_COLOR c) {
    m_border = platform::translateColor(c);
    changed();
}
void Shape::setFillColor(platform::OLE_COLOR c) {
    m_fill = platform::translateColor(c);
    changed();
}

// Dropping the cached figure makes the next paint draw it again.
void Shape::changed() {
    m_figure = QImage();
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QPointF offset = platform::pixelOffsetOf(this);
    // The figure is redrawn only when its device-pixel size, its ratio or its pixel offset has
    // changed; otherwise the cached image is copied. When no image can be made, nothing is
    // painted.
    if (m_figure.size() != platform::pixelsOf(size(), ratio) ||
        m_figure.devicePixelRatio() != ratio || m_figureOffset != offset) {
        m_figure = platform::imageAt(size(), ratio, QImage::Format_ARGB32_Premultiplied);
        m_figureOffset = offset;
        if (m_figure.isNull()) {
            return;
        }
        m_figure.fill(Qt::transparent);
        QPainter p(&m_figure);
        p.translate(offset);
        drawFigure(p);
    }
    QPainter p(this);
    platform::drawOnPixels(p, m_figure);
}

// The outline takes the outer border width of the figure's box, the filling what it encloses.
void Shape::drawFigure(QPainter& p) const {
    QRect r = rect();
    // Shapes 1, 3 and 5 are drawn in the largest centred square. For a 100×60 box the side is 60,
    // moved 20 pixels right.
    if (m_shape == 1 || m_shape == 3 || m_shape == 5) {
        const int side = std::min(r.width(), r.height());
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    // The fill colour when filled; otherwise the back colour when BackStyle is opaque; otherwise
    // nothing.
    const QBrush inside =
        m_filled ? QBrush(m_fill) : (m_backOpaque ? QBrush(m_back) : QBrush(Qt::NoBrush));
    if (m_shape == 0 || m_shape == 1) {
        // Filled rectangles: each edge on the pixel boundary the window gives it.
        const int w = std::max(1, m_borderWidth);
        const QRect within = r.adjusted(w, w, -w, -w);
        if (within.isValid()) {
            p.fillRect(within, inside);
        }
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), m_border);
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), m_border);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), m_border);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), m_border);
        return;
    }
    // A pen is centred on its path, so the path is inset by half the width to keep the outline
    // inside the box; width 4 insets it by 2.
    const qreal half = m_borderWidth / 2.0;
    const QRectF line = QRectF(r).adjusted(half, half, -half, -half);
    p.setPen(QPen(m_border, m_borderWidth));
    p.setBrush(inside);
    if (m_shape == 2 || m_shape == 3) {
        // Only ellipses are antialiased. Every other shape number draws a rounded rectangle with
        // corners of radius 8.
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(line);
    } else {
        p.drawRoundedRect(line, 8, 8);
    }
}

// ---- Line

Line::Line(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::applyStored(const QVariantMap& keys) {
    m_color = colorKey(keys, QStringLiteral("bordercolor"), m_color);
    // storedInt is given bounds of 1..8192; when it yields nothing, the width is 1.
    m_width = storedInt(keys.value(QStringLiteral("borderwidth")), 1, 8192).value_or(1);
    setPoints(keys.value(QStringLiteral("x1")).toInt(), keys.value(QStringLiteral("y1")).toInt(),
              keys.value(QStringLiteral("x2")).toInt(), keys.value(QStringLiteral("y2")).toInt());
}

// The end points stay in twips. The widget's box covers both ends, plus the line width on every
// side, plus one pixel. For (0,0) to 100 pixels right with width 2, the box starts at (-2,-2) and
// is 105×5.
void Line::setPoints(int x1, int y1, int x2, int y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    const int pad = m_width;
    setGeometry(px(std::min(x1, x2)) - pad, px(std::min(y1, y2)) - pad,
                std::abs(px(x2) - px(x1)) + 2 * pad + 1, std::abs(px(y2) - px(y1)) + 2 * pad + 1);
    update();
}

void Line::setBorderColor(platform::OLE_COLOR c) {
    m_color = platform::translateColor(c);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::FlatCap));
    const QPoint origin = pos();
    // The end points in parent pixels, moved by pos() into the widget's own coordinates. Flat caps
    // end the line exactly at its points.
    p.drawLine(QPoint(px(m_x1), px(m_y1)) - origin, QPoint(px(m_x2), px(m_y2)) - origin);
}

// ---- PictureBox

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Paints its whole area: what lies behind needs no repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installPictureBoxAccessibility();
}

PictureBox::~PictureBox() = default;

// Colours that can't be read keep their current values. The picture is read at the current pixel
// ratio, and Cls at the end builds the kept image from it when AutoRedraw is on.
void PictureBox::applyStored(const QVariantMap& keys) {
    m_backColor = storedColor(keys.value(QStringLiteral("backcolor"))).value_or(m_backColor);
    m_foreColor = storedColor(keys.value(QStringLiteral("forecolor"))).value_or(m_foreColor);
    m_autoRedraw = storedBool(keys.value(QStringLiteral("autoredraw"), false)).value_or(false);
    m_drawWidth = keys.value(QStringLiteral("drawwidth"), 1).toInt();
    applyFont(this, keys);
    const QString pic = keys.value(QStringLiteral("picture")).toString();
    if (!pic.isEmpty()) {
        m_picture = platform::readPicture(pic, devicePixelRatioF());
    }
    Cls();
}

void PictureBox::setAutoRedraw(bool on) {
    m_autoRedraw = on;
    // Turning AutoRedraw on builds a cleared image when the kept one doesn't match the size or
    // ratio, so drawing made before is lost.
    if (on && !imageFits()) {
        Cls();
    }
}

bool PictureBox::imageFits() const {
    const qreal ratio = devicePixelRatioF();
    return m_image.devicePixelRatio() == ratio &&
           m_image.size() == platform::pixelsOf(size(), ratio);
}

void PictureBox::setBackColor(platform::OLE_COLOR c) {
    m_backColor = c;
    // Clears the drawing to the new colour. A new ForeColor only affects later Print calls.
    Cls();
}

void PictureBox::setForeColor(platform::OLE_COLOR c) {
    m_foreColor = c;
}

// Sets user coordinates that toPixels maps onto the box. Scale(0,0,100,100) on a 200×50 box puts
// (50,50) at pixel (100,25).
void PictureBox::Scale(double left, double top, double right, double bottom) {
    m_scaleLeft = left;
    m_scaleTop = top;
    m_scaleW = right - left;
    m_scaleH = bottom - top;
}

void PictureBox::ScalePixels() {
    m_scaleLeft = m_scaleTop = 0;
    // A width and height of 0 make toPixels use factor 1, with coordinates in pixels.
    m_scaleW = m_scaleH = 0;
}

void PictureBox::setFont(const QFont& f) {
    QWidget::setFont(f);
}

void PictureBox::Cls() {
    // The painter is closed first, because the image can't be replaced while a painter is drawing
    // on it.
    m_imagePainter.reset();
    if (m_autoRedraw) {
        // At least 1×1, so a box of zero size still has an image.
        m_image = platform::imageAt(size().expandedTo(QSize(1, 1)), devicePixelRatioF(),
                                    QImage::Format_RGB32);
        m_image.fill(platform::translateColor(m_backColor));
        if (!m_picture.isNull()) {
            QPainter p(&m_image);
            p.drawImage(0, 0, m_picture);
        }
    }
    update();
}

QPointF PictureBox::toPixels(double x, double y) const {
    // A factor is used only for a non-zero scale width or height; otherwise 1.
    const double sx = m_scaleW != 0 ? width() / m_scaleW : 1.0;
    const double sy = m_scaleH != 0 ? height() / m_scaleH : 1.0;
    return {(x - m_scaleLeft) * sx, (y - m_scaleTop) * sy};
}

// During Paint, the widget's painter is used. With AutoRedraw on, one painter on the kept image
// stays open across calls until the next paint or Cls, and update schedules that paint.
QPainter* PictureBox::target() {
    if (m_paintPainter) {
        return m_paintPainter;
    }
    if (!m_autoRedraw) {
        return nullptr; // outside Paint, drawing on a non-persistent picture shows nothing
    }
    if (!m_imagePainter) {
        m_imagePainter = std::make_unique<QPainter>(&m_image);
    }
    update();
    return m_imagePainter.get();
}

void PictureBox::PSet(double x, double y, platform::OLE_COLOR c) {
    // Returns at once when no painter is available; Line, FillBox and Print do the same.
    if (QPainter* p = target()) {
        p->setPen(QPen(platform::translateColor(c), m_drawWidth));
        p->drawPoint(toPixels(x, y));
    }
}

void PictureBox::Line(double x1, double y1, double x2, double y2, platform::OLE_COLOR c) {
    if (QPainter* p = target()) {
        p->setPen(QPen(platform::translateColor(c), m_drawWidth));
        p->drawLine(toPixels(x1, y1), toPixels(x2, y2));
    }
}

void PictureBox::FillBox(double x1, double y1, double x2, double y2, platform::OLE_COLOR c) {
    if (QPainter* p = target()) {
        // normalized accepts the corners in either order.
        const QRectF r(toPixels(x1, y1), toPixels(x2, y2));
        p->fillRect(r.normalized(), platform::translateColor(c));
    }
}

void PictureBox::Print(double x, double y, const QString& text) {
    if (QPainter* p = target()) {
        p->setFont(font());
        p->setPen(platform::translateColor(m_foreColor));
        const QPointF at = toPixels(x, y);
        // The text's top-left is at the point, inside a box the size of the widget.
        p->drawText(QRectF(at, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

QImage PictureBox::grabImage() {
    // Rendering runs paintEvent, so a box without AutoRedraw emits Paint for the grab.
    return grab().toImage();
}

void PictureBox::setAccessibleText(const QString& text) {
    // The change is announced only when the text differs.
    if (m_accessibleText != text) {
        m_accessibleText = text;
        platform::announceNameChange(this);
    }
}

// Areas arrive in user coordinates and are turned into pixels. Counts below 0 become 0. Cells
// outside the grid are dropped, and a later cell at the same position replaces an earlier one. For
// 2 rows by 3 columns over 300×100 pixels, each cell is 100×50 and cell (1,2) is at index 5.
void PictureBox::setAccessibleTable(DrawnTable table) {
    const auto pixels = [this](const QRectF& r) {
        return QRectF(toPixels(r.left(), r.top()), toPixels(r.right(), r.bottom())).normalized();
    };
    table.rows = std::max(table.rows, 0);
    table.columns = std::max(table.columns, 0);
    table.area = pixels(table.area);
    // Every position holds a cell, row by row: a blank one where none was given.
    QList<DrawnCell> grid;
    const double w = table.columns > 0 ? table.area.width() / table.columns : 0;
    const double h = table.rows > 0 ? table.area.height() / table.rows : 0;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            grid.append({r,
                         c,
                         QRectF(table.area.left() + c * w, table.area.top() + r * h, w, h),
                         {},
                         {},
                         false});
        }
    }
    for (DrawnCell& c : table.cells) {
        if (c.row >= 0 && c.row < table.rows && c.column >= 0 && c.column < table.columns) {
            c.area = pixels(c.area);
            grid[c.row * table.columns + c.column] = std::move(c);
        }
    }
    table.cells = std::move(grid);
    // An identical table raises no accessibility events.
    if (m_accessibleTable && *m_accessibleTable == table) {
        return;
    }
    const bool renamed = !m_accessibleTable || m_accessibleTable->name != table.name;
    // Held as shared const, so anything reading the table keeps a stable copy while newer ones
    // replace it.
    m_accessibleTable = std::make_shared<const DrawnTable>(std::move(table));
    // The cells first, so that the new name is read with them.
    QAccessibleEvent cells(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&cells);
    if (renamed) {
        platform::announceNameChange(this);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_autoRedraw) {
        // The kept image is copied as it stands; Paint isn't emitted.
        m_imagePainter.reset(); // flush pending drawing
        platform::drawOnPixels(p, m_image);
        return;
    }
    p.fillRect(rect(), platform::translateColor(m_backColor));
    if (!m_picture.isNull()) {
        platform::drawOnPixels(p, m_picture);
    }
    // The painter is handed to drawing calls only while Paint runs; outside it target() returns
    // null or the image painter.
    m_paintPainter = &p;
    emit Paint();
    m_paintPainter = nullptr;
}

void PictureBox::resizeEvent(QResizeEvent*) {
    // The old drawing is copied into the new cleared image at the top-left. Shrinking crops it,
    // and growing leaves the new area in the back colour, with the picture beneath.
    if (m_autoRedraw && !imageFits()) {
        QImage old = m_image;
        Cls();
        QPainter p(&m_image);
        p.drawImage(0, 0, old);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    std::apply([this](auto... a) { emit MouseDown(a...); }, mouseArgs(e));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (isClick(this, e)) {
        emit Click();
    }
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    installTextBoxAccessibility();
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::applyStored(const QVariantMap& keys) {
    applyFont(this, keys);
    // 1 aligns right and 2 centres; anything else aligns left. Text is always centred vertically.
    switch (keys.value(QStringLiteral("alignment")).toInt()) {
    case 1:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case 2:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    applyColors(this, keys);
    setReadOnly(storedBool(keys.value(QStringLiteral("locked"), false)).value_or(false));
    // BorderStyle defaults to 1; only 0 removes the frame.
    if (keys.value(QStringLiteral("borderstyle"), 1).toInt() == 0) {
        setFrame(false);
    }
    // Change is already connected, so a non-empty stored text emits one Change here.
    setText(keys.value(QStringLiteral("text")).toString());
}

void TextBox::setForeColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Text, c);
}
void TextBox::setBackColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Base, c);
}

void TextBox::mousePressEvent(QMouseEvent* e) {
    // QLineEdit handles the press first, so the cursor has moved before handlers run. Unlike the
    // other controls, Click comes on press, not release.
    QLineEdit::mousePressEvent(e);
    std::apply([this](auto... a) { emit MouseDown(a...); }, mouseArgs(e));
    if (e->button() == Qt::LeftButton) {
        emit Click();
    }
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    // The Window role makes BackColor show once setBackColor turns auto-fill on.
    setBackgroundRole(QPalette::Window);
    // Every toggle emits Click, whether the user or code made it.
    connect(this, &QCheckBox::toggled, this, [this](bool) { emit Click(); });
}

void CheckBox::applyStored(const QVariantMap& keys) {
    applyFont(this, keys);
    setText(keys.value(QStringLiteral("caption")).toString());
    applyColors(this, keys);
    // Signals are blocked so that loading the stored value emits no Click.
    const QSignalBlocker block(this);
    setChecked(keys.value(QStringLiteral("value"), 0).toInt() == 1);
}

void CheckBox::setValue(int v) {
    // Only 1 checks the box; any other value, 2 for example, clears it.
    setChecked(v == 1);
}
void CheckBox::setForeColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::WindowText, c);
}
void CheckBox::setBackColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Window, c);
    setAutoFillBackground(true);
}

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    setBackgroundRole(QPalette::Window);
    // Only the button turned on emits Click; siblings turned off emit nothing.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            emit Click();
        }
    });
}

void OptionButton::applyStored(const QVariantMap& keys) {
    applyFont(this, keys);
    setText(keys.value(QStringLiteral("caption")).toString());
    applyColors(this, keys);
    const QSignalBlocker block(this);
    setChecked(storedBool(keys.value(QStringLiteral("value"), false)).value_or(false));
}

void OptionButton::setValue(bool v) {
    // An already checked button wouldn't toggle, so Click is emitted here directly.
    if (v && isChecked()) {
        emit Click();
        return;
    }
    setChecked(v);
}

void OptionButton::setForeColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::WindowText, c);
}
void OptionButton::setBackColor(platform::OLE_COLOR c) {
    setPaletteColor(this, QPalette::Window, c);
    setAutoFillBackground(true);
}

// ---- ScrollBar

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // Reached with Tab like the other controls, and set with the arrow and page keys.
    setFocusPolicy(Qt::StrongFocus);
    // Qt's range runs from 0 to |Max-Min|. Position p is Min+p, or Min-p when Min is above Max:
    // with Min 10 and Max 0, position 3 is Value 7. While syncing, nothing is emitted.
    installScrollBarAccessibility();
    syncRange();
    connect(this, &QScrollBar::valueChanged, this, [this](int position) {
        if (m_syncing) {
            return;
        }
        const int v = m_min <= m_max ? m_min + position : m_min - position;
        if (v != m_value) {
            m_value = v;
            emit Change();
        }
    });
}

void ScrollBar::applyStored(const QVariantMap& keys) {
    // Bounds and value are 16-bit numbers; another keeps its default.
    const auto value16 = [&](const char* key, int deflt) {
        return storedInt(keys.value(QLatin1String(key)), -32768, 32767).value_or(deflt);
    };
    m_min = value16("min", 0);
    m_max = value16("max", 32767);
    m_value = value16("value", m_min);
    // SmallChange and LargeChange default to 1.
    setSingleStep(keys.value(QStringLiteral("smallchange"), 1).toInt());
    setPageStep(keys.value(QStringLiteral("largechange"), 1).toInt());
    syncRange();
}

// Qt turns the left and right arrows round on scroll bars; here they move the box their way.
void ScrollBar::keyPressEvent(QKeyEvent* e) {
    if (orientation() == Qt::Horizontal &&
        (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        // Right moves towards the end unless the layout is right to left, where Left does.
        const bool towardsEnd = (e->key() == Qt::Key_Right) != isRightToLeft();
        triggerAction(towardsEnd ? SliderSingleStepAdd : SliderSingleStepSub);
        e->accept();
        return;
    }
    QScrollBar::keyPressEvent(e);
}

// The value is clamped into the range whichever bound is larger. With Min 100, Max 0 and Value
// 150, the value becomes 100 and the position 0.
void ScrollBar::syncRange() {
    m_syncing = true;
    setRange(0, std::abs(m_max - m_min));
    m_value =
        m_min <= m_max ? std::clamp(m_value, m_min, m_max) : std::clamp(m_value, m_max, m_min);
    QScrollBar::setValue(std::abs(m_value - m_min));
    m_syncing = false;
}

void ScrollBar::setMin(int v) {
    // A value clamped by the new bound changes without a Change event; the same holds for setMax.
    m_min = v;
    syncRange();
}

void ScrollBar::setMax(int v) {
    m_max = v;
    syncRange();
}

void ScrollBar::setValue(int v) {
    // A value outside the bounds throws std::out_of_range, and an unchanged value does nothing.
    // The position is set while syncing, so the valueChanged handler stays quiet and Change is
    // emitted here exactly once.
    if (v < std::min(m_min, m_max) || v > std::max(m_min, m_max)) {
        throw std::out_of_range("Value: invalid property value");
    }
    if (v == m_value) {
        return;
    }
    m_syncing = true;
    QScrollBar::setValue(std::abs(v - m_min));
    m_syncing = false;
    m_value = v;
    emit Change();
}

} // namespace forms
