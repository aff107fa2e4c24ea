/*
 * Converts a QFont to the LogFont record and back, and notifies the widgets inside a panel.
 * FontToLogFont scales the point size to a negative pixel height with MulDiv's rounding, and
 * fontFromLogFont reads that height back as a pixel size. notifyChildWindows hands each descendant
 * widget to NotifyChildWindow, which sends it a move event whose old and new positions are both
 * its current one.
 */
#include "modSoftButton.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vykpanel::modSoftButton {

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const long long n = static_cast<long long>(a) * b;
    // Adding |c| to 2|n| before dividing by 2|c| rounds the magnitude half up, and the sign is put
    // back afterwards: MulDiv(1, 3, 2) is (6 + 2) / 4 = 2, and MulDiv(-1, 3, 2) is -2.
    const long long q =
        (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    const long long r = ((n < 0) != (c < 0)) ? -q : q;
    // As the platform's: a result beyond 32 bits is an overflow, answered with -1.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(r);
}

void FontToLogFont(const QFont& font, int dpiY, LogFont& lf) {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    const QString name = font.family();
    // At most 31 characters are copied, so the zero written by memset stays as the terminator; a
    // character beyond Latin-1 becomes '?'.
    const qsizetype n = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = name.at(i).unicode();
        lf.lfFaceName[i] = static_cast<char>(u < 256 ? u : '?');
    }
    double points = font.pointSizeF();
    // A font sized in pixels reports no point size, so its pixels are turned into points: 16
    // pixels at 96 dpi make 16 * 72 / 96 = 12 points.
    if (points <= 0 && font.pixelSize() > 0) {
        points = font.pixelSize() * 72.0 / dpiY;
    }
    // Any size converts: beyond the range of a height it stops at the range's end.
    const double whole = std::nearbyint(points);
    const int size = !(whole > std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
                     : whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : static_cast<int>(whole);
    // For 10 points at 96 dpi, MulDiv(10, 96, 72) rounds 13.33 to 13, so lfHeight is -13.
    lf.lfHeight = -MulDiv(size, dpiY, 72);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfWeight = font.bold() ? 700 : 400;
}

QFont fontFromLogFont(const LogFont& lf, const QFont& like) {
    QFont f(like);
    const QString face = QString::fromLatin1(lf.lfFaceName);
    QStringList families = like.families();
    if (families.isEmpty() || families.first() != face) {
        families = QStringList{face};
    }
    f.setFamilies(families);
    // The sign of the height is dropped, and a height of 0 still gives a 1-pixel font.
    f.setPixelSize(std::max(1, std::abs(lf.lfHeight)));
    f.setWeight(lf.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

int NotifyChildWindow(QWidget* window, QWidget*) {
    if (window) {
        QMoveEvent ev(window->pos(), window->pos());
        QCoreApplication::sendEvent(window, &ev);
    }
    return 1;
}

int notifyChildWindows(QWidget* panelWindow) {
    if (!panelWindow) {
        return 0;
    }
    int count = 0;
    const auto children = panelWindow->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (NotifyChildWindow(w, panelWindow) == 0) {
            break;
        }
        ++count;
    }
    return count;
}

} // namespace vykpanel::modSoftButton
