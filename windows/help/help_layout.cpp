// SPDX-License-Identifier: MIT
#include "help_layout.h"

#include <algorithm>

namespace tandrel {

HelpLayout layOutHelpWindow(float outerWidth, float outerHeight, const std::vector<float>& rowHeights,
                            const HelpLayoutDesign& design)
{
    HelpLayout layout;

    const float w = std::max(outerWidth, kHelpMinimumOuterWidth);
    const float h = outerHeight;

    // A height below zero is refused and the text box keeps the one it has. The
    // failure beeps once after the height and, not being forgotten, again after the
    // width.
    const float textHeight = h - design.textHeightReserve;
    if (textHeight >= 0)
        layout.textHeight = textHeight;
    else
        layout.beeps = 2;

    // At least 7350, since w is at least the design width: never refused.
    layout.textWidth = w - 120 - 120 - 120;

    // Each control's height counts twice: a 495-high row stands 90 below the text box
    // and 210 above the inner bottom edge, and above the window's top edge when the
    // window is very low.
    layout.rowTops.reserve(rowHeights.size());
    for (const float rowHeight : rowHeights)
        layout.rowTops.push_back(h - (2 * rowHeight + 120));

    if (design.hasTitle)
        layout.titleWidth = layout.textWidth;
    return layout;
}

}  // namespace tandrel
