// The component model shared by control libraries and their hosts: result codes, identifiers,
// the reference-counted base interface, class objects, dispatch by DISPID, property bags and the
// control site. Both sides are built with the same compiler and Qt, so Qt types cross the boundary.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace com {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);

inline bool succeeded(HRESULT hr) {
    return hr >= 0;
}
inline bool failed(HRESULT hr) {
    return hr < 0;
}

using Guid = QUuid;

// Base interface: identity and lifetime by reference count.
struct IUnknown {
    virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

inline const Guid IID_IUnknown{"{00000000-0000-0000-C000-000000000046}"};
inline const Guid IID_IClassFactory{"{00000001-0000-0000-C000-000000000046}"};
inline const Guid IID_IDispatch{"{00020400-0000-0000-C000-000000000046}"};
inline const Guid IID_IOleControl{"{6E0A3C1B-2D45-4F6A-9B8E-7C1D2E3F4A50}"};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

enum class InvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };

// Type information readable by property browsers.
struct MemberInfo {
    DISPID dispid = 0;
    QString name;
    InvokeKind kind = InvokeKind::Method;
    QString helpString;
    QString category;
    bool isEvent = false;
};

// Late-bound access by DISPID. Arguments are passed by reference: a callee may change them.
struct IDispatch : IUnknown {
    virtual HRESULT GetIDsOfNames(const QString& name, DISPID* id) = 0;
    virtual HRESULT Invoke(DISPID id, InvokeKind kind, QVariantList& args, QVariant* result) = 0;
    virtual QList<MemberInfo> TypeInfo() = 0;

protected:
    ~IDispatch() = default;
};

// Design-time properties, by key; keys compare without regard to case.
struct IPropertyBag {
    virtual HRESULT Read(const QString& key, QVariant* value) = 0;
    virtual HRESULT Write(const QString& key, const QVariant& value) = 0;

protected:
    ~IPropertyBag() = default;
};

// What a host offers a control it holds.
struct IControlSite {
    // Ambient properties.
    virtual QFont AmbientFont() = 0;
    virtual bool AmbientUserMode() = 0;
    // Extender properties ("Name", "Visible", "Left", "Top", "ToolTipText"); a host without one
    // answers DISP_E_MEMBERNOTFOUND.
    virtual HRESULT GetExtender(const QString& name, QVariant* value) = 0;
    virtual HRESULT PutExtender(const QString& name, const QVariant& value) = 0;
    // A property changed: the host marks its layout modified.
    virtual void PropertyChanged(const QString& name) = 0;
    // Asynchronous read of an address (http, https, file) for a property; the host answers with
    // IOleControl::AsyncReadComplete on the same thread.
    virtual HRESULT AsyncRead(const QString& address, const QString& propertyName) = 0;
    // An event with its arguments by reference.
    virtual void FireEvent(DISPID id, const QString& name, QVariantList& args) = 0;

protected:
    ~IControlSite() = default;
};

// A windowed control.
struct IOleControl : IUnknown {
    virtual HRESULT SetClientSite(IControlSite* site) = 0;
    // Creates the control's window inside the host's widget; the control owns what it creates.
    virtual QWidget* CreateWindow(QWidget* parent) = 0;
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag) = 0;
    virtual HRESULT Save(IPropertyBag* bag) = 0;
    // Completion of AsyncRead: ok is false for a failed read.
    virtual void AsyncReadComplete(const QString& propertyName, const QByteArray& data,
                                   bool ok) = 0;
    // Ends the control: subclassing removed, windows destroyed.
    virtual HRESULT Close() = 0;
    virtual IDispatch* Dispatch() = 0;

protected:
    ~IOleControl() = default;
};

// Exported entry points of a control library, with C linkage.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();

} // namespace com
