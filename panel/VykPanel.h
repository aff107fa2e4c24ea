// VykPanel: a container panel with a gradient or plain background, a tiled picture with a mask
// colour, a caption in nine places and two directions, and eight borders.
//
// The code is split by concern: VykPanel.cpp (identity and lifetime), VykPanelProperties.cpp
// (reading and setting properties, driven by the table of PanelProperties.h),
// VykPanelPersistence.cpp (new instance, restoring from and storing into a property bag),
// VykPanelPaint.cpp (drawing), VykPanelEvents.cpp (events raised to the host) and
// VykPanelWindow.cpp (what the surface hands over, the tooltip and the subclassed window).
#pragma once

#include "PanelProperties.h"
#include "PanelState.h"
#include "PanelSurface.h"
#include "PanelTypes.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QEvent;
class QMouseEvent;
class QKeyEvent;
class QDropEvent;
class QPainter;
class QWidget;

namespace vykpanel {

class VykPanel final : public com::IOleControl, private PanelState {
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

    // Drawing. PaintPanel draws at once while the panel can be seen; a hidden panel's drawing
    // waits until its image is shown or read (drawDeferred).
    void PaintPanel();
    void drawDeferred();
    void TilePicture();
    void DrawCaption(QPainter& painter, const QString& text);
    void SetAccessKeys();

    // Subclassed window handling; true when the event must go no further.
    bool WindowProc(QWidget* window, QEvent* event);
    void InitToolTip();
    void AddToolTipTool(QWidget* tool);

    // What the surface hands over.
    enum class MouseAction { Down, Up, Move, DoubleClick };
    void surfaceResized();
    void surfacePaintRequest();
    void mouseEvent(QMouseEvent* event, MouseAction action);
    // true when the host cancelled the character.
    bool keyEvent(QKeyEvent* event, bool press);
    void dragEvent(QDropEvent* event, int state);
    void dropEvent(QDropEvent* event);

    // Observation for hosts and tests.
    PanelSurface* surface() const { return m_surface; }
    PanelToolTip* toolTipWindow() const { return m_hWndToolTip; }
    int paintCount() const { return m_paintCount; }
    // Drawings of the image itself.
    int drawCount() const { return m_drawCount; }
    bool relayToolTip() const { return m_RelayToolTip; }
    bool ownToolTipText() const { return m_OwnToolTipText; }

    // Objects alive in the library.
    static int liveObjects();

private:
    virtual ~VykPanel();

    class DispatchImpl;
    // How a restored value is taken: into the state alone, or through the property's set.
    enum class Restore { IntoState, ThroughProperty };

    // Host traffic.
    void report(const QString& name);
    void notify();
    void fire(com::DISPID id, const QString& name, QVariantList& args);
    QFont ambientFont() const;
    QString extenderName() const;

    // Properties.
    QVariant currentValue(const PanelProperty& p) const;
    com::HRESULT putTableProperty(const PanelProperty& p, const QVariant& value);
    com::HRESULT refuse(const PanelProperty& p, com::HRESULT why);
    // Keeps a value where the property lives: its member, the surface, or both.
    void keep(const PanelProperty& p, const QVariant& value);
    void forwardToSurface(SurfaceSlot slot, const QVariant& value);
    QVariant surfaceValue(SurfaceSlot slot) const;
    QVariant handleValue(com::DISPID id) const;
    QString toolTipText() const;
    com::HRESULT putPicture(const QImage& picture);
    com::HRESULT putURLPicture(const QString& address);
    com::HRESULT putToolTipText(const QString& text);

    // Persistence.
    void restore(com::IPropertyBag* bag, com::DISPID id, Restore how);
    void restorePicture(com::IPropertyBag* bag);
    void store(com::IPropertyBag* bag, com::DISPID id, const QFont& ambient);

    void startDrag();

    // Everything a drawing of the panel reads, to tell whether the image still shows the panel.
    struct PaintInputs {
        QSize size;
        qreal ratio = 1;
        QPointF offset; // from the first pixel the surface covers on its window
        OLE_COLOR back = 0, fore = 0;
        QFont font;
        bool enabled = true;
        qint64 picture = 0;
        bool gradient = false, useMask = true;
        short gradientSens = 0, captionAlign = 0, captionSens = 0, borderStyle = 0;
        OLE_COLOR gradientStart = 0, gradientEnd = 0, mask = 0;
        QString caption;
        bool operator==(const PaintInputs&) const = default;
    };
    PaintInputs paintInputs(QSize size) const;
    // The drawing steps, into an image of that size.
    void drawPanel(QSize size);

    std::atomic<std::uint32_t> m_refs{1};
    std::unique_ptr<DispatchImpl> m_dispatch;
    com::IControlSite* m_site = nullptr;
    QPointer<PanelSurface> m_surface;

    int m_paintCount = 0;
    int m_drawCount = 0;
    // What the image was last drawn from; none when it shows no complete drawing.
    std::optional<PaintInputs> m_drawnFrom;
    // A repaint of the hidden panel that waits, at the size the panel had then.
    std::optional<QSize> m_deferredSize;
    // The host holds the image's handle and may draw into it: every repaint and paint request
    // draws at once.
    mutable bool m_imageLent = false;
};

} // namespace vykpanel
