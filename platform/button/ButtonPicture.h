// A picture of a button (PNG, SVG or any format Qt reads), from a resource or file path. The
// pixmap fitted to a box is kept until the box changes, so painting allocates nothing.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace button {

class ButtonPicture {
public:
    ButtonPicture();
    ~ButtonPicture();
    ButtonPicture(const ButtonPicture&) = delete;
    ButtonPicture& operator=(const ButtonPicture&) = delete;

    // When a picture is read: now, or, for an SVG picture built into the program (a ":/"
    // resource, whose content can't change), when it is first drawn or measured; such a picture
    // counts as readable when it exists.
    enum class Read { Now, WhenDrawn };

    // Loads the picture at path; an empty path clears it. Returns false (and keeps the previous
    // picture) when the path can't be read as a picture.
    bool load(const QString& path, Read read = Read::Now);
    void clear();
    bool isNull() const { return m_path.isEmpty(); }
    QString path() const { return m_path; }

    // The picture at its own size, scaled down (keeping its proportions) to fit into box.
    const QPixmap& fitted(QSize box, qreal dpr);
    // The size, in device-independent pixels, of what fitted() gives for box.
    QSize fittedSize(QSize box) const;

private:
    // The SVG picture, read now if it was left for later.
    QSvgRenderer* svg() const;

    QString m_path;
    QPixmap m_raster;
    mutable std::unique_ptr<QSvgRenderer> m_svg;
    mutable bool m_svgPending = false;
    QPixmap m_cache;
    QSize m_cacheBox;
    qreal m_cacheDpr = 0;
};

} // namespace button
