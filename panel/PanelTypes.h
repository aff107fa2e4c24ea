// Identities, enumerations and member ids of the panel control library.
#pragma once

#include <platform/OleColor.h>
#include <platform/com/Com.h>

#include <QString>

namespace vykpanel {

using platform::OLE_COLOR;

// A COM client finds the type library, the classes, the interfaces and the enumeration types by
// these ids, so any changed value is a different identity to it.
inline const com::Guid LIBID_VykPanelControl6{"{577472B8-80D8-4E34-A40F-D68F8AD4B000}"};
inline const com::Guid CLSID_VykPanel{"{C90B1DE1-FDDF-4521-B042-76CDA4F2D4A8}"};
inline const com::Guid IID__VykPanel{"{ECFAE36A-ED68-4D79-A904-06206E5022AC}"};
inline const com::Guid DIID___VykPanel{"{375FEA52-5A60-417C-AFA6-33D0FA11854F}"};
inline const com::Guid CLSID_General{"{BA0EDD9B-647C-4C24-9104-D179B9F5851B}"};
inline const com::Guid IID__General{"{F3E0A912-2C20-4303-BCC8-813F15276BEF}"};
inline const com::Guid GUID_frameBorderStyleConstants{"{3CB62F45-7EC1-47A7-A24D-DA479D64F71C}"};
inline const com::Guid GUID_CaptionAlignConstants{"{E11DDC5F-1AD6-4EA8-ABB6-9D3E11CE8C08}"};
inline const com::Guid GUID_GradateSensConstant{"{A349F575-4927-4075-86EB-C9F244CF2411}"};
inline const com::Guid GUID_CaptionSensConstants{"{BB4ECD0A-6C66-4BB9-A810-4951A9A85704}"};

// The name a host uses to create the control by name instead of by CLSID.
inline const QString kProgId = QStringLiteral("VykPanelControl6.VykPanel");
inline const QString kTypeLibName = QStringLiteral("VykPanelControl6");
constexpr int kTypeLibLcid = 0x0409;
constexpr int kToolboxBitmapId = 30000;

// Version block.
namespace version {
constexpr int kMajor = 1;
constexpr int kMinor = 0;
constexpr int kRevision = 0;
inline const QString kInternalName = QStringLiteral("VykPanel6");
inline const QString kLegalCopyright = QStringLiteral("Copyright © Vyk. Tous droits réservés.");
inline const QString kMailAddress = QStringLiteral("vyk@example.com");
} // namespace version

// Stored as a short in BorderStyle. edgeOfBorderStyle turns each value into an edge kind and
// flags, or into nothing drawn.
enum frameBorderStyleConstants : short {
    Raised = 0,
    Sunken = 1,
    Etched = 2,
    bump = 3,
    SoftRaised = 4,
    SoftSunken = 5,
    Single = 6,
    Flat = 7,
};

// Three rows of three: the value mod 3 gives left, centre or right, and the value divided by 3
// gives top, middle or bottom. For example, 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle, which
// is CaptionRightMiddle.
enum CaptionAlignConstants : short {
    CaptionLeftTop = 0,
    CaptionCenterTop = 1,
    CaptionRightTop = 2,
    CaptionLeftMiddle = 3,
    CaptionCenterMiddle = 4,
    CaptionRightMiddle = 5,
    CaptionLeftBottom = 6,
    CaptionCenterBottom = 7,
    CaptionRightBottom = 8,
};

// Stored in GradientSens and chooses the direction of the gradient.
enum GradateSensConstant : short { Horizontal = 0, Vertical = 1 };

// Stored in CaptionSens. The Enabled help text states that a vertical caption is not greyed when
// disabled.
enum CaptionSensConstants : short { CaptionHorizontal = 0, CaptionVertical = 1 };

// Member ids of _VykPanel.
namespace dispid {
// Caption and Font use negative ids. The other properties count down from 0x68030013 for
// CaptionAlign to 0x68030000 for OLEDropMode, in the order of the property table, and findProperty
// matches rows by these values.
constexpr com::DISPID Caption = -518;
constexpr com::DISPID CaptionAlign = 0x68030013;
constexpr com::DISPID BackColor = 0x68030012;
constexpr com::DISPID ForeColor = 0x68030011;
constexpr com::DISPID Enabled = 0x68030010;
constexpr com::DISPID Font = -512;
constexpr com::DISPID BorderStyle = 0x6803000F;
constexpr com::DISPID Picture = 0x6803000E;
constexpr com::DISPID GradientBackColor = 0x6803000D;
constexpr com::DISPID GradientColorStart = 0x6803000C;
constexpr com::DISPID GradientColorEnd = 0x6803000B;
constexpr com::DISPID GradientSens = 0x6803000A;
constexpr com::DISPID hdc = 0x68030009;
constexpr com::DISPID hWnd = 0x68030008;
constexpr com::DISPID ToolTipText = 0x68030007;
constexpr com::DISPID URLPicture = 0x68030006;
constexpr com::DISPID MouseIcon = 0x68030005;
constexpr com::DISPID MousePointer = 0x68030004;
constexpr com::DISPID CaptionSens = 0x68030003;
constexpr com::DISPID MaskColor = 0x68030002;
constexpr com::DISPID UseMaskColor = 0x68030001;
constexpr com::DISPID OLEDropMode = 0x68030000;
// Method ids of the same interface. They have no row in the property table, so findProperty gives
// nullptr for them.
constexpr com::DISPID ShowAboutBox = -552;
constexpr com::DISPID Refresh = 0x6003002A;
constexpr com::DISPID OLEDrag = 0x6003002E;
} // namespace dispid

// Member ids of __VykPanel.
namespace eventid {
// Event ids of the event interface, numbered from 1 to 14.
constexpr com::DISPID Click = 1;
constexpr com::DISPID DblClick = 2;
constexpr com::DISPID MouseDown = 3;
constexpr com::DISPID MouseMove = 4;
constexpr com::DISPID MouseUp = 5;
constexpr com::DISPID OLECompleteDrag = 6;
constexpr com::DISPID OLEDragDrop = 7;
constexpr com::DISPID OLEDragOver = 8;
constexpr com::DISPID OLEGiveFeedback = 9;
constexpr com::DISPID OLESetData = 10;
constexpr com::DISPID OLEStartDrag = 11;
constexpr com::DISPID KeyDown = 12;
constexpr com::DISPID KeyPress = 13;
constexpr com::DISPID KeyUp = 14;
} // namespace eventid

// Defaults of a new instance.
constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
// A colour without the high bit is plain RGB in 0x00BBGGRR order: 8421504 is 0x808080, 14737632 is
// 0xE0E0E0 and 12632256 is 0xC0C0C0, each a grey with equal components. kDefaultBackColor,
// 0x8000000F, has the high bit set, which in OLE_COLOR selects a system colour.
constexpr OLE_COLOR kDefaultForeColor = 0;
constexpr OLE_COLOR kDefaultGradientColorStart = 8421504;
constexpr OLE_COLOR kDefaultGradientColorEnd = 14737632;
constexpr OLE_COLOR kDefaultMaskColor = 12632256;

} // namespace vykpanel
