// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

namespace tandrel {

// The help window's layout on a resize, in twips, as single-precision values. W and H
// are the outer size of the window under the frame it was designed with: 60 on the
// sides and at the bottom, 345 on top.
struct HelpLayoutDesign {
    // Taken from H for the height of the text box: 2160 with the title box above it,
    // 1800 in the window that has none.
    float textHeightReserve = 2160;
    // Whether the window has the title box above the text, widened with it.
    bool hasTitle = true;
};

struct HelpLayout {
    // Empty when the window is too low to give the text box a height: it keeps its own.
    std::optional<float> textHeight;
    float textWidth = 0;
    // The top of each bottom-row control, in the order of the heights given.
    std::vector<float> rowTops;
    std::optional<float> titleWidth;
    int beeps = 0;
};

// The window is never narrower than its design; where it is reported narrower all the
// same, it is laid out as at this width.
constexpr float kHelpMinimumOuterWidth = 7710;
// The design frame: outer size = inner size + these, whatever frame is drawn.
constexpr float kHelpFrameWidth = 120;
constexpr float kHelpFrameHeight = 405;

HelpLayout layOutHelpWindow(float outerWidth, float outerHeight, const std::vector<float>& rowHeights,
                            const HelpLayoutDesign& design);

}  // namespace tandrel
