/*
 * A QWidget that shows a persistent QImage drawn by its VykPanel and forwards paint, resize,
 * mouse, key and drag events to that panel until detach clears the owner. The panel sizes the
 * image with prepareImage and draws into canvas(). image() first asks the panel to finish deferred
 * drawing, and paintEvent only copies the image to the screen. The surface also keeps the values
 * that live on the window, not in PanelState: colours, cursor, drop mode and access key, where
 * cursor and drop mode take effect as soon as they are set.
 */
#include "PanelSurface.h"

#include "PanelAccessible.h"
#include "VykPanel.h"
#include "platform/Pictures.h"
#include "platform/forms/MouseArgs.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace vykpanel {

namespace {

// Pixels per metre of a 96 dpi image.
constexpr int kDotsPerMeter96 = 3780;

// Default size: 1470 x 585 twips.
constexpr int kDefaultWidth = forms::px(1470);
constexpr int kDefaultHeight = forms::px(585);

} // namespace

// Created without a parent widget. m_owner is a plain pointer cleared by detach, and every
// forwarding handler tests it first.
PanelSurface::PanelSurface(VykPanel* owner)
    : QWidget(nullptr), m_owner(owner), m_backColor(kDefaultBackColor), m_foreColor(0x80000012u) {
    // Qt does not erase the background before paintEvent, so the handler alone decides what each
    // pixel shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    resize(kDefaultWidth, kDefaultHeight);
    installPanelAccessibility();
}

QImage& PanelSurface::image() {
    // The non-const overload goes through the const one, so both finish deferred drawing before
    // handing out the image.
    return const_cast<QImage&>(std::as_const(*this).image());
}

const QImage& PanelSurface::image() const {
    if (m_owner) {
        m_owner->drawDeferred();
    }
    return m_image;
}

bool PanelSurface::prepareImage(QSize size, qreal ratio) {
    // An empty area drops the image and its recorded size, so the next non-empty size always
    // rebuilds it.
    if (size.isEmpty()) {
        m_image = QImage();
        m_imageSize = QSize();
        return false;
    }
    // The image is rebuilt only when the size or the ratio changes. A repaint at the same size
    // draws over the existing pixels.
    if (m_imageSize != size || m_image.devicePixelRatio() != ratio) {
        m_image = platform::imageAt(size, ratio, QImage::Format_RGB32);
        // 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded to 3780.
        m_image.setDotsPerMeterX(kDotsPerMeter96);
        m_image.setDotsPerMeterY(kDotsPerMeter96);
        m_imageSize = size;
    }
    return !m_image.isNull();
}

void PanelSurface::setMousePointer(short pointer) {
    m_mousePointer = pointer;
    applyCursor();
}

void PanelSurface::setMouseIcon(const QImage& icon) {
    m_mouseIcon = icon;
    applyCursor();
}

void PanelSurface::applyCursor() {
    if (m_mousePointer == 0) {
        unsetCursor();
    } else if (m_mousePointer == 99) {
        if (m_mouseIcon.isNull()) {
            unsetCursor();
        } else {
            setCursor(QCursor(QPixmap::fromImage(m_mouseIcon)));
        }
    } else {
        // A pointer value that mousePointerShape does not map shows the arrow cursor.
        setCursor(forms::mousePointerShape(m_mousePointer).value_or(Qt::ArrowCursor));
    }
}

void PanelSurface::setDropMode(short mode) {
    m_dropMode = mode;
    // Only mode 1 accepts drops. The drag handlers below check the same value before forwarding.
    setAcceptDrops(mode == 1);
}

// Only the parts to repaint are copied, one rectangle at a time: a copy through a clip of
// several rectangles is a much slower path than a plain one. An image of more than one pixel per
// unit is placed whole on the surface's pixels, each rectangle cutting out its part.
void PanelSurface::paintEvent(QPaintEvent* event) {
    if (m_owner) {
        // The panel is asked first, so a pending repaint can be drawn into the image before it is
        // copied.
        m_owner->surfacePaintRequest();
    }
    if (m_image.isNull()) {
        return;
    }
    QPainter p(this);
    const bool onePerUnit = m_image.devicePixelRatio() == 1;
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        if (onePerUnit) {
            p.drawImage(r.topLeft(), m_image, r);
        } else {
            // With a ratio other than 1, the whole image is drawn each time, and the clip
            // rectangle limits it to this part.
            platform::drawOnPixels(p, m_image);
        }
    }
}

void PanelSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_owner) {
        m_owner->surfaceResized();
    }
}

void PanelSurface::mousePressEvent(QMouseEvent* event) {
    if (m_owner) {
        m_owner->mouseEvent(event, VykPanel::MouseAction::Down);
    }
}

void PanelSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (m_owner) {
        m_owner->mouseEvent(event, VykPanel::MouseAction::Up);
    }
}

void PanelSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_owner) {
        m_owner->mouseEvent(event, VykPanel::MouseAction::DoubleClick);
    }
}

void PanelSurface::mouseMoveEvent(QMouseEvent* event) {
    if (m_owner) {
        m_owner->mouseEvent(event, VykPanel::MouseAction::Move);
    }
}

void PanelSurface::keyPressEvent(QKeyEvent* event) {
    // A key the panel handles is consumed. Any other key goes to QWidget, which can pass it on to
    // the parent.
    if (m_owner && m_owner->keyEvent(event, true)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelSurface::keyReleaseEvent(QKeyEvent* event) {
    // A release always goes on to QWidget, whatever the panel does with it.
    if (m_owner) {
        m_owner->keyEvent(event, false);
    }
    QWidget::keyReleaseEvent(event);
}

void PanelSurface::dragEnterEvent(QDragEnterEvent* event) {
    if (m_owner && m_dropMode == 1) {
        m_owner->dragEvent(event, 0);
    }
}

void PanelSurface::dragMoveEvent(QDragMoveEvent* event) {
    if (m_owner && m_dropMode == 1) {
        m_owner->dragEvent(event, 2);
    }
}

void PanelSurface::dragLeaveEvent(QDragLeaveEvent*) {}

void PanelSurface::dropEvent(QDropEvent* event) {
    if (m_owner && m_dropMode == 1) {
        m_owner->dropEvent(event);
    }
}

} // namespace vykpanel
