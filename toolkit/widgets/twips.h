// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace tandrel {

// The forms are laid out in twips, 1/1440 inch: 15 of them make one device-independent
// pixel, which Qt scales for high-density screens.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(double twips)
{
    return static_cast<int>(twips / kTwipsPerPixel);
}

constexpr double pixelsToTwips(int pixels)
{
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace tandrel
