// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <cstdint>

namespace tandrel {

// What the gradient needs of a window or panel to draw on. Positions are in twips from
// the top left corner of the surface's inner area.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // On: what is drawn stays on the surface across repaints and moves with it. Off: it
    // is gone at the next repaint.
    virtual void setPersistentDrawing(bool on) = 0;
    virtual double innerHeight() const = 0;
    virtual double innerWidth() const = 0;
    // Fills the box between two corners, both included, border and interior alike.
    virtual void fillBox(int x1, int y1, int x2, int y2, const QColor& colour) = 0;
};

// A gradient in bands, in the run time's 16-bit integers.
struct Gradient {
    // Each channel's value at the top; it may exceed 255.
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    // What all three channels move toward over the surface's height.
    std::int16_t stop = 0;
    // The height of a band and the step from one band to the next; 0 draws nothing.
    std::int16_t bandSize = 0;
    // Where the first band and the last one (included) stand.
    std::int16_t firstBand = 0;
    std::int16_t lastBand = 0;
    // A band's box reaches bandSize / bandDepthDivisor below it: 1 gives whole bands.
    std::int16_t bandDepthDivisor = 1;
    // Whether the surface keeps what is drawn (see DrawingSurface).
    bool persistent = true;
    // Each channel's value is divided by these, taken within 1..20, before it becomes a
    // colour component.
    std::int16_t redDivisor = 1;
    std::int16_t greenDivisor = 1;
    std::int16_t blueDivisor = 1;
};

// Paints the gradient's bands onto the surface, each channel capped at 255. A step that
// fails (an overflow, a division by zero, a colour refused) is left out and the next one
// goes on.
void drawGradient(DrawingSurface& surface, const Gradient& gradient);

}  // namespace tandrel
