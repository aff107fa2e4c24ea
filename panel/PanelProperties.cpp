/*
 * Keeps the panel's property table and the conversions around it. Each row ties a dispatch id to
 * its name, value form, state member or surface slot, set behaviour, default, help text and
 * category. The functions here find rows by id, convert an incoming QVariant into a row's form (or
 * give a COM error), build and test defaults, and read or write the PanelState member a row points
 * at. A setter first converts with toPropertyValue and then hands the successful value to
 * writeMember, whose cast to short stays exact only inside the 16-bit range toShort checks. Rows
 * without a member are neither read nor written here.
 */
#include "PanelProperties.h"

#include <platform/Pictures.h>
#include <platform/forms/StoredValue.h>

#include <QPixmap>
#include <array>
#include <limits>

namespace vykpanel {

using namespace com;

namespace {

using K = PropertyKind;
using S = SurfaceSlot;
using E = SetEffect;
using B = BadValue;
using St = PanelState;

// In the order of the dispatch interface. Columns: id, name, kind, member, surface, what a set
// does, what it does with a bad value, default, help string, category.
constexpr std::array kProperties{
    PanelProperty{dispid::Caption, "Caption", K::Text, &St::m_Caption, S::None,
                  E::RepaintNotifyReport, B::Refuse, 0,
                  "Renvoie ou définit le texte affiché dans le contrôle.", ""},
    PanelProperty{dispid::CaptionAlign, "CaptionAlign", K::Short, &St::m_CaptionAlign, S::None,
                  E::RepaintNotifyReport, B::Refuse, 0,
                  "Renvoie ou définit la position du texte affiché dans le contrôle.", "Apparence"},
    PanelProperty{dispid::BackColor, "BackColor", K::Color, &St::m_BackColor, S::BackColor,
                  E::RepaintReportNotify, B::Ignore, kDefaultBackColor,
                  "Renvoie ou définit la couleur de fond du contrôle.", ""},
    PanelProperty{dispid::ForeColor, "ForeColor", K::Color, &St::m_ForeColor, S::ForeColor,
                  E::RepaintNotifyReport, B::Refuse, kDefaultForeColor,
                  "Renvoie ou définit la couleur du texte affiché par le contrôle.", ""},
    PanelProperty{dispid::Enabled, "Enabled", K::Bool, &St::m_Enabled, S::Enabled,
                  E::RepaintNotifyReport, B::ReportAnyway, -1,
                  "Renvoie ou définit si le contrôle répond aux actions de l'utilisateur.Si la "
                  "propriété CaptionSens est \"CaptionVertical\" le texte ne sera pas affiché en "
                  "grisé.",
                  ""},
    PanelProperty{dispid::Font, "Font", K::Font, &St::m_Font, S::Font, E::RepaintNotifyReport,
                  B::Refuse, 0, "Renvoie ou définit le style de police utilisé par le contrôle.",
                  "Police"},
    PanelProperty{dispid::BorderStyle, "BorderStyle", K::Short, &St::m_BorderStyle, S::None,
                  E::RepaintNotifyReport, B::Refuse, 0,
                  "Renvoie ou définit le style de bordure du contrôle.", ""},
    PanelProperty{dispid::Picture, "Picture", K::Picture, &St::m_Picture, S::None, E::Own,
                  B::Ignore, 0, "Renvoie ou définit un graphisme à afficher dans un contrôle.", ""},
    PanelProperty{dispid::GradientBackColor, "GradientBackColor", K::Bool, &St::m_GradientBackColor,
                  S::None, E::RepaintReportNotify, B::Ignore, 0,
                  "Renvoie ou définit si le contrôle affiche un dégradé de couleur.", ""},
    PanelProperty{dispid::GradientColorStart, "GradientColorStart", K::Color,
                  &St::m_GradientColorStart, S::None, E::RepaintReportNotify, B::Ignore,
                  kDefaultGradientColorStart, "Renvoie ou définit la couleur de début du dégradé.",
                  ""},
    PanelProperty{dispid::GradientColorEnd, "GradientColorEnd", K::Color, &St::m_GradientColorEnd,
                  S::None, E::RepaintReportNotify, B::Ignore, kDefaultGradientColorEnd,
                  "Renvoie ou définit la couleur de fin du dégradé.", ""},
    PanelProperty{dispid::GradientSens, "GradientSens", K::Short, &St::m_GradientSens, S::None,
                  E::RepaintReportNotify, B::Ignore, 0, "Renvoie ou définit le sens du dégradé.",
                  ""},
    PanelProperty{dispid::hdc, "hdc", K::Handle, std::monostate{}, S::None, E::ReadOnly, B::Refuse,
                  0,
                  "Renvoie un descripteur (issu de Microsoft Windows) vers le contexte du "
                  "périphérique de l'objet.",
                  ""},
    PanelProperty{
        dispid::hWnd, "hWnd", K::Handle, std::monostate{}, S::None, E::ReadOnly, B::Refuse, 0,
        "Renvoie un descripteur (issu de Microsoft Windows) vers une fenêtre d'objet.", ""},
    PanelProperty{dispid::ToolTipText, "ToolTipText", K::Text, &St::m_ToolTipText, S::None, E::Own,
                  B::Refuse, 0,
                  "Renvoie ou définit le texte de l'info-bulle qui s'affiche lorsque la souris "
                  "est placée sur le contrôle.",
                  ""},
    PanelProperty{dispid::URLPicture, "URLPicture", K::Text, &St::m_URLPicture, S::None, E::Own,
                  B::Refuse, 0,
                  "Renvoie ou définit l'adresse URL de l'image à télécharger dans la propriété "
                  "Picture..",
                  ""},
    PanelProperty{dispid::MouseIcon, "MouseIcon", K::Picture, std::monostate{}, S::MouseIcon,
                  E::Report, B::Refuse, 0, "Définit une icône de souris personnalisée.", ""},
    PanelProperty{dispid::MousePointer, "MousePointer", K::Short, std::monostate{}, S::MousePointer,
                  E::Report, B::Refuse, 0,
                  "Renvoie ou définit le type de pointeur de souris affiché lorsqu'il recouvre "
                  "une partie de l'objet.",
                  ""},
    PanelProperty{dispid::CaptionSens, "CaptionSens", K::Short, &St::m_CaptionSens, S::None,
                  E::RepaintNotifyReport, B::Refuse, 0,
                  "Renvoie ou définit le sens du texte dans le contrôle.Le sens "
                  "\"captionVertical\"  fonctionne seulement avec des  polices TrueType. ",
                  ""},
    PanelProperty{dispid::MaskColor, "MaskColor", K::Color, &St::m_MaskColor, S::None,
                  E::RepaintNotifyReport, B::Refuse, kDefaultMaskColor,
                  "Renvoie ou définit la couleur spécifiant les zones transparentes dans le "
                  "MaskPicture.",
                  ""},
    PanelProperty{dispid::UseMaskColor, "UseMaskColor", K::Bool, &St::m_UseMaskColor, S::None,
                  E::RepaintNotifyReport, B::Refuse, -1,
                  "  Renvoie ou définit une valeur qui détermine si la couleur affectée à la "
                  "propriété MaskColor est utilisée comme 'masque' (c'est à dire utilisée pour "
                  "créer des zones transparentes).",
                  ""},
    PanelProperty{dispid::OLEDropMode, "OLEDropMode", K::Short, std::monostate{}, S::DropMode,
                  E::Report, B::Refuse, 0,
                  "Renvoie ou définit si cet objet peut agir comme une cible OLE de "
                  "glisser-déplacer.",
                  ""},
};

// Numbers count as true when nonzero, so -1 and 1 both give true and 0 gives false. Other types,
// strings among them, go to storedBool, and a nullopt from it becomes DISP_E_TYPEMISMATCH through
// fromOptional.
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

PropertyValue toShort(const QVariant& v) {
    bool ok = false;
    // A string is trimmed and then parsed as a whole number, so " 12 " gives 12 while "1.5" or
    // "abc" fail. Other types use QVariant's own conversion.
    const qlonglong n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok)
                                                         : v.toLongLong(&ok);
    // A value that is no whole number answers DISP_E_TYPEMISMATCH before any range check.
    if (!ok) {
        return {{}, DISP_E_TYPEMISMATCH};
    }
    // The range is -32768..32767. For example, 40000 answers DISP_E_OVERFLOW instead of wrapping,
    // which keeps the later cast to short in writeMember exact.
    if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max()) {
        return {{}, DISP_E_OVERFLOW};
    }
    // The value travels as int, which is the Short form the header gives, not as short.
    return {static_cast<int>(n)};
}

