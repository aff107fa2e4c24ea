/*
 * Implements a button widget that paints itself. Stored property maps are applied through a table
 * of setters, and mouse, key, focus and enable events keep the hover and pressed flags up to date.
 * paintEvent draws the background, the 3D edge, the picture and the caption from that state.
 * layout() places the picture and the caption inside a padded content rectangle; painting and
 * captionRect() both use it. MouseDown reports positions in twips and Click carries m_index. A
 * handler connected to a signal may destroy the widget, so the code after such an emit checks a
 * QPointer before it touches members.
 */
#include "VykBttn.h"

#include "../forms/MouseArgs.h"
#include "../forms/StoredValue.h"
#include "../forms/Twips.h"
#include "VykBttnAccessible.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <functional>

namespace button {

namespace {

// HIMETRIC units at 96 pixels per inch: about 26.46 per pixel, so an extent of 2646 gives 100
// pixels.
constexpr qreal kHimetricPerPixel = 2540.0 / 96.0;
// How far the background moves towards the highlight colour under the pointer.
constexpr qreal kHotTint = 0.35;

// Interpolates each RGB channel linearly; alpha is not carried over. t = 0 gives a and t = 1 gives
// b; kHotTint moves 35% of the way.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

using Setter = std::function<void(VykBttn&, const QVariant&)>;

// Each helper turns a member-function pointer into a table entry. When the stored value can't be
// read, the setter is not called and the property keeps its value.
template <class F> Setter colorKey(F set) {
    return [set](VykBttn& b, const QVariant& v) {
        if (const auto c = forms::storedColor(v)) {
            (b.*set)(*c);
        }
    };
}

template <class F> Setter boolKey(F set) {
    return [set](VykBttn& b, const QVariant& v) {
        if (const auto on = forms::storedBool(v)) {
            (b.*set)(*on);
        }
    };
}

// The range goes to storedInt; a value it rejects for that range leaves the property unchanged.
template <class F> Setter intKey(F set, int lo, int hi) {
    return [set, lo, hi](VykBttn& b, const QVariant& v) {
        if (const auto n = forms::storedInt(v, lo, hi)) {
            (b.*set)(*n);
        }
    };
}

// Unlike the other helpers, this one always calls the setter. An empty or blank value clears the
// picture, since an empty path clears it in ButtonPicture::load; setMouseIcon also accepts an
// empty path and clears the icon.
template <class F> Setter pathKey(F set) {
    return [set](VykBttn& b, const QVariant& v) { (b.*set)(v.toString().trimmed()); };
}

template <class F> Setter fontKey(F set) {
    return [set](VykBttn& b, const QVariant& v) {
        if (const auto f = forms::storedFont(v)) {
            (b.*set)(*f);
        }
    };
}

// What one paint of a button depends on besides its stored look.
struct PaintState {
    QRect rect;
    bool enabled;
    bool hot;  // under the pointer and enabled
    bool down; // pressed and under the pointer
    QColor highlight;
};

struct Background {
    int backStyle; // 0: nothing is drawn
    bool gradient;
    platform::OLE_COLOR start;
    platform::OLE_COLOR end;
    int sens;  // 1: top to bottom, else left to right
    bool tint; // moved towards the highlight colour
    platform::OLE_COLOR back;
    // When set, it replaces the tinted face colour under the pointer, for a flat background only.
    std::optional<platform::OLE_COLOR> backOver;
};

struct Caption {
    // This is a reference to the button's caption, so a Caption must not outlive the string it
    // refers to.
    const QString& text;
    QFont font;
    int flags; // alignment and wrapping, as VykBttn::captionFlags gives them
    QColor color;
};

// Fills the background; answers the colour the caption stands on (for the disabled emboss),
// invalid when nothing is drawn.
QColor paintBackground(QPainter& p, const PaintState& s, const Background& b) {
    // With backStyle 0, the invalid colour returned here makes paintCaption treat the face as
    // light.
    if (b.backStyle == 0) {
        return {};
    }
    const QRect& r = s.rect;
    if (!b.gradient) {
        QColor face = platform::translateColor(b.back);
        if (s.hot) {
            face = b.backOver ? platform::translateColor(*b.backOver)
                              : mix(face, s.highlight, kHotTint);
        }
        p.fillRect(r, face);
        return face;
    }
    QColor from = platform::translateColor(b.start);
    QColor to = platform::translateColor(b.end);
    // For gradients, hover only tints the two ends; backOver is not used.
    if (b.tint) {
        from = mix(from, s.highlight, kHotTint);
        to = mix(to, s.highlight, kHotTint);
    }
    // Pixel centres of the first and last row or column carry the two ends exactly.
    const QPointF first(r.left() + 0.5, r.top() + 0.5);
    // For a 100x20 rect at the origin, first is (0.5, 0.5) and last is (0.5, 19.5) top to bottom,
    // or (99.5, 0.5) left to right.
    const QPointF last =
        b.sens == 1 ? QPointF(first.x(), r.bottom() + 0.5) : QPointF(r.right() + 0.5, first.y());
    QLinearGradient g(first, last);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(r, g);
    // The gradient's midpoint stands for the face behind the caption.
    return mix(from, to, 0.5);
}

// A thin raised (or, while pressed, sunken) 3D edge, and a highlight frame when hot.
void paintEdge(QPainter& p, const PaintState& s, int appearance) {
    const QRect& r = s.rect;
    // With appearance 1: light on top and left, dark on bottom and right; pressed swaps them. The
    // rect needs at least 2x2 pixels so that the spans are not negative.
    if (appearance == 1 && r.width() > 1 && r.height() > 1) {
        const QColor light(255, 255, 255, 150);
        const QColor dark(0, 0, 0, 110);
        const QColor& topLeft = s.down ? dark : light;
        const QColor& bottomRight = s.down ? light : dark;
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), bottomRight);
    }
    if (s.hot && r.width() > 4 && r.height() > 4) {
        QColor frame = s.highlight;
        frame.setAlpha(170);
        // With appearance 1, the frame sits inside the 3D edge.
        const QRect inner = appearance == 1 ? r.adjusted(1, 1, -1, -1) : r;
        p.setPen(QPen(frame, 1));
        p.setBrush(Qt::NoBrush);
        // A 1-pixel outline covers width+1 pixels, so the rect is shrunk by one to keep the frame
        // inside.
        p.drawRect(inner.adjusted(0, 0, -1, -1));
    }
}

