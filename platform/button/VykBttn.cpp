#include "VykBttn.h"

#include "../forms/MouseArgs.h"
#include "../forms/StoredValue.h"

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

constexpr int kTwipsPerPixel = 15;
constexpr qreal kHimetricPerPixel = 2540.0 / 96.0;
// How far the background moves towards the highlight colour under the pointer.
constexpr qreal kHotTint = 0.35;

QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

using Setter = std::function<void(VykBttn&, const QVariant&)>;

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

template <class F> Setter intKey(F set, int lo, int hi) {
    return [set, lo, hi](VykBttn& b, const QVariant& v) {
        if (const auto n = forms::storedInt(v, lo, hi)) {
            (b.*set)(*n);
        }
    };
}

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

} // namespace

VykBttn::VykBttn(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

VykBttn::~VykBttn() = default;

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
            extentX = forms::storedInt(it.value(), 0, 1 << 24);
        } else if (key == QLatin1String("_extenty")) {
            extentY = forms::storedInt(it.value(), 0, 1 << 24);
        } else if (const auto set = kSetters.constFind(key); set != kSetters.constEnd()) {
            (*set)(*this, it.value());
        }
    }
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
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void VykBttn::setFontOver(const QFont& f) {
    put(m_fontOver, f);
}

bool VykBttn::setPicture(const QString& path) {
    return loadPicture(m_picture, path);
}

bool VykBttn::setOverPicture(const QString& path) {
    return loadPicture(m_overPicture, path);
}

bool VykBttn::setDisabledPicture(const QString& path) {
    return loadPicture(m_disabledPicture, path);
}

bool VykBttn::setMousePointer(int pointer) {
    if (pointer != 0 && pointer != 99 && !forms::mousePointerShape(pointer)) {
        return false;
    }
    m_mousePointer = pointer;
    applyCursor();
    return true;
}

bool VykBttn::setMouseIcon(const QString& path) {
    if (!path.isEmpty() && QPixmap(path).isNull()) {
        return false;
    }
    m_mouseIcon = path;
    applyCursor();
    return true;
}

bool VykBttn::loadPicture(ButtonPicture& picture, const QString& path) {
    const bool ok = picture.load(path);
    update();
    return ok;
}

void VykBttn::applyCursor() {
    if (m_mousePointer == 99 && !m_mouseIcon.isEmpty()) {
        setCursor(QCursor(QPixmap(m_mouseIcon)));
    } else if (const auto shape = forms::mousePointerShape(m_mousePointer)) {
        setCursor(*shape);
    } else {
        unsetCursor();
    }
}

void VykBttn::setCaption(const QString& s) {
    put(m_caption, s);
}

void VykBttn::Refresh() {
    if (isVisible()) {
        repaint();
    }
}

void VykBttn::setToolTipText(const QString& s) {
    setToolTip(s);
    if (s.isEmpty() && QToolTip::isVisible() && m_hover) {
        QToolTip::hideText();
    }
}

QSize VykBttn::sizeHint() const {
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
    case QEvent::ToolTip: {
        const QString text = toolTip();
        if (text.isEmpty()) {
            QToolTip::hideText();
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
    emit MouseDown(b, forms::shiftCode(e->modifiers()),
                   static_cast<float>(e->position().x() * kTwipsPerPixel),
                   static_cast<float>(e->position().y() * kTwipsPerPixel));
    if (!self) {
        return;
    }
    if (e->button() == Qt::LeftButton && isEnabled() && isVisible()) {
        if (focusPolicy() != Qt::NoFocus) {
            setFocus(Qt::MouseFocusReason);
        }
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
    if (e->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    setPressed(false);
    if (isEnabled() && rect().contains(e->position().toPoint())) {
        emit Click(m_index);
    }
}

void VykBttn::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressed && !(e->buttons() & Qt::LeftButton)) {
        setPressed(false);
    }
    const bool inside = rect().contains(e->position().toPoint());
    if (inside != m_hover && m_pressed) {
        m_hover = inside;
        update();
    }
    e->accept();
}

void VykBttn::keyPressEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat() &&
        (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        emit Click(m_index);
        return;
    }
    QWidget::keyPressEvent(e);
}

void VykBttn::focusInEvent(QFocusEvent* e) {
    m_keyboardFocus = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                      e->reason() == Qt::ShortcutFocusReason;
    update();
    QWidget::focusInEvent(e);
}

void VykBttn::focusOutEvent(QFocusEvent* e) {
    m_keyboardFocus = false;
    setPressed(false);
    update();
    QWidget::focusOutEvent(e);
}

void VykBttn::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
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
    if (m_pressed != on) {
        m_pressed = on;
        update();
    }
}

