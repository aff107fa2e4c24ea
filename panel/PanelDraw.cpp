/*
 * Drawing helpers for the panel: a gradient colour table, three-dimensional edges drawn in system
 * colours, the border style as an edge kind and flags, and the caption's mnemonic handling and
 * position in one of nine places. Every function works only from its arguments, apart from the
 * colour lookups through translateColor.
 */
#include "PanelDraw.h"

#include <array>

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vykpanel {

namespace {

QColor sysColor(int index) {
    return platform::translateColor(0x80000000u | static_cast<unsigned>(index));
}

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

// Keeps each running component in 0 to 255, so steps that overshoot never leave the byte range.
double clampComponent(double c) {
    c = std::min(c, 255.0);
    c = std::max(c, 0.0);
    return c;
}

// One ring: top and left in lt, then bottom and right in rb (rb owns the two far corners).
void drawRing(QPainter& p, const QRect& rc, const QColor& lt, const QColor& rb) {
    const int l = rc.left();
    const int t = rc.top();
    const int w = rc.width();
    const int h = rc.height();
    // An empty or inverted rectangle draws nothing.
    if (w <= 0 || h <= 0) {
        return;
    }
    // An invalid colour leaves its half of the ring unpainted.
    if (lt.isValid()) {
        p.fillRect(QRect(l, t, w, 1), lt);
        p.fillRect(QRect(l, t, 1, h), lt);
    }
    if (rb.isValid()) {
        // Drawn after the top and left, so the bottom-left and top-right pixels end in rb; for a 4
        // by 3 rectangle at 0,0 these are 0,2 and 3,0.
        p.fillRect(QRect(l, t + h - 1, w, 1), rb);
        p.fillRect(QRect(l + w - 1, t, 1, h), rb);
    }
}

} // namespace

// Fills table with colours from start towards end, one step per entry; an empty table is left as
// it is.
void BuildGradient(std::vector<std::uint32_t>& table, OLE_COLOR start, OLE_COLOR end) {
    if (table.empty()) {
        return;
    }
    const QColor s = platform::translateColor(start);
    const QColor e = platform::translateColor(end);
    double red = s.red();
    double green = s.green();
    double blue = s.blue();
    // With one entry u is 0, so the steps stay 0 and that entry is the start colour.
    const auto u = static_cast<double>(table.size() - 1);
    double dRed = 0;
    double dGreen = 0;
    double dBlue = 0;
    // Each step is the difference divided by size minus 1, as a double so small differences are
    // not lost.
    if (u != 0) {
        dRed = (e.red() - s.red()) / u;
        dGreen = (e.green() - s.green()) / u;
        dBlue = (e.blue() - s.blue()) / u;
    }
    // Each entry adds one step before it is stored, and the sums carry over from entry to entry.
    for (std::size_t k = 0; k < table.size(); ++k) {
        red = clampComponent(red + dRed);
        green = clampComponent(green + dGreen);
        blue = clampComponent(blue + dBlue);
        // Halves go to the even neighbour (the default rounding mode).
        const auto r = static_cast<std::uint32_t>(std::nearbyint(red));
        const auto g = static_cast<std::uint32_t>(std::nearbyint(green));
        const auto b = static_cast<std::uint32_t>(std::nearbyint(blue));
        // Red goes in the low byte: r 1, g 2, b 3 gives 1 + 512 + 196608 = 197121.
        table[k] = r + 256 * g + 65536 * b;
    }
}

// Draws up to two rings, an outer one and an inner one, in system colours chosen from edgeKind.
void drawEdge(QPainter& p, const QRect& rc, int edgeKind, int flags) {
    // Only a request for all four sides is drawn; any partial side set draws nothing.
    if ((flags & edge::BF_RECT) != edge::BF_RECT) {
        return;
    }
    QColor outerLt;
    QColor outerRb;
    QColor innerLt;
    QColor innerRb;
    // A mono edge uses one colour for both halves of a ring, so it shows no light or shadow.
    if (flags & edge::BF_MONO) {
        if (edgeKind & (edge::BDR_RAISEDOUTER | edge::BDR_SUNKENOUTER)) {
            outerLt = outerRb = sysColor(COLOR_WINDOWFRAME);
        }
        if (edgeKind & (edge::BDR_RAISEDINNER | edge::BDR_SUNKENINNER)) {
            innerLt = innerRb = sysColor(COLOR_WINDOW);
        }
    } else {
        // If both raised and sunken bits are set for a ring, raised wins.
        if (edgeKind & edge::BDR_RAISEDOUTER) {
            outerLt = sysColor(COLOR_3DLIGHT);
            outerRb = sysColor(COLOR_3DDKSHADOW);
        } else if (edgeKind & edge::BDR_SUNKENOUTER) {
            outerLt = sysColor(COLOR_BTNSHADOW);
            outerRb = sysColor(COLOR_BTNHIGHLIGHT);
        }
        if (edgeKind & edge::BDR_RAISEDINNER) {
            innerLt = sysColor(COLOR_BTNHIGHLIGHT);
            innerRb = sysColor(COLOR_BTNSHADOW);
        } else if (edgeKind & edge::BDR_SUNKENINNER) {
            innerLt = sysColor(COLOR_3DDKSHADOW);
            innerRb = sysColor(COLOR_3DLIGHT);
        }
    }
    if (!outerLt.isValid() && !outerRb.isValid()) {
        // A single inner ring lies on the edge itself.
        drawRing(p, rc, innerLt, innerRb);
        return;
    }
    drawRing(p, rc, outerLt, outerRb);
    // The inner ring sits one pixel inside the outer one on every side.
    drawRing(p, rc.adjusted(1, 1, -1, -1), innerLt, innerRb);
}

// Maps each border style to the edge kind and flags passed to drawEdge.
std::optional<EdgeSpec> edgeOfBorderStyle(int borderStyle) {
    using namespace edge;
    switch (borderStyle) {
    case Raised:
        return EdgeSpec{EDGE_RAISED, BF_RECT};
    case Sunken:
        return EdgeSpec{EDGE_SUNKEN, BF_RECT};
    case Etched:
        return EdgeSpec{EDGE_ETCHED, BF_RECT};
    case bump:
        return EdgeSpec{EDGE_BUMP, BF_RECT};
    case SoftRaised:
        return EdgeSpec{BDR_RAISEDINNER, BF_RECT};
    case SoftSunken:
        return EdgeSpec{BDR_SUNKENOUTER, BF_RECT};
    case Single:
        return EdgeSpec{BDR_RAISEDOUTER, BF_MONO | BF_RECT};
    // Kind 0 selects no colour, so drawEdge then draws nothing at all.
    case Flat:
        return EdgeSpec{0, BF_RECT};
    default:
        return std::nullopt;
    }
}

// Removes mnemonic markers: "Save && &Quit" gives "Save & Quit", and a single '&' at the end is
// dropped.
QString plainCaption(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('&')) {
            plain += c;
        } else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            plain += c;
            ++i;
        }
    }
    return plain;
}

