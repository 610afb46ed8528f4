// SPDX-License-Identifier: MIT
#include "digit_addition.h"

#include <cstdint>

#include "engine/thousand_step.h"

namespace tandrel {

std::string addDigitStrings(std::string_view top, std::string_view bottom, AdditionObserver& observer)
{
    const std::size_t length = bottom.size();
    observer.additionStarting();
    // Filled from the right: each digit goes in front of those found so far, without
    // moving them.
    std::string sum(length, '0');
    int carry = 0;
    observer.setProgressMaximum(static_cast<double>(length));
    for (std::size_t k = 1; k <= length; ++k) {
        const std::size_t at = length - k;
        const int a = top[at] - '0';
        const int b = bottom[at] - '0';
        const int columnSum = a + b + carry;
        carry = columnSum >= 10 ? 1 : 0;
        const int c = columnSum % 10;
        sum[at] = static_cast<char>('0' + c);
        // Asked at every column, whatever the column: what the box says now decides.
        const bool extra = observer.columnsShown();
        if (extra && passesThousandStep(static_cast<std::int64_t>(k)))
            observer.thousandthColumnAdded(a, b, c, carry);
        if (k % 10 == 0)
            observer.setProgressValue(static_cast<double>(k));
        observer.columnAdded();
    }
    return sum;
}

}  // namespace tandrel
