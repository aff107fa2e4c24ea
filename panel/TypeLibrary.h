// The type information of _VykPanel and __VykPanel: members, ids, help strings and categories.
#pragma once

#include "PanelTypes.h"

#include <QList>

namespace vykpanel {

const QList<com::MemberInfo>& typeLibrary();
// The id of a property or method by name (without regard to case); DISP_E_UNKNOWNNAME else.
com::HRESULT memberId(const QString& name, com::DISPID* id);

} // namespace vykpanel