namespace {
// One of the nine places: columns left, centre, right; rows top, middle, bottom. A position
// outside 0 to 8 is the top-left corner.
QPoint ninePlaces(int align, const std::array<int, 3>& x, const std::array<int, 3>& y) {
    if (align < CaptionLeftTop || align > CaptionRightBottom) {
        return {0, 0};
    }
    // The column is align modulo 3 and the row align divided by 3: 5 gives column 2 and row 1, the
    // right middle place.
    return {x[static_cast<std::size_t>(align % 3)], y[static_cast<std::size_t>(align / 3)]};
}
} // namespace

// Columns keep 3 pixels from the sides and rows 2; with sw 100 and w 20 the right column starts at
// 77.
QPoint horizontalCaptionPos(int align, int sw, int sh, int w, int h) {
    return ninePlaces(align, {3, idiv(sw - w, 2), sw - w - 3}, {2, idiv(sh - h, 2), sh - h - 2});
}

// For turned text, h spans the columns and w the rows, so the two sizes trade roles.
QPoint verticalCaptionPos(int align, int sw, int sh, int w, int h) {
    return ninePlaces(align, {0, idiv(sw - h, 2), sw - h},
                      {w + 5, idiv(sh, 2) + idiv(w, 2), sh - 5});
}

// Finds the mnemonic key, lower-cased: "&File" gives "f"; with no '&' there is no key.
std::optional<QString> accessKeyOfCaption(const QString& caption) {
    const QChar amp(QLatin1Char('&'));
    // Positions are 0-based here.
    qsizetype p = caption.indexOf(amp);
    if (p < 0) {
        return std::nullopt;
    }
    std::optional<QString> key;
    const QString c = caption.mid(p + 1, 1);
    // For "&&" p moves onto the second '&', so the search below starts past the pair.
    if (c != QStringLiteral("&")) {
        key = c.toLower();
    } else {
        ++p;
    }
    // Only one more marker is looked at: in "A&&B&c" it is found at 4 and gives "c".
    const qsizetype p2 = caption.indexOf(amp, p + 2);
    if (p2 < 0) {
        return key;
    }
    const QString c2 = caption.mid(p2 + 1, 1);
    // A later marker replaces the earlier key, so "&a&b" gives "b".
    if (c2 != QStringLiteral("&")) {
        key = c2.toLower();
    }
    return key;
}

} // namespace vykpanel
