// VykPanel: a container panel with a gradient or plain background, a tiled picture with a mask
// colour, a caption in nine places and two directions, and eight borders.
#pragma once

#include "PanelSurface.h"
#include "PanelToolTip.h"
#include "PanelTypes.h"
#include "clsDrawPictures.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <atomic>
#include <memory>

class QEvent;
class QMimeData;
class QMouseEvent;
class QKeyEvent;
class QDropEvent;
class QPainter;
class QWidget;

namespace vykpanel {

class VykPanel final : public com::IOleControl {
public:
    VykPanel();
    VykPanel(const VykPanel&) = delete;
    VykPanel& operator=(const VykPanel&) = delete;

    // IUnknown
    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IOleControl
    com::HRESULT SetClientSite(com::IControlSite* site) override;
    QWidget* CreateWindow(QWidget* parent) override;
    com::HRESULT InitNew() override;
    com::HRESULT Load(com::IPropertyBag* bag) override;
    com::HRESULT Save(com::IPropertyBag* bag) override;
    void AsyncReadComplete(const QString& propertyName, const QByteArray& data, bool ok) override;
    com::HRESULT Close() override;
    com::IDispatch* Dispatch() override;

    // Late-bound members (what Invoke runs).
    com::HRESULT getProperty(com::DISPID id, QVariant* value);
    com::HRESULT putProperty(com::DISPID id, const QVariant& value);
    com::HRESULT callMethod(com::DISPID id);

    // Drawing.
    void PaintPanel();
    void TilePicture();
    void DrawCaption(QPainter& painter, const QString& text);
    void SetAccessKeys();

    // Subclassed window handling; true when the event must go no further.
    bool WindowProc(QWidget* window, QEvent* event);
    void InitToolTip();
    void AddToolTipTool(QWidget* tool);

    // What the surface hands over.
    void surfaceResized();
    void surfacePaintRequest();
    void mouseEvent(QMouseEvent* event, int kind);
    bool keyEvent(QKeyEvent* event, bool press);
    void dragEvent(QDropEvent* event, int state);
    void dropEvent(QDropEvent* event);

    // Observation for hosts and tests.
    PanelSurface* surface() const { return m_surface; }
    PanelToolTip* toolTipWindow() const { return m_hWndToolTip; }
    int notifyCount() const { return m_notifyCount; }
    int paintCount() const { return m_paintCount; }
    bool relayToolTip() const { return m_RelayToolTip; }
    bool ownToolTipText() const { return m_OwnToolTipText; }

    // Objects alive in the library.
    static int liveObjects();

private:
    virtual ~VykPanel();

    class DispatchImpl;

    void report(const QString& name);
    void notify();
    void fire(com::DISPID id, const QString& name, QVariantList& args);
    QFont ambientFont() const;
    QString extenderName() const;

    com::HRESULT putCaption(const QString& v);
    com::HRESULT putBackColor(const QVariant& v);
    com::HRESULT putForeColor(const QVariant& v);
    com::HRESULT putEnabled(const QVariant& v);
    com::HRESULT putFont(const QVariant& v);
    com::HRESULT putPicture(const QImage& picture);
    com::HRESULT putURLPicture(const QString& address);
    com::HRESULT putToolTipText(const QString& text);
    com::HRESULT putMouseIcon(const QVariant& v);
    // Stores a 16-bit property, repaints, notifies and reports.
    com::HRESULT putShortVisual(short& member, const QVariant& v, const QString& name);
    com::HRESULT putColorVisual(OLE_COLOR& member, const QVariant& v, const QString& name);
    com::HRESULT putBoolVisual(bool& member, const QVariant& v, const QString& name);
    void startDrag();

    std::atomic<std::uint32_t> m_refs{1};
    std::unique_ptr<DispatchImpl> m_dispatch;
    com::IControlSite* m_site = nullptr;
    QPointer<PanelSurface> m_surface;

    // State, in declaration order.
    QImage m_Picture;
    bool m_GradientBackColor = false;
    QString m_ToolTipText;
    short m_CaptionAlign = 0;
    QString m_Caption;
    OLE_COLOR m_BackColor = kDefaultBackColor;
    OLE_COLOR m_ForeColor = kDefaultForeColor;
    bool m_Enabled = true;
    QFont m_Font;
    short m_BorderStyle = 0;
    short m_GradientSens = 0;
    OLE_COLOR m_GradientColorStart = kDefaultGradientColorStart;
    OLE_COLOR m_GradientColorEnd = kDefaultGradientColorEnd;
    OLE_COLOR m_MaskColor = kDefaultMaskColor;
    bool m_UseMaskColor = true;
    short m_CaptionSens = 0;
    QString m_URLPicture;
    bool m_RelayToolTip = false;
    bool m_OwnToolTipText = false;
    QByteArray m_ToolTipAnsi;
    bool m_ClearingURL = false;
    bool m_PictureFromURL = false;
    const QList<QRgb>* m_hPalHalftone = nullptr;
    std::unique_ptr<clsDrawPictures> m_DrawPictures;
    QPointer<PanelToolTip> m_hWndToolTip;
    bool m_ToolTipCreated = false;

    int m_notifyCount = 0;
    int m_paintCount = 0;
    bool m_inPaintEvent = false;
};

} // namespace vykpanel
