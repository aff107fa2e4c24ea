// Drawing helpers of the panel: gradient table, edges, caption placement and access keys.
#pragma once

#include "PanelTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace vykpanel {

// Fills every entry of the (already sized) table from start to end: entry k is the start
// colour plus (k + 1) steps, each component held inside 0..255 and rounded half to even.
void BuildGradient(std::vector<std::uint32_t>& table, OLE_COLOR start, OLE_COLOR end);

// Edge kinds and flags of the classic edge drawing.
namespace edge {
constexpr int BDR_RAISEDOUTER = 1;
constexpr int BDR_SUNKENOUTER = 2;
constexpr int BDR_RAISEDINNER = 4;
constexpr int BDR_SUNKENINNER = 8;
constexpr int EDGE_RAISED = 5;
constexpr int EDGE_ETCHED = 6;
constexpr int EDGE_BUMP = 9;
constexpr int EDGE_SUNKEN = 10;
constexpr int BF_RECT = 0x000F;
constexpr int BF_MONO = 0x8000;
} // namespace edge

// Draws a classic edge around rc in the classic system colours (all four sides).
void drawEdge(QPainter& p, const QRect& rc, int edgeKind, int flags);

// The edge kind and flags of a border style; nullopt when nothing is drawn.
struct EdgeSpec {
    int edge;
    int flags;
};
std::optional<EdgeSpec> edgeOfBorderStyle(int borderStyle);

// The caption as shown: "&&" gives "&", a single "&" is dropped.
QString plainCaption(const QString& caption);

// Top-left corner of a horizontal caption of size w x h on a surface of sw x sh.
QPoint horizontalCaptionPos(int align, int sw, int sh, int w, int h);
// Start of a caption turned a quarter turn anticlockwise (it runs upwards from this point).
QPoint verticalCaptionPos(int align, int sw, int sh, int w, int h);

// The access key a caption gives: nullopt leaves the current key, an empty text clears it.
std::optional<QString> accessKeyOfCaption(const QString& caption);

// Whole-number division as the control's arithmetic does it (towards zero).
constexpr int idiv(int a, int b) {
    return a / b;
}

} // namespace vykpanel
