// SPDX-License-Identifier: MIT
// Any text the user may type or paste into the count box: the conversion never crashes or
// hangs, never yields infinity or NaN, and what it reads back from its own number text is
// the number that text shows.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/number_text.h"
#include "runtime/text_to_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto number = tandrel::textToNumber(text);
    if (!number)
        return 0;
    if (!std::isfinite(*number))
        std::abort();
    const std::string shown = tandrel::numberText(*number);
    const auto again = tandrel::textToNumber(shown);
    if (!again || tandrel::numberText(*again) != shown)
        std::abort();
    return 0;
}
