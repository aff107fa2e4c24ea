// The masked copy: a rectangle of a picture copied with one colour left transparent.
#pragma once

#include "PanelTypes.h"

#include <QImage>
#include <QList>
#include <QRgb>

namespace vykpanel {

class clsDrawPictures {
public:
    clsDrawPictures();

    // Copies the Width x Height rectangle at (xSrc, ySrc) of src to (xDest, yDest) of dest,
    // leaving every source pixel of colour clrMask transparent; hPal null means the object's
    // own halftone palette. Pixels outside dest are cut.
    void PaintTransparentDC(QImage& dest, int xDest, int yDest, int Width, int Height,
                            const QImage& src, int xSrc, int ySrc, OLE_COLOR clrMask,
                            const QList<QRgb>* hPal = nullptr) const;

    const QList<QRgb>& halftonePalette() const { return m_hPalHalftone; }

private:
    QList<QRgb> m_hPalHalftone;
};

// A halftone palette: the 6 x 6 x 6 colour cube and the greys.
QList<QRgb> createHalftonePalette();

// A picture as a 32-bit bitmap: ARGB32 when it has an alpha channel, RGB32 otherwise.
QImage asBitmap(const QImage& picture);

// Copies a rectangle of src (a bitmap as asBitmap gives it) into dest (RGB32); with a mask
// colour, pixels of that colour are left out. A pixel with an alpha channel is drawn over what
// lies beneath.
void copyRect(QImage& dest, int xDest, int yDest, int width, int height, const QImage& src,
              int xSrc, int ySrc, const QRgb* mask);

} // namespace vykpanel
