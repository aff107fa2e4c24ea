#include "VykPanel.h"

#include "MHookMe.h"
#include "PanelDraw.h"
#include "PanelSurface.h"
#include "PanelToolTip.h"
#include "Registration.h"
#include "TypeLibrary.h"
#include "frmAbout.h"
#include "modSoftButton.h"

#include <platform/forms/StoredValue.h>

#include <QDrag>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <limits>

namespace vykpanel {

using namespace com;

namespace {

std::atomic<int> g_liveObjects{0};

std::optional<OLE_COLOR> toColor(const QVariant& v) {
    return forms::storedColor(v);
}

std::optional<bool> toBool(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toLongLong() != 0;
    default:
        return forms::storedBool(v);
    }
}

// A 16-bit value: nullopt with DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW in hr.
std::optional<short> toShort(const QVariant& v, HRESULT* hr) {
    bool ok = false;
    const qlonglong n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok)
                                                         : v.toLongLong(&ok);
    if (!ok) {
        *hr = DISP_E_TYPEMISMATCH;
        return std::nullopt;
    }
    if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max()) {
        *hr = DISP_E_OVERFLOW;
        return std::nullopt;
    }
    *hr = S_OK;
    return static_cast<short>(n);
}

// A picture: a null image is none; nullopt when the value is not a readable picture.
std::optional<QImage> toPicture(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return QImage();
    }
    if (v.typeId() == QMetaType::QImage) {
        return v.value<QImage>();
    }
    if (v.typeId() == QMetaType::QPixmap) {
        return v.value<QPixmap>().toImage();
    }
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString path = v.toString().trimmed();
        if (path.isEmpty()) {
            return QImage();
        }
        QImage img(path);
        if (img.isNull()) {
            return std::nullopt;
        }
        return img;
    }
    return std::nullopt;
}

std::optional<QFont> toFont(const QVariant& v) {
    return forms::storedFont(v);
}

short shiftOf(Qt::KeyboardModifiers m) {
    short s = 0;
    if (m & Qt::ShiftModifier) {
        s |= 1;
    }
    if (m & Qt::ControlModifier) {
        s |= 2;
    }
    if (m & Qt::AltModifier) {
        s |= 4;
    }
    return s;
}

short buttonsOf(Qt::MouseButtons b) {
    short s = 0;
    if (b & Qt::LeftButton) {
        s |= 1;
    }
    if (b & Qt::RightButton) {
        s |= 2;
    }
    if (b & Qt::MiddleButton) {
        s |= 4;
    }
    return s;
}

// The virtual key code of a Qt key.
short keyCodeOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<short>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<short>(0x70 + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return static_cast<short>(key & 0x7FFF);
    }
}

int effectOf(Qt::DropActions a) {
    int e = 0;
    if (a & Qt::CopyAction) {
        e |= 1;
    }
    if (a & Qt::MoveAction) {
        e |= 2;
    }
    return e;
}

Qt::DropActions actionsOf(int effect) {
    Qt::DropActions a;
    if (effect & 1) {
        a |= Qt::CopyAction;
    }
    if (effect & 2) {
        a |= Qt::MoveAction;
    }
    return a;
}

QColor colorOfEntry(std::uint32_t e) {
    return QColor(static_cast<int>(e & 0xFF), static_cast<int>((e >> 8) & 0xFF),
                  static_cast<int>((e >> 16) & 0xFF));
}

// Data handed out by a drag from the panel: a format not supplied is asked for with OLESetData.
class PanelMimeData : public QMimeData {
public:
    explicit PanelMimeData(VykPanel* panel) : m_panel(panel) {}
    std::function<void(const QString&)> onMissing;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (!hasFormat(mimeType) && onMissing) {
            onMissing(mimeType);
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    VykPanel* m_panel;
};

} // namespace

