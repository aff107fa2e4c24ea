/*
 * Holds one button picture, either as a raster pixmap or as an SVG renderer, together with the
 * path it came from. load() reads the picture now or, for a built-in SVG resource, only checks
 * that it exists and leaves the parsing to svg(). fittedSize() computes the size the picture takes
 * inside a box, and fitted() renders or scales it to that size, caching the result per box and
 * device pixel ratio. clear() resets all of this state, the cache included.
 */
#include "ButtonPicture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace button {

ButtonPicture::ButtonPicture() = default;
ButtonPicture::~ButtonPicture() = default;

bool ButtonPicture::load(const QString& path, Read read) {
    // A path that is only whitespace counts as empty: the picture is cleared and the call
    // succeeds.
    if (path.trimmed().isEmpty()) {
        clear();
        return true;
    }
    const bool isSvg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
                       path.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
    if (isSvg && read == Read::WhenDrawn && path.startsWith(QLatin1String(":/"))) {
        if (!QFile::exists(path)) {
            return false;
        }
        // Each branch calls clear() only after the new picture has checked out, so a failed load
        // keeps the previous picture, path and cache.
        clear();
        m_svgPending = true;
    } else if (isSvg) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        if (!svg->isValid()) {
            return false;
        }
        clear();
        m_svg = std::move(svg);
    } else {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            return false;
        }
        clear();
        m_raster = QPixmap::fromImage(image);
    }
    m_path = path;
    return true;
}

QSvgRenderer* ButtonPicture::svg() const {
    if (m_svgPending) {
        // The pending flag is cleared before parsing, so a deferred SVG that fails to parse is not
        // read again on the next call.
        m_svgPending = false;
        m_svg = std::make_unique<QSvgRenderer>(m_path);
        if (!m_svg->isValid()) {
            m_svg.reset();
        }
    }
    return m_svg.get();
}

void ButtonPicture::clear() {
    m_path.clear();
    m_raster = QPixmap();
    m_svg.reset();
    m_svgPending = false;
    m_cache = QPixmap();
    m_cacheBox = QSize();
    m_cacheDpr = 0;
}

QSize ButtonPicture::fittedSize(QSize box) const {
    if (isNull() || box.isEmpty()) {
        return {};
    }
    QSize natural = svg() ? svg()->defaultSize() : m_raster.size();
    // An SVG without a default size takes the whole box as its natural size.
    if (natural.isEmpty()) {
        natural = box;
    }
    // Pictures are only ever scaled down. A 200x100 picture in a 50x50 box gives 50x25; a 20x20
    // picture stays 20x20.
    return natural.width() > box.width() || natural.height() > box.height()
               ? natural.scaled(box, Qt::KeepAspectRatio)
               : natural;
}

const QPixmap& ButtonPicture::fitted(QSize box, qreal dpr) {
    if (isNull() || box.isEmpty()) {
        static const QPixmap kNone;
        return kNone;
    }
    // The cache is used only when both the box and the ratio match; after clear() the cache is
    // null, so the next call always renders.
    if (box == m_cacheBox && dpr == m_cacheDpr && !m_cache.isNull()) {
        return m_cache;
    }
    const QSize size = fittedSize(box);
    if (QSvgRenderer* picture = svg()) {
        // The SVG is drawn at device pixels and then marked with the ratio. At size 50x25 and dpr
        // 2, the pixmap is 100x50 and paints as 50x25 logical pixels.
        QPixmap pm(size * dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        picture->render(&p);
        p.end();
        pm.setDevicePixelRatio(dpr);
        m_cache = pm;
    } else if (size == m_raster.size() && dpr == 1) {
        m_cache = m_raster;
    } else {
        m_cache = m_raster.scaled(size * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_cache.setDevicePixelRatio(dpr);
    }
    m_cacheBox = box;
    m_cacheDpr = dpr;
    return m_cache;
}

} // namespace button
