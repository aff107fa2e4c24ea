// Pictures for tests, encoded as a download would bring them.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace paneltest {

// A small one-colour PNG.
inline QByteArray png(QColor c, int size = 4) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace paneltest