// Draws the picture at its place, faded when it stands for a disabled button.
void paintPicture(QPainter& p, const QRect& target, const QPixmap& pm, bool greyed) {
    if (greyed) {
        p.setOpacity(0.45);
    }
    p.drawPixmap(target, pm);
    // The opacity is reset so that the caption drawn afterwards is not faded.
    p.setOpacity(1);
}

void paintCaption(QPainter& p, const PaintState& s, const QRect& content, const QColor& face,
                  const Caption& c) {
    p.setFont(c.font);
    if (s.enabled) {
        p.setPen(c.color);
        p.drawText(content, c.flags, c.text);
        return;
    }
    // Greyed: an engraved caption that reads on light and dark faces alike.
    const bool darkFace = face.isValid() && face.lightnessF() < 0.45;
    p.setPen(darkFace ? QColor(0, 0, 0, 120) : QColor(255, 255, 255, 200));
    p.drawText(content.translated(1, 1), c.flags, c.text);
    p.setPen(darkFace ? QColor(190, 190, 190) : QColor(128, 128, 128));
    p.drawText(content, c.flags, c.text);
}

} // namespace

VykBttn::VykBttn(QWidget* parent) : QWidget(parent) {
    // Mouse tracking delivers moves while no button is held; strong focus matches takefocusonclick
    // being on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    installButtonAccessibility();
}

VykBttn::~VykBttn() = default;

