// SPDX-License-Identifier: MIT
#include "anchors.h"

#include "engine/leibniz/anchor_sums.h"

namespace tandrel {

std::span<const SumInUnits> anchorSums()
{
    return kAnchorSums;
}

}  // namespace tandrel
