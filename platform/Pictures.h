// Pictures and persistent images at the screen's device pixel ratio: sized in the window's units,
// holding one pixel per pixel of the screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace platform {

// The pixels of an image that stands for an area of this size at this ratio: the size times the
// ratio, rounded up. Qt puts each edge of a widget on the device pixel boundary nearest to it (a
// window's backing store is its size times the ratio, rounded), so a widget w units wide covers
// w times the ratio pixels rounded down or up, depending on where it stands in its window.
// Rounded up, the image covers the widget wherever it stands, drawn pixel for pixel from its
// first pixel (drawOnPixels): never scaled, never short of a row, and what lies past the
// widget's last pixel is cut off.
QSize pixelsOf(QSize size, qreal ratio);

// An image for an area of this size at this ratio, not filled; null for an empty size.
QImage imageAt(QSize size, qreal ratio, QImage::Format format);

// How far the widget's origin lies from the corner of the first device pixel it covers on its
// window, in the widget's units (under half a pixel either way). A painter on the widget's image,
// moved by this offset, puts each edge on the pixel boundary the window gives it: a frame drawn
// along the widget's edges lands on its first and last pixels, as if drawn on the window itself.
QPointF pixelOffsetOf(const QWidget* widget);

// Draws an image made for the painted widget pixel for pixel from the first device pixel the
// widget covers.
void drawOnPixels(QPainter& painter, const QImage& image);

// The ratio pictures are read at: the highest of the screens'.
qreal screenRatio();

// The picture at path, or in data: an SVG drawing is rendered at its own size times the ratio,
// and carries that ratio; any other picture is read as it is stored. Null when it can't be read.
QImage readPicture(const QString& path, qreal ratio = screenRatio());
QImage readPicture(const QByteArray& data, qreal ratio = screenRatio());

} // namespace platform