void VykBttn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool enabled = isEnabled();
    const bool hot = m_hover && enabled;
    const bool down = m_pressed && m_hover && enabled;
    const QColor highlight = platform::translateColor(m_highlightColor);
    const bool tint = hot && !m_highlightCaption;

    // Background.
    QColor face; // the colour the caption stands on, for the disabled emboss
    if (m_backStyle != 0) {
        if (m_gradient) {
            QColor a = platform::translateColor(m_gradientStart);
            QColor b = platform::translateColor(m_gradientEnd);
            if (tint) {
                a = mix(a, highlight, kHotTint);
                b = mix(b, highlight, kHotTint);
            }
            // Pixel centres of the first and last row or column carry the two ends exactly.
            const QPointF from(r.left() + 0.5, r.top() + 0.5);
            const QPointF to = m_gradientSens == 1 ? QPointF(from.x(), r.bottom() + 0.5)
                                                   : QPointF(r.right() + 0.5, from.y());
            QLinearGradient g(from, to);
            g.setColorAt(0, a);
            g.setColorAt(1, b);
            p.fillRect(r, g);
            face = mix(a, b, 0.5);
        } else {
            face = platform::translateColor(m_backColor);
            if (hot) {
                face = m_backColorOver ? platform::translateColor(*m_backColorOver)
                                       : mix(face, highlight, kHotTint);
            }
            p.fillRect(r, face);
        }
    }

    // Edge: a thin raised (or, while pressed, sunken) 3D edge, and a highlight frame when hot.
    if (m_appearance == 1 && r.width() > 1 && r.height() > 1) {
        const QColor light(255, 255, 255, 150);
        const QColor dark(0, 0, 0, 110);
        const QColor& topLeft = down ? dark : light;
        const QColor& bottomRight = down ? light : dark;
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), bottomRight);
    }
    if (hot && r.width() > 4 && r.height() > 4) {
        QColor frame = highlight;
        frame.setAlpha(170);
        const QRect inner = m_appearance == 1 ? r.adjusted(1, 1, -1, -1) : r;
        p.setPen(QPen(frame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(inner.adjusted(0, 0, -1, -1));
    }

    QRect content = r.adjusted(3, 2, -3, -2);
    if (down) {
        content.translate(1, 1);
    }

    // Picture.
    ButtonPicture* pic = &m_picture;
    if (!enabled && !m_disabledPicture.isNull()) {
        pic = &m_disabledPicture;
    } else if (hot && !m_overPicture.isNull()) {
        pic = &m_overPicture;
    }
    if (!pic->isNull() && !content.isEmpty()) {
        const QPixmap& pm = pic->fitted(content.size(), devicePixelRatioF());
        const QSize ps = pm.deviceIndependentSize().toSize();
        const int align = m_caption.isEmpty() ? int(PictureCenter) : m_pictureAlign;
        QRect target(QPoint(0, 0), ps);
        target.moveCenter(content.center());
        constexpr int kGap = 4;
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
        default:
            break;
        }
        const bool greyed = !enabled && pic == &m_picture;
        if (greyed) {
            p.setOpacity(0.45);
        }
        p.drawPixmap(target, pm);
        p.setOpacity(1);
    }

    // Caption.
    if (!m_caption.isEmpty()) {
        p.setFont(hot && m_fontOver ? *m_fontOver : font());
        int flags = Qt::AlignVCenter | (m_wordBreak ? Qt::TextWordWrap : Qt::TextSingleLine);
        flags |= m_captionAlign == CaptionLeft    ? Qt::AlignLeft
                 : m_captionAlign == CaptionRight ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
        if (enabled) {
            p.setPen(hot && m_highlightCaption ? highlight : platform::translateColor(m_foreColor));
            p.drawText(content, flags, m_caption);
        } else {
            // Greyed: an engraved caption that reads on light and dark faces alike.
            const bool darkFace = face.isValid() && face.lightnessF() < 0.45;
            p.setPen(darkFace ? QColor(0, 0, 0, 120) : QColor(255, 255, 255, 200));
            p.drawText(content.translated(1, 1), flags, m_caption);
            p.setPen(darkFace ? QColor(190, 190, 190) : QColor(128, 128, 128));
            p.drawText(content, flags, m_caption);
        }
    }

    if (m_keyboardFocus && hasFocus() && r.width() > 6 && r.height() > 6) {
        QPen pen(platform::translateColor(m_foreColor), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

} // namespace button