// Keys are matched case-insensitively; any key the table doesn't name is ignored. The table is
// built once and shared by all buttons.
void VykBttn::applyStored(const QVariantMap& keys) {
    // Extents are applied by one setter for both keys.
    std::optional<int> extentX, extentY;
    static const QHash<QString, Setter> kSetters = {
        {QStringLiteral("caption"),
         [](VykBttn& b, const QVariant& v) { b.setCaption(v.toString()); }},
        {QStringLiteral("font"), fontKey(&VykBttn::setCaptionFont)},
        {QStringLiteral("fontover"), fontKey(&VykBttn::setFontOver)},
        {QStringLiteral("forecolor"), colorKey(&VykBttn::setForeColor)},
        {QStringLiteral("backcolor"), colorKey(&VykBttn::setBackColor)},
        {QStringLiteral("backcolorover"),
         [](VykBttn& b, const QVariant& v) {
             if (const auto c = forms::storedColor(v)) {
                 b.setBackColorOver(*c);
             }
         }},
        {QStringLiteral("backstyle"), intKey(&VykBttn::setBackStyle, 0, 1)},
        {QStringLiteral("gradientbackcolor"), boolKey(&VykBttn::setGradientBackColor)},
        {QStringLiteral("gradientcolorstart"), colorKey(&VykBttn::setGradientColorStart)},
        {QStringLiteral("gradientcolorend"), colorKey(&VykBttn::setGradientColorEnd)},
        {QStringLiteral("gradientsens"), intKey(&VykBttn::setGradientSens, 0, 1)},
        {QStringLiteral("highlightcaption"), boolKey(&VykBttn::setHighlightCaption)},
        {QStringLiteral("highlightcolor"), colorKey(&VykBttn::setHighlightColor)},
        {QStringLiteral("appearance"), intKey(&VykBttn::setAppearance, 0, 1)},
        {QStringLiteral("picture"), pathKey(&VykBttn::setPicture)},
        {QStringLiteral("overpicture"), pathKey(&VykBttn::setOverPicture)},
        {QStringLiteral("disabledpicture"), pathKey(&VykBttn::setDisabledPicture)},
        {QStringLiteral("picturealign"), intKey(&VykBttn::setPictureAlign, 0, 4)},
        {QStringLiteral("captionalign"), intKey(&VykBttn::setCaptionAlign, 0, 2)},
        {QStringLiteral("enabled"), boolKey(&VykBttn::setEnabled)},
        {QStringLiteral("takefocusonclick"), boolKey(&VykBttn::setTakeFocusOnClick)},
        {QStringLiteral("mousepointer"),
         [](VykBttn& b, const QVariant& v) {
             if (const auto n = forms::storedInt(v)) {
                 b.setMousePointer(*n);
             }
         }},
        {QStringLiteral("mouseicon"), pathKey(&VykBttn::setMouseIcon)},
        {QStringLiteral("wordbreak"), boolKey(&VykBttn::setWordBreak)},
    };
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        const QString key = it.key().toLower();
        if (key == QLatin1String("_extentx")) {
            // Extents are HIMETRIC values, accepted from 0 up to 2^24.
            extentX = forms::storedInt(it.value(), 0, 1 << 24);
        } else if (key == QLatin1String("_extenty")) {
            extentY = forms::storedInt(it.value(), 0, 1 << 24);
        } else if (const auto set = kSetters.constFind(key); set != kSetters.constEnd()) {
            (*set)(*this, it.value());
        }
    }
    // A missing extent takes that dimension from sizeHint(). sizeHint() already returns m_extent
    // once that is non-empty, so a later map with only _extentx keeps the earlier height. For
    // example, _extentx 2646 alone gives width 100.
    if (extentX || extentY) {
        const QSize hint = sizeHint();
        m_extent = QSize(extentX ? qRound(*extentX / kHimetricPerPixel) : hint.width(),
                         extentY ? qRound(*extentY / kHimetricPerPixel) : hint.height());
        updateGeometry();
    }
}

void VykBttn::setGradientColorStart(platform::OLE_COLOR c) {
    put(m_gradientStart, c);
}

void VykBttn::setGradientColorEnd(platform::OLE_COLOR c) {
    put(m_gradientEnd, c);
}

void VykBttn::setForeColor(platform::OLE_COLOR c) {
    put(m_foreColor, c);
}

void VykBttn::setHighlightColor(platform::OLE_COLOR c) {
    put(m_highlightColor, c);
}

void VykBttn::setBackColor(platform::OLE_COLOR c) {
    put(m_backColor, c);
}

void VykBttn::setBackColorOver(std::optional<platform::OLE_COLOR> c) {
    put(m_backColorOver, c);
}

void VykBttn::setBackStyle(int style) {
    put(m_backStyle, style);
}

void VykBttn::setGradientBackColor(bool on) {
    put(m_gradient, on);
}

void VykBttn::setGradientSens(int sens) {
    put(m_gradientSens, sens);
}

void VykBttn::setHighlightCaption(bool on) {
    put(m_highlightCaption, on);
}

