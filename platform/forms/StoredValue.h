// Reading the values of stored layouts: every value is text in the layout file.
//   colour   decimal ("8421504") or "&H" hexadecimal ("&H808000"), OLE colour order 0x00BBGGRR
//   Boolean  "True"/"False", "-1"/"0", "1"
//   font     "Name,points[,bold][,italic][,underline][,strikeout]"   e.g. "Verdana,9,bold,italic"
//   picture  a resource or file path, e.g. ":/pictures/horloge.png"
#pragma once

#include "../OleColor.h"

#include <QFont>
#include <QString>
#include <QVariant>
#include <optional>

namespace forms {

std::optional<platform::OLE_COLOR> storedColor(const QVariant& v);
std::optional<bool> storedBool(const QVariant& v);
std::optional<int> storedInt(const QVariant& v);
// A whole number within lo..hi; nullopt outside.
std::optional<int> storedInt(const QVariant& v, int lo, int hi);
std::optional<QFont> storedFont(const QVariant& v);

// The faces installed in place of a font the layouts name, first choice first; empty for a name
// that needs none.
QStringList fontSubstitutes(const QString& family);
// A font asked for by a name of the layouts, falling to its look-alikes where the name itself is
// not installed.
QFont namedFont(const QString& family, double points, bool bold = false, bool italic = false);

} // namespace forms
