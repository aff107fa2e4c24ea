/*
 * Sizes images in device pixels for an area given in window units, draws them so that they start
 * on a whole device pixel, and reads pictures so that SVG drawings are rendered at the screen's
 * ratio. pixelsOf gives the pixel size for imageAt and for the SVG path of readWith. pixelOffsetOf
 * and drawOnPixels both remove the fraction of a pixel from a device position.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace platform {

QSize pixelsOf(QSize size, qreal ratio) {
    if (ratio == 1) {
        return size;
    }
    // Each edge is rounded up on its own: 3×5 at ratio 1.5 gives 4.5×7.5, so the image is 5×8
    // pixels.
    return {static_cast<int>(std::ceil(size.width() * ratio)),
            static_cast<int>(std::ceil(size.height() * ratio))};
}

QImage imageAt(QSize size, qreal ratio, QImage::Format format) {
    if (size.isEmpty()) {
        return {};
    }
    QImage image(pixelsOf(size, ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QPointF pixelOffsetOf(const QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF at = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * ratio;
    // Only the fraction of a pixel is kept, in the widget's units: an origin at 10.4 device pixels
    // at ratio 2 gives 0.4/2 = 0.2.
    return QPointF(at.x() - qRound(at.x()), at.y() - qRound(at.y())) / ratio;
}

void drawOnPixels(QPainter& painter, const QImage& image) {
    const QTransform& toDevice = painter.deviceTransform();
    const QPointF at = toDevice.map(QPointF(0, 0));
    painter.save();
    // Dividing by the scale turns the shift in device pixels into painter units, so the image's
    // origin lands on the nearest whole pixel.
    painter.translate((qRound(at.x()) - at.x()) / toDevice.m11(),
                      (qRound(at.y()) - at.y()) / toDevice.m22());
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

qreal screenRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

namespace {

QImage readWith(QImageReader& reader, qreal ratio) {
    const bool svg = reader.format() == "svg" || reader.format() == "svgz";
    if (svg && ratio != 1) {
        const QSize natural = reader.size();
        // An SVG whose size is unknown keeps the reader's own size, but still carries the ratio.
        if (natural.isValid()) {
            reader.setScaledSize(pixelsOf(natural, ratio));
        }
    }
    QImage image = reader.read();
    if (svg && !image.isNull()) {
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

} // namespace

QImage readPicture(const QString& path, qreal ratio) {
    QImageReader reader(path);
    return readWith(reader, ratio);
}

QImage readPicture(const QByteArray& data, qreal ratio) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readWith(reader, ratio);
}

} // namespace platform
