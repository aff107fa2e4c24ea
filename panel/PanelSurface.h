// The panel's window: shows its persistent image and hands its input to the panel.
#pragma once

#include "PanelTypes.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vykpanel {

class VykPanel;

class PanelSurface : public QWidget {
    Q_OBJECT
public:
    explicit PanelSurface(VykPanel* owner);

    // The persistent image, with the panel's last repaint drawn. Its size follows the window's
    // at the screen's device pixel ratio: one pixel per pixel of the screen, and a QPainter on it
    // draws in the window's units.
    QImage& image();
    const QImage& image() const;
    // The image as it stands, to draw into, and the size in the window's units it was made for.
    QImage& canvas() { return m_image; }
    QSize canvasSize() const { return m_imageSize; }
    // Sizes the image for an area of this size at this ratio; true when it can be drawn into.
    bool prepareImage(QSize size, qreal ratio);

    OLE_COLOR backColor() const { return m_backColor; }
    void setBackColor(OLE_COLOR c) { m_backColor = c; }
    OLE_COLOR foreColor() const { return m_foreColor; }
    void setForeColor(OLE_COLOR c) { m_foreColor = c; }

    short mousePointer() const { return m_mousePointer; }
    void setMousePointer(short pointer);
    QImage mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage& icon);

    short dropMode() const { return m_dropMode; }
    void setDropMode(short mode);

    QString accessKey() const { return m_accessKey; }
    void setAccessKey(const QString& key) { m_accessKey = key; }

    // Detaches the surface from its panel (the panel is ending).
    void detach() { m_owner = nullptr; }
    // The panel, null once detached.
    VykPanel* owner() const { return m_owner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyCursor();

    VykPanel* m_owner;
    QImage m_image;
    QSize m_imageSize;
    OLE_COLOR m_backColor;
    OLE_COLOR m_foreColor;
    short m_mousePointer = 0;
    QImage m_mouseIcon;
    short m_dropMode = 0;
    QString m_accessKey;
};

} // namespace vykpanel