// A picture given as an image, a pixmap, or a resource or file path; empty is none.
std::optional<QImage> toPicture(const QVariant& v) {
    // No value at all means no picture. An empty image is a successful result, distinct from
    // nullopt, which is a failure.
    if (!v.isValid() || v.isNull()) {
        return QImage();
    }
    switch (v.typeId()) {
    case QMetaType::QImage:
        return v.value<QImage>();
    case QMetaType::QPixmap:
        return v.value<QPixmap>().toImage();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString path = v.toString().trimmed();
        // A blank path also means no picture, not a failed read.
        if (path.isEmpty()) {
            return QImage();
        }
        QImage img = platform::readPicture(path);
        // A path that gives no readable image fails, so the conversion answers
        // DISP_E_TYPEMISMATCH.
        if (img.isNull()) {
            return std::nullopt;
        }
        return img;
    }
    // Any other type, a number for example, is no picture form.
    default:
        return std::nullopt;
    }
}

// Turns a converter's optional into a PropertyValue. A nullopt becomes DISP_E_TYPEMISMATCH with an
// invalid QVariant, and a value is wrapped with S_OK.
template <class T> PropertyValue fromOptional(const std::optional<T>& v) {
    if (!v) {
        return {{}, DISP_E_TYPEMISMATCH};
    }
    return {QVariant::fromValue(*v)};
}

} // namespace