void VykBttn::setAppearance(int appearance) {
    put(m_appearance, appearance);
}

void VykBttn::setCaptionAlign(int align) {
    put(m_captionAlign, align);
}

void VykBttn::setPictureAlign(int align) {
    put(m_pictureAlign, align);
}

void VykBttn::setWordBreak(bool on) {
    put(m_wordBreak, on);
}

void VykBttn::setTakeFocusOnClick(bool on) {
    // Only the focus policy changes; press() reads it before taking focus.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void VykBttn::setFontOver(const QFont& f) {
    put(m_fontOver, f);
}

bool VykBttn::setPicture(const QString& path) {
    return loadPicture(m_picture, path, ButtonPicture::Read::Now);
}

// The pointer's and the disabled state's pictures are not needed to show the button: read when
// first drawn.
bool VykBttn::setOverPicture(const QString& path) {
    return loadPicture(m_overPicture, path, ButtonPicture::Read::WhenDrawn);
}

bool VykBttn::setDisabledPicture(const QString& path) {
    return loadPicture(m_disabledPicture, path, ButtonPicture::Read::WhenDrawn);
}

bool VykBttn::setMousePointer(int pointer) {
    // 0 and 99 are accepted even without a shape; applyCursor uses 99 to select the icon from
    // m_mouseIcon.
    if (pointer != 0 && pointer != 99 && !forms::mousePointerShape(pointer)) {
        return false;
    }
    m_mousePointer = pointer;
    applyCursor();
    return true;
}

bool VykBttn::setMouseIcon(const QString& path) {
    // The icon is checked by loading it once; an empty path is accepted and clears it.
    if (!path.isEmpty() && QPixmap(path).isNull()) {
        return false;
    }
    m_mouseIcon = path;
    applyCursor();
    return true;
}

bool VykBttn::loadPicture(ButtonPicture& picture, const QString& path, ButtonPicture::Read read) {
    const bool ok = picture.load(path, read);
    // The repaint is requested whether the load succeeded or not.
    update();
    return ok;
}

void VykBttn::applyCursor() {
    // 99 without an icon falls through to the shape lookup, and when that has no shape, to the
    // default cursor.
    if (m_mousePointer == 99 && !m_mouseIcon.isEmpty()) {
        setCursor(QCursor(QPixmap(m_mouseIcon)));
    } else if (const auto shape = forms::mousePointerShape(m_mousePointer)) {
        setCursor(*shape);
    } else {
        unsetCursor();
    }
}

void VykBttn::setCaption(const QString& s) {
    // An unchanged caption returns early, with no repaint and no name announcement.
    if (s == m_caption) {
        return;
    }
    put(m_caption, s);
    // A name given wins over the caption: then the name read stays as it was.
    if (accessibleName().trimmed().isEmpty()) {
        platform::announceNameChange(this);
    }
}

void VykBttn::Refresh() {
    // Paints at once rather than later, as update() would; a hidden button does nothing.
    if (isVisible()) {
        repaint();
    }
}

void VykBttn::setToolTipText(const QString& s) {
    setToolTip(s);
    // A tip on screen while the pointer is over this button goes away at once when its text is
    // cleared.
    if (s.isEmpty() && QToolTip::isVisible() && m_hover) {
        QToolTip::hideText();
    }
}

QSize VykBttn::sizeHint() const {
    // A stored extent wins. Otherwise, a caption 60 pixels wide in a font 15 pixels high gives
    // 76x23; the size uses font(), not the hover font.
    if (!m_extent.isEmpty()) {
        return m_extent;
    }
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_caption) + 16, fm.height() + 8);
}

bool VykBttn::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Enter: {
        m_hover = true;
        // A press whose release went to a window move leaves no release behind.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            m_pressed = false;
        }
        // A MouseEnter handler may destroy the button, so the repaint waits on the pointer check.
        QPointer<VykBttn> self(this);
        emit MouseEnter();
        if (self) {
            update();
        }
        return true;
    }
    case QEvent::Leave:
        m_hover = false;
        update();
        return true;
    // While a modal window is up, the Leave, the release and the Enter go to it: the press is
    // dropped when it opens, and the pointer read again when it closes.
    case QEvent::WindowBlocked:
        m_hover = false;
        m_pressed = false;
        update();
        return QWidget::event(e);
    case QEvent::WindowUnblocked:
        // The hover flag is worked out again from the pointer's position, because the Enter went
        // to the modal window.
        m_hover = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
        update();
        return QWidget::event(e);
    case QEvent::ToolTip: {
        const QString text = toolTip();
        if (text.isEmpty()) {
            QToolTip::hideText();
            // An empty tip hides any tip on screen; the event is still handled here.
            e->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, this, rect());
        }
        return true;
    }
    default:
        return QWidget::event(e);
    }
}