// The dispatch interface of the panel; its lifetime is the panel's.
class VykPanel::DispatchImpl : public IDispatch {
public:
    explicit DispatchImpl(VykPanel* owner) : m_owner(owner) {}
    virtual ~DispatchImpl() = default;
    HRESULT QueryInterface(const Guid& iid, void** out) override {
        return m_owner->QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return m_owner->AddRef(); }
    std::uint32_t Release() override { return m_owner->Release(); }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override { return memberId(name, id); }
    HRESULT Invoke(DISPID id, InvokeKind kind, QVariantList& args, QVariant* result) override {
        switch (kind) {
        case InvokeKind::PropertyGet:
            if (!args.isEmpty()) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->getProperty(id, result);
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef:
            if (args.size() != 1) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->putProperty(id, args.first());
        case InvokeKind::Method:
            if (!args.isEmpty()) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->callMethod(id);
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    QList<MemberInfo> TypeInfo() override { return typeLibrary(); }

private:
    VykPanel* m_owner;
};

VykPanel::VykPanel() : m_dispatch(std::make_unique<DispatchImpl>(this)) {
    ++g_liveObjects;
    try {
        m_DrawPictures = std::make_unique<clsDrawPictures>();
    } catch (...) {
    }
    m_surface = new PanelSurface(this);
}

VykPanel::~VykPanel() {
    Close();
    --g_liveObjects;
}

int VykPanel::liveObjects() {
    return g_liveObjects;
}

HRESULT VykPanel::QueryInterface(const Guid& iid, void** out) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IOleControl) {
        *out = static_cast<IOleControl*>(this);
    } else if (iid == IID_IDispatch || iid == IID__VykPanel) {
        *out = static_cast<IDispatch*>(m_dispatch.get());
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t VykPanel::AddRef() {
    return ++m_refs;
}

std::uint32_t VykPanel::Release() {
    const std::uint32_t n = --m_refs;
    if (n == 0) {
        delete this;
    }
    return n;
}

HRESULT VykPanel::SetClientSite(IControlSite* site) {
    m_site = site;
    return S_OK;
}

QWidget* VykPanel::CreateWindow(QWidget* parent) {
    if (!m_surface) {
        return nullptr;
    }
    m_surface->setParent(parent);
    if (parent) {
        m_surface->setGeometry(parent->rect());
    }
    m_surface->show();
    return m_surface;
}

IDispatch* VykPanel::Dispatch() {
    return m_dispatch.get();
}

QFont VykPanel::ambientFont() const {
    return m_site ? m_site->AmbientFont() : (m_surface ? m_surface->font() : QFont());
}

QString VykPanel::extenderName() const {
    QVariant name;
    if (m_site && succeeded(m_site->GetExtender(QStringLiteral("Name"), &name))) {
        return name.toString();
    }
    return QString();
}

void VykPanel::report(const QString& name) {
    if (m_site) {
        m_site->PropertyChanged(name);
    }
}

void VykPanel::notify() {
    try {
        m_notifyCount += modSoftButton::notifyChildWindows(m_surface);
    } catch (...) {
    }
}

void VykPanel::fire(DISPID id, const QString& name, QVariantList& args) {
    if (m_site) {
        m_site->FireEvent(id, name, args);
    }
}

// ---- Lifecycle -------------------------------------------------------------------------------

HRESULT VykPanel::InitNew() {
    m_Picture = QImage();
    m_GradientBackColor = false;
    m_ToolTipText.clear();
    m_CaptionAlign = 0;
    m_Caption = extenderName();
    m_BackColor = kDefaultBackColor;
    m_ForeColor = kDefaultForeColor;
    m_Enabled = true;
    m_Font = ambientFont();
    m_BorderStyle = 0;
    m_GradientSens = 0;
    m_GradientColorStart = kDefaultGradientColorStart;
    m_GradientColorEnd = kDefaultGradientColorEnd;
    m_MaskColor = kDefaultMaskColor;
    m_UseMaskColor = true;
    m_CaptionSens = 0;
    m_URLPicture.clear();
    return S_OK;
}

HRESULT VykPanel::Load(IPropertyBag* bag) {
    if (!bag) {
        return E_POINTER;
    }
    // A missing key gives its default; an unreadable one leaves what was there.
    auto read = [bag](const QString& key, const QVariant& def) {
        QVariant v;
        return succeeded(bag->Read(key, &v)) ? v : def;
    };
    auto readShort = [&](const QString& key, short& member) {
        HRESULT hr = S_OK;
        if (auto s = toShort(read(key, 0), &hr)) {
            member = *s;
        }
    };
    auto readColor = [&](const QString& key, OLE_COLOR def, OLE_COLOR& member) {
        if (auto c = toColor(read(key, QVariant::fromValue<qlonglong>(def)))) {
            member = *c;
        }
    };
    auto readBool = [&](const QString& key, bool def, bool& member) {
        if (auto b = toBool(read(key, def))) {
            member = *b;
        }
    };
    auto step = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };

    m_Font = ambientFont();
    step([&] { readColor(QStringLiteral("MaskColor"), kDefaultMaskColor, m_MaskColor); });
    step([&] { readBool(QStringLiteral("UseMaskColor"), true, m_UseMaskColor); });
    step([&] {
        const QString address = read(QStringLiteral("URLPicture"), QString()).toString();
        if (!address.isEmpty()) {
            putURLPicture(address);
        } else {
            QVariant stored;
            if (succeeded(bag->Read(QStringLiteral("Picture"), &stored))) {
                if (auto pic = toPicture(stored); pic && !pic->isNull()) {
                    putPicture(*pic);
                }
            }
        }
    });
    step([&] {
        putBackColor(
            read(QStringLiteral("BackColor"), QVariant::fromValue<qlonglong>(kDefaultBackColor)));
    });
    step([&] {
        putForeColor(read(QStringLiteral("ForeColor"), QVariant::fromValue<qlonglong>(0)));
    });
    step([&] {
        const QVariant v = read(QStringLiteral("Enabled"), true);
        if (toBool(v)) {
            putEnabled(v);
        }
    });
    step([&] {
        const QVariant v = read(QStringLiteral("Font"), ambientFont());
        if (toFont(v)) {
            putFont(v);
        }
    });
    step([&] { readShort(QStringLiteral("BorderStyle"), m_BorderStyle); });
    step([&] { m_Caption = read(QStringLiteral("Caption"), QString()).toString(); });
    step([&] { readShort(QStringLiteral("CaptionAlign"), m_CaptionAlign); });
    step([&] { readBool(QStringLiteral("GradientBackColor"), false, m_GradientBackColor); });
    step([&] {
        readColor(QStringLiteral("GradientColorStart"), kDefaultGradientColorStart,
                  m_GradientColorStart);
    });
    step([&] {
        readColor(QStringLiteral("GradientColorEnd"), kDefaultGradientColorEnd, m_GradientColorEnd);
    });
    step([&] { readShort(QStringLiteral("GradientSens"), m_GradientSens); });
    step([&] { putToolTipText(read(QStringLiteral("ToolTipText"), QString()).toString()); });
    step([&] {
        short mode = 0;
        HRESULT hr = S_OK;
        if (auto s = toShort(read(QStringLiteral("OLEDropMode"), 0), &hr)) {
            mode = *s;
            if (m_surface) {
                m_surface->setDropMode(mode);
            }
        }
    });
    step([&] {
        const QVariant v = read(QStringLiteral("MouseIcon"), QVariant());
        if (toPicture(v)) {
            putMouseIcon(v);
        }
    });
    step([&] {
        HRESULT hr = S_OK;
        if (auto s = toShort(read(QStringLiteral("MousePointer"), 0), &hr); s && m_surface) {
            m_surface->setMousePointer(*s);
        }
    });
    step([&] { readShort(QStringLiteral("CaptionSens"), m_CaptionSens); });
    step([&] { SetAccessKeys(); });
    step([&] { InitToolTip(); });
    return S_OK;
}

HRESULT VykPanel::Save(IPropertyBag* bag) {
    if (!bag) {
        return E_POINTER;
    }
    auto put = [bag](const QString& key, const QVariant& value, bool isDefault) {
        if (!isDefault) {
            try {
                bag->Write(key, value);
            } catch (...) {
            }
        }
    };
    const QFont ambient = ambientFont();
    put(QStringLiteral("BackColor"), QVariant::fromValue<uint>(m_BackColor),
        m_BackColor == kDefaultBackColor);
    put(QStringLiteral("ForeColor"), QVariant::fromValue<uint>(m_ForeColor), m_ForeColor == 0);
    put(QStringLiteral("Enabled"), m_Enabled, m_Enabled);
    put(QStringLiteral("Font"), m_Font, m_Font == ambient);
    put(QStringLiteral("BorderStyle"), int(m_BorderStyle), m_BorderStyle == 0);
    put(QStringLiteral("Caption"), m_Caption, m_Caption.isEmpty());
    put(QStringLiteral("CaptionAlign"), int(m_CaptionAlign), m_CaptionAlign == 0);
    put(QStringLiteral("Picture"), m_Picture, m_Picture.isNull());
    put(QStringLiteral("GradientBackColor"), m_GradientBackColor, !m_GradientBackColor);
    put(QStringLiteral("GradientColorStart"), QVariant::fromValue<uint>(m_GradientColorStart),
        m_GradientColorStart == kDefaultGradientColorStart);
    put(QStringLiteral("GradientColorEnd"), QVariant::fromValue<uint>(m_GradientColorEnd),
        m_GradientColorEnd == kDefaultGradientColorEnd);
    put(QStringLiteral("GradientSens"), int(m_GradientSens), m_GradientSens == 0);
    put(QStringLiteral("ToolTipText"), m_ToolTipText, m_ToolTipText.isEmpty());
    put(QStringLiteral("URLPicture"), m_URLPicture, m_URLPicture.isEmpty());
    const QImage icon = m_surface ? m_surface->mouseIcon() : QImage();
    put(QStringLiteral("MouseIcon"), icon, icon.isNull());
    const short pointer = m_surface ? m_surface->mousePointer() : 0;
    put(QStringLiteral("MousePointer"), int(pointer), pointer == 0);
    put(QStringLiteral("CaptionSens"), int(m_CaptionSens), m_CaptionSens == 0);
    put(QStringLiteral("MaskColor"), QVariant::fromValue<uint>(m_MaskColor),
        m_MaskColor == kDefaultMaskColor);
    put(QStringLiteral("UseMaskColor"), m_UseMaskColor, m_UseMaskColor);
    const short drop = m_surface ? m_surface->dropMode() : 0;
    put(QStringLiteral("OLEDropMode"), int(drop), drop == 0);
    return S_OK;
}

HRESULT VykPanel::Close() {
    try {
        if (m_surface) {
            MHookMe::Unhook(m_surface);
        }
    } catch (...) {
    }
    try {
        if (m_ToolTipCreated && m_hWndToolTip) {
            delete m_hWndToolTip.data();
        }
    } catch (...) {
    }
    m_DrawPictures.reset();
    if (m_surface) {
        m_surface->detach();
        delete m_surface.data();
    }
    return S_OK;
}

void VykPanel::surfaceResized() {
    try {
        PaintPanel();
        notify();
    } catch (...) {
    }
}

void VykPanel::surfacePaintRequest() {
    m_inPaintEvent = true;
    PaintPanel();
    m_inPaintEvent = false;
}

// ---- Properties ------------------------------------------------------------------------------

HRESULT VykPanel::getProperty(DISPID id, QVariant* value) {
    if (!value) {
        return E_POINTER;
    }
    switch (id) {
    case dispid::Caption:
        *value = m_Caption;
        break;
    case dispid::CaptionAlign:
        *value = int(m_CaptionAlign);
        break;
    case dispid::BackColor:
        *value = QVariant::fromValue<uint>(m_BackColor);
        break;
    case dispid::ForeColor:
        *value = QVariant::fromValue<uint>(m_ForeColor);
        break;
    case dispid::Enabled:
        *value = m_Enabled;
        break;
    case dispid::Font:
        *value = m_Font;
        break;
    case dispid::BorderStyle:
        *value = int(m_BorderStyle);
        break;
    case dispid::Picture:
        *value = m_Picture.isNull() ? QVariant() : QVariant(m_Picture);
        break;
    case dispid::GradientBackColor:
        *value = m_GradientBackColor;
        break;
    case dispid::GradientColorStart:
        *value = QVariant::fromValue<uint>(m_GradientColorStart);
        break;
    case dispid::GradientColorEnd:
        *value = QVariant::fromValue<uint>(m_GradientColorEnd);
        break;
    case dispid::GradientSens:
        *value = int(m_GradientSens);
        break;
    case dispid::hdc:
        *value = QVariant::fromValue<qulonglong>(
            m_surface ? reinterpret_cast<quintptr>(&m_surface->image()) : 0);
        break;
    case dispid::hWnd:
        *value = QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(m_surface.data()));
        break;
    case dispid::ToolTipText: {
        QVariant v;
        if (m_site && succeeded(m_site->GetExtender(QStringLiteral("ToolTipText"), &v))) {
            *value = v.toString();
        } else {
            *value = m_ToolTipText;
        }
        break;
    }
    case dispid::URLPicture:
        *value = m_URLPicture;
        break;
    case dispid::MouseIcon: {
        const QImage icon = m_surface ? m_surface->mouseIcon() : QImage();
        *value = icon.isNull() ? QVariant() : QVariant(icon);
        break;
    }
    case dispid::MousePointer:
        *value = int(m_surface ? m_surface->mousePointer() : 0);
        break;
    case dispid::CaptionSens:
        *value = int(m_CaptionSens);
        break;
    case dispid::MaskColor:
        *value = QVariant::fromValue<uint>(m_MaskColor);
        break;
    case dispid::UseMaskColor:
        *value = m_UseMaskColor;
        break;
    case dispid::OLEDropMode:
        *value = int(m_surface ? m_surface->dropMode() : 0);
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
}

HRESULT VykPanel::putShortVisual(short& member, const QVariant& v, const QString& name) {
    HRESULT hr = S_OK;
    const auto s = toShort(v, &hr);
    if (!s) {
        return hr;
    }
    member = *s;
    PaintPanel();
    notify();
    report(name);
    return S_OK;
}

HRESULT VykPanel::putColorVisual(OLE_COLOR& member, const QVariant& v, const QString& name) {
    const auto c = toColor(v);
    if (!c) {
        return S_OK; // stops silently
    }
    member = *c;
    PaintPanel();
    report(name);
    notify();
    return S_OK;
}

HRESULT VykPanel::putBoolVisual(bool& member, const QVariant& v, const QString& name) {
    const auto b = toBool(v);
    if (!b) {
        return DISP_E_TYPEMISMATCH;
    }
    member = *b;
    PaintPanel();
    notify();
    report(name);
    return S_OK;
}

HRESULT VykPanel::putCaption(const QString& v) {
    m_Caption = v;
    PaintPanel();
    notify();
    report(QStringLiteral("Caption"));
    SetAccessKeys();
    return S_OK;
}

HRESULT VykPanel::putBackColor(const QVariant& v) {
    const auto c = toColor(v);
    if (!c) {
        return S_OK;
    }
    m_BackColor = *c;
    if (m_surface) {
        m_surface->setBackColor(*c);
    }
    PaintPanel();
    report(QStringLiteral("BackColor"));
    notify();
    return S_OK;
}

HRESULT VykPanel::putForeColor(const QVariant& v) {
    const auto c = toColor(v);
    if (!c) {
        return DISP_E_TYPEMISMATCH;
    }
    m_ForeColor = *c;
    if (m_surface) {
        m_surface->setForeColor(*c);
    }
    PaintPanel();
    notify();
    report(QStringLiteral("ForeColor"));
    return S_OK;
}

HRESULT VykPanel::putEnabled(const QVariant& v) {
    if (const auto b = toBool(v)) {
        m_Enabled = *b;
        if (m_surface) {
            m_surface->setEnabled(*b);
        }
        PaintPanel();
        notify();
    }
    report(QStringLiteral("Enabled"));
    return S_OK;
}

HRESULT VykPanel::putFont(const QVariant& v) {
    const auto f = toFont(v);
    if (!f) {
        return DISP_E_TYPEMISMATCH;
    }
    m_Font = *f;
    if (m_surface) {
        m_surface->setFont(*f);
    }
    PaintPanel();
    notify();
    report(QStringLiteral("Font"));
    return S_OK;
}

HRESULT VykPanel::putPicture(const QImage& picture) {
    m_Picture = picture;
    if (!m_PictureFromURL) {
        m_ClearingURL = true;
        putURLPicture(QString());
        m_ClearingURL = false;
    }
    PaintPanel();
    report(QStringLiteral("Picture"));
    notify();
    return S_OK;
}

HRESULT VykPanel::putURLPicture(const QString& address) {
    if (address == m_URLPicture) {
        return S_OK;
    }
    m_PictureFromURL = !m_ClearingURL;
    m_URLPicture = address;
    report(QStringLiteral("URLPicture"));
    if (!m_ClearingURL) {
        try {
            if (!address.isEmpty()) {
                if (m_site) {
                    m_site->AsyncRead(address, QStringLiteral("Picture"));
                }
            } else {
                putPicture(QImage());
            }
        } catch (...) {
        }
    }
    m_PictureFromURL = false;
    return S_OK;
}

void VykPanel::AsyncReadComplete(const QString& propertyName, const QByteArray& data, bool ok) {
    if (propertyName.compare(QStringLiteral("Picture"), Qt::CaseInsensitive) != 0 || !ok) {
        return;
    }
    QImage picture;
    if (!picture.loadFromData(data) || picture.isNull()) {
        return;
    }
    m_PictureFromURL = true;
    putPicture(picture);
    m_PictureFromURL = false;
}

HRESULT VykPanel::putToolTipText(const QString& text) {
    const HRESULT hr =
        m_site ? m_site->PutExtender(QStringLiteral("ToolTipText"), text) : DISP_E_MEMBERNOTFOUND;
    if (failed(hr)) {
        m_ToolTipText = text;
        m_OwnToolTipText = true;
        m_RelayToolTip = true;
    }
    report(QStringLiteral("ToolTipText"));
    return S_OK;
}

HRESULT VykPanel::putMouseIcon(const QVariant& v) {
    const auto icon = toPicture(v);
    if (!icon) {
        return DISP_E_TYPEMISMATCH;
    }
    if (m_surface) {
        m_surface->setMouseIcon(*icon);
    }
    report(QStringLiteral("MouseIcon"));
    return S_OK;
}

HRESULT VykPanel::putProperty(DISPID id, const QVariant& value) {
    HRESULT hr = S_OK;
    switch (id) {
    case dispid::Caption:
        return putCaption(value.toString());
    case dispid::CaptionAlign:
        return putShortVisual(m_CaptionAlign, value, QStringLiteral("CaptionAlign"));
    case dispid::BackColor:
        return putBackColor(value);
    case dispid::ForeColor:
        return putForeColor(value);
    case dispid::Enabled:
        return putEnabled(value);
    case dispid::Font:
        return putFont(value);
    case dispid::BorderStyle:
        return putShortVisual(m_BorderStyle, value, QStringLiteral("BorderStyle"));
    case dispid::Picture:
        if (const auto pic = toPicture(value)) {
            return putPicture(*pic);
        }
        return S_OK; // stops silently
    case dispid::GradientBackColor: {
        const auto b = toBool(value);
        if (!b) {
            return S_OK;
        }
        m_GradientBackColor = *b;
        PaintPanel();
        report(QStringLiteral("GradientBackColor"));
        notify();
        return S_OK;
    }
    case dispid::GradientColorStart:
        return putColorVisual(m_GradientColorStart, value, QStringLiteral("GradientColorStart"));
    case dispid::GradientColorEnd:
        return putColorVisual(m_GradientColorEnd, value, QStringLiteral("GradientColorEnd"));
    case dispid::GradientSens: {
        const auto s = toShort(value, &hr);
        if (!s) {
            return S_OK; // an overflow or a bad value is ignored
        }
        m_GradientSens = *s;
        PaintPanel();
        report(QStringLiteral("GradientSens"));
        notify();
        return S_OK;
    }
    case dispid::ToolTipText:
        return putToolTipText(value.toString());
    case dispid::URLPicture:
        return putURLPicture(value.toString());
    case dispid::MouseIcon:
        return putMouseIcon(value);
    case dispid::MousePointer: {
        const auto s = toShort(value, &hr);
        if (!s) {
            return hr;
        }
        if (m_surface) {
            m_surface->setMousePointer(*s);
        }
        report(QStringLiteral("MousePointer"));
        return S_OK;
    }
    case dispid::CaptionSens:
        return putShortVisual(m_CaptionSens, value, QStringLiteral("CaptionSens"));
    case dispid::MaskColor: {
        const auto c = toColor(value);
        if (!c) {
            return DISP_E_TYPEMISMATCH;
        }
        m_MaskColor = *c;
        PaintPanel();
        notify();
        report(QStringLiteral("MaskColor"));
        return S_OK;
    }
    case dispid::UseMaskColor:
        return putBoolVisual(m_UseMaskColor, value, QStringLiteral("UseMaskColor"));
    case dispid::OLEDropMode: {
        const auto s = toShort(value, &hr);
        if (!s) {
            return hr;
        }
        if (m_surface) {
            m_surface->setDropMode(*s);
        }
        report(QStringLiteral("OLEDropMode"));
        return S_OK;
    }
    case dispid::hdc:
    case dispid::hWnd:
        return DISP_E_MEMBERNOTFOUND;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT VykPanel::callMethod(DISPID id) {
    switch (id) {
    case dispid::ShowAboutBox:
        showAboutBox(m_surface);
        return S_OK;
    case dispid::Refresh:
        PaintPanel();
        return S_OK;
    case dispid::OLEDrag:
        startDrag();
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- Painting --------------------------------------------------------------------------------

void VykPanel::PaintPanel() {
    PanelSurface* s = m_surface;
    if (!s) {
        return;
    }
    ++m_paintCount;
    // Steps 1 to 3: the client rectangle and the persistent image, cleared.
    if (!s->prepareImage()) {
        return;
    }
    QImage& img = s->image();
    const int W = img.width();
    const int H = img.height();
    img.fill(platform::translateColor(s->backColor()));

    if (m_GradientBackColor && (m_GradientSens == Vertical || m_GradientSens == Horizontal)) {
        try {
            QPainter p(&img);
            if (m_GradientSens == Vertical) {
                std::vector<std::uint32_t> table(static_cast<std::size_t>(H / 2 + 1));
                BuildGradient(table, m_GradientColorStart, m_GradientColorEnd);
                for (int y = 0; y <= H; y += 2) {
                    p.fillRect(QRect(0, y, W, 2),
                               colorOfEntry(table[static_cast<std::size_t>(y / 2)]));
                }
            } else {
                std::vector<std::uint32_t> table(static_cast<std::size_t>(W / 2 + 1));
                BuildGradient(table, m_GradientColorStart, m_GradientColorEnd);
                for (int x = 0; x <= W; x += 2) {
                    p.fillRect(QRect(x, 0, 2, H),
                               colorOfEntry(table[static_cast<std::size_t>(x / 2)]));
                }
            }
        } catch (...) {
        }
    }
    try {
        TilePicture();
    } catch (...) {
    }
    try {
        QPainter p(&img);
        DrawCaption(p, m_Caption);
    } catch (...) {
    }
    try {
        if (const auto e = edgeOfBorderStyle(m_BorderStyle)) {
            QPainter p(&img);
            drawEdge(p, img.rect(), e->edge, e->flags);
        }
    } catch (...) {
    }
    if (!m_inPaintEvent) {
        s->update();
    }
}

void VykPanel::TilePicture() {
    if (m_Picture.isNull() || !m_surface) {
        return;
    }
    m_hPalHalftone = m_DrawPictures ? &m_DrawPictures->halftonePalette() : nullptr;
    // The host's palette does not change plain colours on a true-colour surface.
    const QList<QRgb>* palette = m_hPalHalftone;
    QImage& img = m_surface->image();
    const QImage bitmap = m_Picture.format() == QImage::Format_RGB32
                              ? m_Picture
                              : m_Picture.convertToFormat(QImage::Format_RGB32);
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    if (bw > 0 && bh > 0) {
        const int cols = img.width() / bw;
        const int rows = img.height() / bh;
        for (int i = 0; i <= cols; ++i) {
            for (int j = 0; j <= rows; ++j) {
                const int x = i * bw;
                const int y = j * bh;
                if (m_UseMaskColor) {
                    if (m_DrawPictures) {
                        m_DrawPictures->PaintTransparentDC(img, x, y, bw, bh, bitmap, 0, 0,
                                                           m_MaskColor, palette);
                    }
                } else {
                    copyRect(img, x, y, bw, bh, bitmap, 0, 0, nullptr);
                }
            }
        }
    }
    m_hPalHalftone = nullptr;
}

namespace {

void drawPrefixText(QPainter& p, const QPoint& at, const QString& text, const QColor& color) {
    p.setPen(color);
    p.drawText(QRect(at, QSize(1, 1)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine |
                   Qt::TextDontClip,
               text);
}

} // namespace

void VykPanel::DrawCaption(QPainter& p, const QString& text) {
    if (text.isEmpty() || !m_surface) {
        return;
    }
    const QImage& img = m_surface->image();
    const QString plain = plainCaption(text);
    const QFont font = m_surface->font();
    const int sw = img.width();
    const int sh = img.height();
    const QColor fore = platform::translateColor(m_surface->foreColor());
    if (m_CaptionSens == CaptionHorizontal) {
        const QFontMetrics fm(font, &img);
        const int w = fm.horizontalAdvance(plain);
        const int h = fm.height();
        const QPoint at = horizontalCaptionPos(m_CaptionAlign, sw, sh, w, h);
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
    modSoftButton::LogFont lf;
    modSoftButton::FontToLogFont(font, img.logicalDpiY(), lf);
    lf.lfEscapement = 900;
    const QFont turned = modSoftButton::fontFromLogFont(lf, font);
    const QFontMetrics fm(turned, &img);
    const int w = fm.horizontalAdvance(plain);
    const int h = fm.height();
    const QPoint at = verticalCaptionPos(m_CaptionAlign, sw, sh, w, h);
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

// ---- Tooltip and subclassing ------------------------------------------------------------------

void VykPanel::InitToolTip() {
    if (!m_site || !m_site->AmbientUserMode()) {
        return;
    }
    if (!m_ToolTipCreated) {
        m_ToolTipCreated = true;
        m_hWndToolTip = new PanelToolTip();
        m_hWndToolTip->setActive(true);
    }
    MHookMe::Hook(m_surface, this);
    AddToolTipTool(m_surface);
}

void VykPanel::AddToolTipTool(QWidget* tool) {
    if (m_hWndToolTip) {
        m_hWndToolTip->addTool(tool);
        m_hWndToolTip->setActive(true);
    }
}

bool VykPanel::WindowProc(QWidget* window, QEvent* event) {
    if (m_site && m_site->AmbientUserMode()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (m_RelayToolTip && m_hWndToolTip) {
                m_hWndToolTip->relayEvent(window, event);
            }
            break;
        case QEvent::ToolTip:
            if (m_RelayToolTip && m_hWndToolTip && m_hWndToolTip->isTool(window)) {
                try {
                    QString text;
                    if (m_OwnToolTipText) {
                        text = m_ToolTipText;
                    } else {
                        QVariant v;
                        if (m_site) {
                            m_site->GetExtender(QStringLiteral("ToolTipText"), &v);
                        }
                        text = v.toString();
                    }
                    m_ToolTipAnsi = text.toLocal8Bit();
                    const auto* help = static_cast<QHelpEvent*>(event);
                    m_hWndToolTip->showText(help->globalPos(),
                                            QString::fromLocal8Bit(m_ToolTipAnsi), window);
                } catch (...) {
                }
            }
            break;
        default:
            break;
        }
    }
    // The window's own handling always runs.
    return false;
}

// ---- Events ----------------------------------------------------------------------------------

void VykPanel::mouseEvent(QMouseEvent* e, int kind) {
    const short shift = shiftOf(e->modifiers());
    const auto x = static_cast<float>(e->position().x());
    const auto y = static_cast<float>(e->position().y());
    short button = 0;
    if (kind == 2) {
        button = buttonsOf(e->buttons());
    } else {
        button = buttonsOf(e->button());
    }
    QVariantList args{QVariant::fromValue<short>(button), QVariant::fromValue<short>(shift),
                      QVariant::fromValue<float>(x), QVariant::fromValue<float>(y)};
    switch (kind) {
    case 0:
        fire(eventid::MouseDown, QStringLiteral("MouseDown"), args);
        break;
    case 1: {
        fire(eventid::MouseUp, QStringLiteral("MouseUp"), args);
        if (button == 1) {
            QVariantList none;
            fire(eventid::Click, QStringLiteral("Click"), none);
        }
        break;
    }
    case 2:
        fire(eventid::MouseMove, QStringLiteral("MouseMove"), args);
        break;
    case 3: {
        QVariantList none;
        fire(eventid::DblClick, QStringLiteral("DblClick"), none);
        break;
    }
    default:
        break;
    }
}

bool VykPanel::keyEvent(QKeyEvent* e, bool press) {
    QVariantList args{QVariant::fromValue<short>(keyCodeOf(e->key())),
                      QVariant::fromValue<short>(shiftOf(e->modifiers()))};
    if (!press) {
        fire(eventid::KeyUp, QStringLiteral("KeyUp"), args);
        return false;
    }
    fire(eventid::KeyDown, QStringLiteral("KeyDown"), args);
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() == 0 || text.at(0).unicode() == 0x7F) {
        return false;
    }
    QVariantList keyArgs{QVariant::fromValue<short>(static_cast<short>(text.at(0).unicode()))};
    fire(eventid::KeyPress, QStringLiteral("KeyPress"), keyArgs);
    // A KeyAscii set to 0 by the host cancels the character.
    return keyArgs.value(0).toInt() == 0;
}

void VykPanel::dragEvent(QDropEvent* e, int state) {
    auto* data = const_cast<QMimeData*>(e->mimeData());
    const auto pos = e->position();
    QVariantList args{QVariant::fromValue<QObject*>(data),
                      QVariant::fromValue<int>(effectOf(e->possibleActions())),
                      QVariant::fromValue<short>(buttonsOf(e->buttons())),
                      QVariant::fromValue<short>(shiftOf(e->modifiers())),
                      QVariant::fromValue<float>(static_cast<float>(pos.x())),
                      QVariant::fromValue<float>(static_cast<float>(pos.y())),
                      QVariant::fromValue<short>(static_cast<short>(state))};
    fire(eventid::OLEDragOver, QStringLiteral("OLEDragOver"), args);
    const int effect = args.value(1).toInt();
    const Qt::DropActions actions = actionsOf(effect) & e->possibleActions();
    if (actions) {
        e->setDropAction((actions & e->proposedAction()) ? e->proposedAction()
                         : (actions & Qt::CopyAction)    ? Qt::CopyAction
                                                         : Qt::MoveAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void VykPanel::dropEvent(QDropEvent* e) {
    auto* data = const_cast<QMimeData*>(e->mimeData());
    const auto pos = e->position();
    QVariantList args{QVariant::fromValue<QObject*>(data),
                      QVariant::fromValue<int>(effectOf(e->possibleActions())),
                      QVariant::fromValue<short>(buttonsOf(e->buttons())),
                      QVariant::fromValue<short>(shiftOf(e->modifiers())),
                      QVariant::fromValue<float>(static_cast<float>(pos.x())),
                      QVariant::fromValue<float>(static_cast<float>(pos.y()))};
    fire(eventid::OLEDragDrop, QStringLiteral("OLEDragDrop"), args);
    const Qt::DropActions actions = actionsOf(args.value(1).toInt()) & e->possibleActions();
    if (actions) {
        e->setDropAction((actions & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void VykPanel::startDrag() {
    if (!m_surface) {
        return;
    }
    auto* data = new PanelMimeData(this);
    data->onMissing = [this, data](const QString& format) {
        QVariantList args{
            QVariant::fromValue<QObject*>(data),
            QVariant::fromValue<short>(format == QLatin1String("text/plain") ? 1 : 0)};
        fire(eventid::OLESetData, QStringLiteral("OLESetData"), args);
    };
    QVariantList start{QVariant::fromValue<QObject*>(data), QVariant::fromValue<int>(3)};
    fire(eventid::OLEStartDrag, QStringLiteral("OLEStartDrag"), start);
    const Qt::DropActions allowed = actionsOf(start.value(1).toInt());
    if (!allowed) {
        delete data;
        QVariantList done{QVariant::fromValue<int>(0)};
        fire(eventid::OLECompleteDrag, QStringLiteral("OLECompleteDrag"), done);
        return;
    }
    QPointer<PanelSurface> surface = m_surface;
    auto* drag = new QDrag(m_surface);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, m_surface, [this](Qt::DropAction a) {
        QVariantList args{QVariant::fromValue<int>(effectOf(a)), QVariant::fromValue<bool>(true)};
        fire(eventid::OLEGiveFeedback, QStringLiteral("OLEGiveFeedback"), args);
    });
    const Qt::DropAction result = drag->exec(allowed);
    if (!surface) {
        return;
    }
    QVariantList done{QVariant::fromValue<int>(effectOf(result))};
    fire(eventid::OLECompleteDrag, QStringLiteral("OLECompleteDrag"), done);
}

} // namespace vykpanel
