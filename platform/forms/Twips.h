// Twips, the unit of stored layouts and of the controls' geometry: 15 to a pixel.
#pragma once

namespace forms {

constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace forms
