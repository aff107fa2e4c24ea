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
    int notifyCount() const { return m_notifyCount; }
    int paintCount() const { return m_paintCount; }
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

    std::atomic<std::uint32_t> m_refs{1};
    std::unique_ptr<DispatchImpl> m_dispatch;
    com::IControlSite* m_site = nullptr;
    QPointer<PanelSurface> m_surface;

    int m_notifyCount = 0;
    int m_paintCount = 0;
    bool m_inPaintEvent = false;
};

} // namespace vykpanel
