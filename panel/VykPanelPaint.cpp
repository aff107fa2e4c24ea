// Drawing the panel into the surface's persistent image.
#include "VykPanel.h"

#include "Logging.h"
#include "PanelDraw.h"
#include "modSoftButton.h"

#include <platform/Errors.h>
#include <platform/Pictures.h>

#include <QFontMetrics>
#include <QPainter>

namespace vykpanel {

namespace {

QColor colorOfEntry(std::uint32_t e) {
    return QColor(static_cast<int>(e & 0xFF), static_cast<int>((e >> 8) & 0xFF),
                  static_cast<int>((e >> 16) & 0xFF));
}

// A painter on the panel's image that draws each edge on the pixel the window gives it.
class OnPixels : public QPainter {
public:
    OnPixels(QImage& img, QPointF offset) : QPainter(&img) { translate(offset); }
};

// Bands two units thick, each in its entry of the gradient table, down (vertical) or across an
// area of this size.
void paintGradient(QImage& img, QPointF offset, QSize size, short sens, OLE_COLOR start,
                   OLE_COLOR end) {
    if (sens != Vertical && sens != Horizontal) {
        return;
    }
    const bool vertical = sens == Vertical;
    const int length = vertical ? size.height() : size.width();
    std::vector<std::uint32_t> table(static_cast<std::size_t>(idiv(length, 2) + 1));
    BuildGradient(table, start, end);
    OnPixels p(img, offset);
    for (int at = 0; at <= length; at += 2) {
        const QRect band =
            vertical ? QRect(0, at, size.width(), 2) : QRect(at, 0, 2, size.height());
        p.fillRect(band, colorOfEntry(table[static_cast<std::size_t>(idiv(at, 2))]));
    }
}

void paintBorder(QImage& img, QPointF offset, QSize size, short borderStyle) {
    if (const auto e = edgeOfBorderStyle(borderStyle)) {
        OnPixels p(img, offset);
        drawEdge(p, QRect(QPoint(0, 0), size), e->edge, e->flags);
    }
}

// The picture with as many pixels per unit as the image it is tiled into: a picture read at
// another ratio is resized pixel for pixel, so that its mask colour stays exact.
QImage atRatioOf(const QImage& picture, const QImage& img) {
    const qreal ratio = img.devicePixelRatio();
    if (picture.devicePixelRatio() == ratio) {
        return picture;
    }
    const QSizeF units = picture.deviceIndependentSize();
    const QSize pixels(qMax(1, qRound(units.width() * ratio)),
                       qMax(1, qRound(units.height() * ratio)));
    QImage resized = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    resized.setDevicePixelRatio(ratio);
    return resized;
}

// Text with "&" markers: the marked character underlined, "&&" shown as "&".
void drawPrefixText(QPainter& p, const QPoint& at, const QString& text, const QColor& color) {
    p.setPen(color);
    p.drawText(QRect(at, QSize(1, 1)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine |
                   Qt::TextDontClip,
               text);
}

} // namespace

// Rebuilds the whole picture: background, gradient, picture, caption, border. Each step stands
// alone. A hidden panel only counts the repaint: its drawing waits for the image to be needed.
void VykPanel::PaintPanel() {
    PanelSurface* s = m_surface;
    if (!s) {
        return;
    }
    ++m_paintCount;
    if (!s->isVisible() && !m_imageLent) {
        m_deferredSize = s->size();
        return;
    }
    drawPanel(s->size());
    s->update();
}

// The waiting drawing, as the last repaint would have drawn it.
void VykPanel::drawDeferred() {
    if (m_deferredSize && m_surface) {
        drawPanel(*m_deferredSize);
    }
}

VykPanel::PaintInputs VykPanel::paintInputs(QSize size) const {
    const PanelSurface* s = m_surface;
    return PaintInputs{size,
                       s->devicePixelRatioF(),
                       platform::pixelOffsetOf(s),
                       s->backColor(),
                       s->foreColor(),
                       s->font(),
                       m_Enabled,
                       m_Picture.cacheKey(),
                       m_GradientBackColor,
                       m_UseMaskColor,
                       m_GradientSens,
                       m_CaptionAlign,
                       m_CaptionSens,
                       m_BorderStyle,
                       m_GradientColorStart,
                       m_GradientColorEnd,
                       m_MaskColor,
                       m_Caption};
}

// The image covers the surface's pixels from the first one (the picture's tiles start there);
// the other steps draw at the surface's place on the window's pixels.
void VykPanel::drawPanel(QSize size) {
    PanelSurface* s = m_surface;
    m_deferredSize.reset();
    m_drawnFrom.reset();
    if (!s->prepareImage(size, s->devicePixelRatioF())) {
        return;
    }
    ++m_drawCount;
    const PaintInputs inputs = paintInputs(size);
    QImage& img = s->canvas();
    img.fill(platform::translateColor(s->backColor()));
    platform::ignoreErrors(lcPanel, "painting the gradient", [&] {
        if (m_GradientBackColor) {
            paintGradient(img, inputs.offset, size, m_GradientSens, m_GradientColorStart,
                          m_GradientColorEnd);
        }
    });
    platform::ignoreErrors(lcPanel, "tiling the picture", [this] { TilePicture(); });
    platform::ignoreErrors(lcPanel, "drawing the caption", [&] {
        OnPixels p(img, inputs.offset);
        DrawCaption(p, m_Caption);
    });
    platform::ignoreErrors(lcPanel, "drawing the border",
                           [&] { paintBorder(img, inputs.offset, size, m_BorderStyle); });
    m_drawnFrom = inputs;
}

// The picture tiled from the top-left corner, columns outside and rows inside; the last row and
// column are cut at the edge. The copies go pixel for pixel, the picture at the image's ratio.
void VykPanel::TilePicture() {
    if (m_Picture.isNull() || !m_surface) {
        return;
    }
    m_hPalHalftone = m_DrawPictures ? &m_DrawPictures->halftonePalette() : nullptr;
    // The host's palette does not change plain colours on a true-colour surface.
    const QList<QRgb>* palette = m_hPalHalftone;
    QImage& img = m_surface->canvas();
    const QImage bitmap = asBitmap(atRatioOf(m_Picture, img));
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    if (bw > 0 && bh > 0) {
        const int cols = idiv(img.width(), bw);
        const int rows = idiv(img.height(), bh);
        for (int i = 0; i <= cols; ++i) {
            for (int j = 0; j <= rows; ++j) {
                const int x = i * bw;
                const int y = j * bh;
                if (!m_UseMaskColor) {
                    copyRect(img, x, y, bw, bh, bitmap, 0, 0, nullptr);
                } else if (m_DrawPictures) {
                    m_DrawPictures->PaintTransparentDC(img, x, y, bw, bh, bitmap, 0, 0, m_MaskColor,
                                                       palette);
                }
            }
        }
    }
    m_hPalHalftone = nullptr;
}

void VykPanel::DrawCaption(QPainter& p, const QString& text) {
    if (text.isEmpty() || !m_surface) {
        return;
    }
    const QImage& img = m_surface->canvas();
    const QString plain = plainCaption(text);
    const QFont font = m_surface->font();
    const int sw = m_surface->canvasSize().width();
    const int sh = m_surface->canvasSize().height();
    const QColor fore = platform::translateColor(m_surface->foreColor());
    if (m_CaptionSens == CaptionHorizontal) {
        const QFontMetrics fm(font, &img);
        const QPoint at =
            horizontalCaptionPos(m_CaptionAlign, sw, sh, fm.horizontalAdvance(plain), fm.height());
        p.setFont(font);
        if (m_Enabled) {
            drawPrefixText(p, at, text, fore);
        } else {
            // The embossed look of disabled text.
            drawPrefixText(p, at + QPoint(1, 1), text, platform::translateColor(0x80000014u));
            drawPrefixText(p, at, text, platform::translateColor(0x80000010u));
        }
        return;
    }
    // Turned a quarter turn anticlockwise, never greyed.
    modSoftButton::LogFont lf;
    modSoftButton::FontToLogFont(font, img.logicalDpiY(), lf);
    lf.lfEscapement = 900;
    const QFont turned = modSoftButton::fontFromLogFont(lf, font);
    const QFontMetrics fm(turned, &img);
    const QPoint at =
        verticalCaptionPos(m_CaptionAlign, sw, sh, fm.horizontalAdvance(plain), fm.height());
    p.save();
    p.setFont(turned);
    p.translate(at);
    p.rotate(-90);
    drawPrefixText(p, QPoint(0, 0), text, fore);
    p.restore();
}

void VykPanel::SetAccessKeys() {
    if (!m_surface) {
        return;
    }
    if (const auto key = accessKeyOfCaption(m_Caption)) {
        m_surface->setAccessKey(*key);
    }
}

} // namespace vykpanel
