/*
 * Builds a 256-entry halftone palette and copies rectangles of 32-bit pictures into a destination
 * image, leaving out one mask colour and blending pixels that carry alpha over what is already
 * there. PaintTransparentDC converts the source with asBitmap, turns the mask colour into an
 * opaque RGB value and hands both to copyRect, which clips the rectangle to the destination and
 * does the per-pixel work.
 */
#include "clsDrawPictures.h"

#include <algorithm>

namespace vykpanel {

QList<QRgb> createHalftonePalette() {
    QList<QRgb> pal;
    pal.reserve(256);
    static constexpr int kLevels[6] = {0, 51, 102, 153, 204, 255};
    for (int r : kLevels) {
        for (int g : kLevels) {
            for (int b : kLevels) {
                pal.append(qRgb(r, g, b));
            }
        }
    }
    // After the 216 cube colours, 40 greys fill the list: v = i * 255 / 39 gives 0, 6, 13, ... up
    // to 255 at i = 39.
    for (int i = 0; pal.size() < 256; ++i) {
        const int v = (i * 255) / 39;
        pal.append(qRgb(v, v, v));
    }
    return pal;
}

clsDrawPictures::clsDrawPictures() : m_hPalHalftone(createHalftonePalette()) {}

QImage asBitmap(const QImage& picture) {
    if (picture.hasAlphaChannel()) {
        return picture.format() == QImage::Format_ARGB32
                   ? picture
                   : picture.convertToFormat(QImage::Format_ARGB32);
    }
    return picture.format() == QImage::Format_RGB32 ? picture
                                                    : picture.convertToFormat(QImage::Format_RGB32);
}

namespace {

// src over dst by the alpha of src (dst is opaque).
QRgb over(QRgb src, QRgb dst) {
    const int a = qAlpha(src);
    if (a == 255) {
        return src;
    }
    // Rounded division by 255: with s = 255, d = 0 and a = 128, (32640 + 127) / 255 gives 128.
    const auto mixed = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return qRgb(mixed(qRed(src), qRed(dst)), mixed(qGreen(src), qGreen(dst)),
                mixed(qBlue(src), qBlue(dst)));
}

} // namespace

void copyRect(QImage& dest, int xDest, int yDest, int width, int height, const QImage& src,
              int xSrc, int ySrc, const QRgb* mask) {
    if (dest.isNull() || width <= 0 || height <= 0) {
        return;
    }
    const bool alpha = src.hasAlphaChannel();
    // The loop bounds clip the rectangle to dest: with xDest = -3, width 10 and a dest 5 pixels
    // wide, x runs from 3 to 7, which lands on columns 0 to 4.
    const int x0 = std::max(0, -xDest);
    const int y0 = std::max(0, -yDest);
    const int x1 = std::min(width, dest.width() - xDest);
    const int y1 = std::min(height, dest.height() - yDest);
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<QRgb*>(dest.scanLine(yDest + y));
        const int sy = ySrc + y;
        const QRgb* in = (sy >= 0 && sy < src.height())
                             ? reinterpret_cast<const QRgb*>(src.constScanLine(sy))
                             : nullptr;
        for (int x = x0; x < x1; ++x) {
            const int sx = xSrc + x;
            // Outside the source bitmap a copy reads black.
            const QRgb px = (in && sx >= 0 && sx < src.width()) ? in[sx] : 0xFF000000u;
            // The alpha is forced to 255 before the comparison, so a source pixel matches the mask
            // colour whatever its alpha, and a skipped pixel keeps what dest held.
            if (mask && (px | 0xFF000000u) == *mask) {
                continue;
            }
            QRgb& target = out[xDest + x];
            // A source without an alpha channel is written fully opaque; one with an alpha channel
            // is blended over the destination pixel.
            target = alpha ? over(px, target) : (px | 0xFF000000u);
        }
    }
}

void clsDrawPictures::PaintTransparentDC(QImage& dest, int xDest, int yDest, int Width, int Height,
                                         const QImage& src, int xSrc, int ySrc, OLE_COLOR clrMask,
                                         const QList<QRgb>* hPal) const {
    // A true-colour surface: the palette leaves plain colours unchanged.
    (void)(hPal ? hPal : &m_hPalHalftone);
    // Opaque, to match the forced-opaque pixels that copyRect compares it with.
    const QRgb mask = platform::translateColor(clrMask).rgb() | 0xFF000000u;
    copyRect(dest, xDest, yDest, Width, Height, asBitmap(src), xSrc, ySrc, &mask);
}

} // namespace vykpanel
