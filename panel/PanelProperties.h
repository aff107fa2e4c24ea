// The panel's properties, one row each: the setters, the property bag and the type library all
// read this table.
#pragma once

#include "PanelState.h"

#include <QVariant>
#include <span>
#include <variant>

namespace vykpanel {

// The form a value takes across the dispatch interface and the property bag:
//   Text QString, Short int (16-bit range), Color uint (OLE_COLOR), Bool bool, Font QFont,
//   Picture QImage (a null image is none), Handle qulonglong.
enum class PropertyKind { Text, Short, Color, Bool, Font, Picture, Handle };

// What the surface takes from a set; for a property without a member, where its value lives.
enum class SurfaceSlot {
    None,
    BackColor,
    ForeColor,
    Enabled,
    Font,
    MouseIcon,
    MousePointer,
    DropMode
};

// What a set does once the value is kept.
enum class SetEffect {
    RepaintNotifyReport, // repaint, notify the windows inside, report the change to the host
    RepaintReportNotify, // the same, reporting before notifying
    Report,              // report only
    Own,                 // a setter of its own: Picture, URLPicture, ToolTipText
    ReadOnly,
};

// What a set does with a value it can't take.
enum class BadValue {
    Refuse,       // answers the error; nothing changes
    Ignore,       // answers success; nothing changes
    ReportAnyway, // nothing changes but the host is told of the property
};

using StateMember = std::variant<std::monostate, QString PanelState::*, short PanelState::*,
                                 OLE_COLOR PanelState::*, bool PanelState::*, QFont PanelState::*,
                                 QImage PanelState::*>;

struct PanelProperty {
    com::DISPID dispid;
    const char* name; // in the type library, as the bag key and as reported to the host
    PropertyKind kind;
    StateMember member; // monostate: the surface holds the value
    SurfaceSlot surface;
    SetEffect effect;
    BadValue badValue;
    // Short, Color and Bool (true is -1); a Text defaults to empty, a Picture to none and a Font
    // to the host's ambient font.
    qint64 defaultValue;
    const char* help;     // UTF-8, may be empty
    const char* category; // may be empty

    QString key() const { return QString::fromLatin1(name); }
};

// Every property, in the order of the dispatch interface.
std::span<const PanelProperty> panelProperties();
// The row of a property; nullptr for an id that is no property.
const PanelProperty* findProperty(com::DISPID id);
// The row of a property that exists.
const PanelProperty& propertyOf(com::DISPID id);

// A value in its property's form, or why it can't be one (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW).
struct PropertyValue {
    QVariant value;
    com::HRESULT hr = com::S_OK;
    explicit operator bool() const { return com::succeeded(hr); }
};
PropertyValue toPropertyValue(PropertyKind kind, const QVariant& v);

// The default in the property's form.
QVariant defaultOf(const PanelProperty& p, const QFont& ambientFont);
bool isDefault(const PanelProperty& p, const QVariant& value, const QFont& ambientFont);

// The member of a property, read or written in the property's form.
QVariant readMember(const PanelState& state, const PanelProperty& p);
void writeMember(PanelState& state, const PanelProperty& p, const QVariant& value);

} // namespace vykpanel
