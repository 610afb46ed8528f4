// SPDX-License-Identifier: MIT
#include "draw_gradient.h"

#include <algorithm>
#include <array>
#include <optional>

#include "runtime/integers.h"

namespace tandrel {
namespace {

// One colour channel on its way down the surface, in single precision throughout.
struct Channel {
    float running;
    float step;
    std::int16_t divisor;
};

std::int16_t clampedDivisor(std::int16_t divisor)
{
    if (divisor <= 0)
        divisor = 1;
    if (divisor >= 20)
        divisor = 20;
    return divisor;
}

Channel startChannel(std::int16_t start, std::int16_t stop, std::int16_t bandSize, std::int16_t height,
                     std::int16_t divisor)
{
    Channel channel{static_cast<float>(start), 0.0f, divisor};
    // An overflow of the product, or a surface without height, leaves the channel at its
    // start value.
    if (const auto rise = subtract16(stop, start)) {
        if (const auto product = multiply16(*rise, bandSize); product && height != 0)
            channel.step = static_cast<float>(static_cast<double>(*product) / height);
    }
    return channel;
}

std::optional<int> component(const Channel& channel)
{
    const auto whole = toInteger32(channel.running);
    if (!whole)
        return std::nullopt;
    return *whole / channel.divisor;
}

// A colour from its components: above 255 counts as 255; a negative one is refused.
std::optional<QColor> colourOf(const std::array<std::optional<int>, 3>& components)
{
    std::array<int, 3> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        if (!components[i] || *components[i] < 0)
            return std::nullopt;
        rgb[i] = std::min(*components[i], 255);
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void drawGradient(DrawingSurface& surface, const Gradient& gradient)
{
    surface.setPersistentDrawing(gradient.persistent);
    // A size that does not fit 16 bits is not taken: the surface counts as 0 across.
    const std::int16_t h = toInteger16(surface.innerHeight()).value_or(0);
    const std::int16_t w = toInteger16(surface.innerWidth()).value_or(0);

    const std::int16_t bandSize = gradient.bandSize;
    Channel red = startChannel(gradient.red, gradient.stop, bandSize, h, clampedDivisor(gradient.redDivisor));
    Channel green =
        startChannel(gradient.green, gradient.stop, bandSize, h, clampedDivisor(gradient.greenDivisor));
    Channel blue =
        startChannel(gradient.blue, gradient.stop, bandSize, h, clampedDivisor(gradient.blueDivisor));

    // A band size of 0 would never leave the loop: no band is drawn.
    if (bandSize == 0)
        return;
    const auto boxDepth = divide16(bandSize, gradient.bandDepthDivisor);
    std::int16_t y = gradient.firstBand;
    while (bandSize > 0 ? y <= gradient.lastBand : y >= gradient.lastBand) {
        const auto colour = colourOf({component(red), component(green), component(blue)});
        const auto top = subtract16(y, 1);
        const auto bottom = boxDepth ? add16(y, *boxDepth) : std::nullopt;
        if (colour && top && bottom)
            surface.fillBox(-1, *top, w, *bottom, *colour);

        blue.running += blue.step;
        red.running += red.step;
        green.running += green.step;

        // The 16-bit counter cannot step past its range: the loop ends there.
        const auto next = add16(y, bandSize);
        if (!next)
            break;
        y = *next;
    }
}

}  // namespace tandrel