std::span<const PanelProperty> panelProperties() {
    return kProperties;
}

// Linear scan of the 22 rows, where the first matching id wins. Method and event ids have no row
// and give nullptr.
const PanelProperty* findProperty(DISPID id) {
    for (const PanelProperty& p : kProperties) {
        if (p.dispid == id) {
            return &p;
        }
    }
    return nullptr;
}

// Precondition: the id has a row. Only Q_ASSERT checks this, and Q_ASSERT does nothing in builds
// made with QT_NO_DEBUG.
const PanelProperty& propertyOf(DISPID id) {
    const PanelProperty* p = findProperty(id);
    Q_ASSERT(p);
    return *p;
}

PropertyValue toPropertyValue(PropertyKind kind, const QVariant& v) {
    switch (kind) {
    case K::Text:
        // Text accepts any variant through toString and never fails.
        return {v.toString()};
    case K::Short:
        return toShort(v);
    case K::Color: {
        // Colours are read by storedColor and leave as uint, the Color form, whatever type they
        // came in as.
        const auto c = forms::storedColor(v);
        return c ? PropertyValue{QVariant::fromValue<uint>(*c)}
                 : PropertyValue{{}, DISP_E_TYPEMISMATCH};
    }
    case K::Bool:
        return fromOptional(toBool(v));
    case K::Font:
        return fromOptional(forms::storedFont(v));
    case K::Picture:
        return fromOptional(toPicture(v));
    // Handle rows are read-only, so no value is ever built in their form. The case falls through
    // to the type mismatch below.
    case K::Handle:
        break;
    }
    return {{}, DISP_E_TYPEMISMATCH};
}

QVariant defaultOf(const PanelProperty& p, const QFont& ambientFont) {
    switch (p.kind) {
    case K::Text:
        return QString();
    case K::Short:
        // defaultValue is read by kind. For example, a Bool row's -1 gives true, and Text, Font
        // and Picture ignore defaultValue altogether.
        return static_cast<int>(p.defaultValue);
    case K::Color:
        return QVariant::fromValue<uint>(static_cast<OLE_COLOR>(p.defaultValue));
    case K::Bool:
        return p.defaultValue != 0;
    case K::Font:
        return ambientFont;
    case K::Picture:
        return QImage();
    case K::Handle:
        // A Handle row has no default and gives an invalid QVariant.
        break;
    }
    return {};
}

// Compares a value against the same defaults defaultOf builds, kind by kind. For example,
// CaptionAlign 3 against its default 0 is not default, while an empty Caption is.
bool isDefault(const PanelProperty& p, const QVariant& value, const QFont& ambientFont) {
    switch (p.kind) {
    case K::Text:
        return value.toString().isEmpty();
    case K::Short:
        return value.toInt() == p.defaultValue;
    case K::Color:
        return value.toUInt() == static_cast<OLE_COLOR>(p.defaultValue);
    case K::Bool:
        // Bools compare as truth values, so any true value matches the -1 default.
        return value.toBool() == (p.defaultValue != 0);
    case K::Font:
        return value.value<QFont>() == ambientFont;
    case K::Picture:
        return value.value<QImage>().isNull();
    case K::Handle:
        // A Handle has no value to compare, so it counts as default.
        break;
    }
    return true;
}

QVariant readMember(const PanelState& state, const PanelProperty& p) {
    // std::visit instantiates the generic lambda once per alternative of the member variant. if
    // constexpr keeps each branch to the member types it compiles for.
    return std::visit(
        [&state](auto member) -> QVariant {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::monostate>) {
                // A row without a member gives an invalid QVariant, because there is nothing in
                // PanelState to read.
                return {};
            } else if constexpr (std::is_same_v<M, short PanelState::*>) {
                // A short member is widened to int, so the value read has the same form
                // toPropertyValue gives for Short.
                return static_cast<int>(state.*member);
            } else {
                return QVariant::fromValue(state.*member);
            }
        },
        p.member);
}

// Expects a value already in the row's form, as toPropertyValue gives. A row without a member
// leaves the state unchanged.
void writeMember(PanelState& state, const PanelProperty& p, const QVariant& value) {
    std::visit(
        [&state, &value](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, short PanelState::*>) {
                // toInt followed by the narrowing cast is exact for the -32768..32767 range that
                // toShort lets through.
                state.*member = static_cast<short>(value.toInt());
            } else if constexpr (!std::is_same_v<M, std::monostate>) {
                using T = std::remove_reference_t<decltype(state.*member)>;
                // Every other member takes value<T>() of its own type, QString for Caption or bool
                // for Enabled for example. A QVariant that can't convert to T gives T's
                // default-constructed value.
                state.*member = value.value<T>();
            }
        },
        p.member);
}

} // namespace vykpanel
