// Font conversion for the turned caption, and the notification of the windows inside a panel.
#pragma once

#include <QByteArray>
#include <QFont>

class QWidget;

namespace vykpanel::modSoftButton {

// The logical font description (single-byte face name of at most 31 characters).
struct LogFont {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfStrikeOut = 0;
    unsigned char lfCharSet = 0;
    unsigned char lfOutPrecision = 0;
    unsigned char lfClipPrecision = 0;
    unsigned char lfQuality = 0;
    unsigned char lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// Rounds a * b / c to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c);

// Fills lf from the font for a device of dpiY dots per inch vertically.
void FontToLogFont(const QFont& font, int dpiY, LogFont& lf);

// A font made from a logical description; the escapement is left to the drawing.
QFont fontFromLogFont(const LogFont& lf, const QFont& like);

// Sends one move notification (both values 0) to the window; always answers 1.
int NotifyChildWindow(QWidget* window, QWidget* panelWindow);

// Calls NotifyChildWindow for every window inside panelWindow at any depth; returns how many.
int notifyChildWindows(QWidget* panelWindow);

} // namespace vykpanel::modSoftButton