void VykBttn::press(QMouseEvent* e) {
    const int b = forms::mouseButtonCode(e->button());
    // MouseDown comes first: a handler may start a window move, or unload the window.
    QPointer<VykBttn> self(this);
    // The pointer's position goes out in twips: pixels times kTwipsPerPixel.
    emit MouseDown(b, forms::shiftCode(e->modifiers()),
                   static_cast<float>(e->position().x() * forms::kTwipsPerPixel),
                   static_cast<float>(e->position().y() * forms::kTwipsPerPixel));
    if (!self) {
        return;
    }
    // Only a left press on an enabled, still-visible button takes focus and shows as pressed; a
    // MouseDown handler may have hidden or disabled it.
    if (e->button() == Qt::LeftButton && isEnabled() && isVisible()) {
        if (focusPolicy() != Qt::NoFocus) {
            setFocus(Qt::MouseFocusReason);
        }
        // Pressed, it is under the pointer, whether an Enter came or not.
        m_hover = true;
        setPressed(true);
    }
    e->accept();
}

void VykBttn::mousePressEvent(QMouseEvent* e) {
    press(e);
}

// The second press of a double click is an ordinary press: fast clicks each count.
void VykBttn::mouseDoubleClickEvent(QMouseEvent* e) {
    press(e);
}

void VykBttn::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Releases are always accepted. Click needs a left press this button saw and a release inside
    // it: dragged out and released outside, the press ends with no Click.
    if (e->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    setPressed(false);
    if (isEnabled() && rect().contains(e->position().toPoint())) {
        emit Click(m_index);
    }
}

void VykBttn::mouseMoveEvent(QMouseEvent* e) {
    // A move with the left button up means its release was missed, so the press ends here.
    if (m_pressed && !(e->buttons() & Qt::LeftButton)) {
        setPressed(false);
    }
    const bool inside = rect().contains(e->position().toPoint());
    // Hover is only tracked here during a press, so the pressed look follows the pointer;
    // otherwise Enter and Leave keep it.
    if (inside != m_hover && m_pressed) {
        m_hover = inside;
        update();
    }
    e->accept();
}

