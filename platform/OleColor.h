// OLE colours (0x00BBGGRR) and the classic system colours (0x800000nn).
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

using OLE_COLOR = std::uint32_t;

// Translates an OLE colour, system colours included, to an RGB colour. A system colour index
// outside the table, or any other value with high bits set, gives black.
QColor translateColor(OLE_COLOR c);

// The OLE colour of an RGB colour.
constexpr OLE_COLOR rgb(int r, int g, int b) {
    return static_cast<OLE_COLOR>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
OLE_COLOR fromQColor(const QColor& c);

} // namespace platform