void VykBttn::keyPressEvent(QKeyEvent* e) {
    // PressKeys decides which keys act as a click; click() emits only while the button is enabled.
    if (platform::PressKeys::presses(e)) {
        click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void VykBttn::click() {
    if (isEnabled()) {
        emit Click(m_index);
    }
}

void VykBttn::focusInEvent(QFocusEvent* e) {
    // m_keys follows focus, which paintFrame later uses to draw the focus frame.
    m_keys.focusChanged(this, e);
    QWidget::focusInEvent(e);
}

void VykBttn::focusOutEvent(QFocusEvent* e) {
    // Losing focus drops a press, so the button doesn't stay down.
    setPressed(false);
    m_keys.focusChanged(this, e);
    QWidget::focusOutEvent(e);
}

void VykBttn::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        // A disabled button can't stay pressed; its release would bring no Click.
        if (!isEnabled()) {
            m_pressed = false;
        }
        update();
    } else if (e->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(e);
}

// Hidden under the pointer, a button gets no Leave: it comes back neither hot nor pressed.
void VykBttn::hideEvent(QHideEvent* e) {
    m_hover = false;
    m_pressed = false;
    QWidget::hideEvent(e);
}

void VykBttn::setPressed(bool on) {
    // A repaint is requested only when the flag actually changes.
    if (m_pressed != on) {
        m_pressed = on;
        update();
    }
}

// The content is the rect inset by 3 pixels on the sides and 2 on top and bottom; a 100x30 button
// gives 94x26 at (3,2). Pressed, everything shifts by (1,1). The picture is fitted to that whole
// box, and then the caption gets the room left beside, above or below it.
VykBttn::Layout VykBttn::layout(const ButtonPicture& pic, bool down, const QFont& font) const {
    Layout l;
    QRect content = rect().adjusted(3, 2, -3, -2);
    if (down) {
        content.translate(1, 1);
    }
    l.box = content.size();
    l.caption = content;
    if (pic.isNull() || content.isEmpty()) {
        return l;
    }
    constexpr int kGap = 4;
    const QSize size = pic.fittedSize(content.size());
    // With no caption, the picture is always centred.
    int align = m_caption.isEmpty() ? int(PictureCenter) : m_pictureAlign;
    if (align == PictureLeft || align == PictureRight) {
        // A caption that can't be read whole beside the picture goes under it when it can be
        // read there.
        const QFontMetrics fm(font);
        const auto fits = [&](const QRect& room) {
            const QRect r = fm.boundingRect(room, captionFlags(), m_caption);
            return r.width() <= room.width() && r.height() <= room.height();
        };
        const int side = size.width() + kGap;
        const QRect beside = align == PictureLeft ? content.adjusted(side, 0, 0, 0)
                                                  : content.adjusted(0, 0, -side, 0);
        // The move under the picture is made only when the caption fits there whole; otherwise the
        // picture stays on its side.
        if (!fits(beside) && fits(content.adjusted(0, size.height() + 1, 0, 0))) {
            align = PictureTop;
        }
    }
    QRect target(QPoint(0, 0), size);
    target.moveCenter(content.center());
    switch (align) {
    case PictureLeft:
        target.moveLeft(content.left());
        content.setLeft(target.right() + kGap);
        break;
    case PictureRight:
        target.moveRight(content.right());
        content.setRight(target.left() - kGap);
        break;
    case PictureTop:
        target.moveTop(content.top());
        content.setTop(target.bottom() + 1);
        break;
    case PictureBottom:
        target.moveBottom(content.bottom());
        content.setBottom(target.top() - 1);
        break;
    // A centred picture (and any other alignment value) leaves the caption the whole content area,
    // drawn over the picture.
    default:
        break;
    }
    l.picture = target;
    l.caption = content;
    return l;
}

QRect VykBttn::captionRect(bool hot) const {
    // Uses the main picture and the unpressed layout, whatever picture is shown and whatever the
    // press state.
    return layout(m_picture, false, hot ? fontOver() : font()).caption;
}

int VykBttn::captionFlags() const {
    const int wrap = m_wordBreak ? Qt::TextWordWrap : Qt::TextSingleLine;
    const int align = m_captionAlign == CaptionLeft    ? Qt::AlignLeft
                      : m_captionAlign == CaptionRight ? Qt::AlignRight
                                                       : Qt::AlignHCenter;
    return Qt::AlignVCenter | wrap | align;
}

void VykBttn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool enabled = isEnabled();
    const bool hot = m_hover && enabled;
    const PaintState s{rect(), enabled, hot, isDown(), platform::translateColor(m_highlightColor)};

    const QColor face =
        paintBackground(p, s,
                        {m_backStyle, m_gradient, m_gradientStart, m_gradientEnd, m_gradientSens,
                         hot && !m_highlightCaption, m_backColor, m_backColorOver});
    paintEdge(p, s, m_appearance);

    // A disabled picture wins when the button is disabled, then the pointer picture when it is
    // hot, then the main picture.
    ButtonPicture* pic = &m_picture;
    if (!enabled && !m_disabledPicture.isNull()) {
        pic = &m_disabledPicture;
    } else if (hot && !m_overPicture.isNull()) {
        pic = &m_overPicture;
    }
    const QFont captionFont = hot ? fontOver() : font();
    const Layout place = layout(*pic, s.down, captionFont);
    if (!place.picture.isEmpty()) {
        // Fading applies only when a disabled button falls back to its main picture.
        paintPicture(p, place.picture, pic->fitted(place.box, devicePixelRatioF()),
                     !enabled && pic == &m_picture);
    }

    if (!m_caption.isEmpty()) {
        const QColor color =
            hot && m_highlightCaption ? s.highlight : platform::translateColor(m_foreColor);
        paintCaption(p, s, place.caption, face, {m_caption, captionFont, captionFlags(), color});
    }

    // The focus frame is drawn last, over everything, in the caption's colour.
    m_keys.paintFrame(p, this, s.rect, platform::translateColor(m_foreColor));
}

} // namespace button
