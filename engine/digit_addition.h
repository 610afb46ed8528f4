// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// What a window shows of a digit-string addition. Calls come synchronously, on the
// addition's thread. Unless overridden, each call shows nothing: the progress bar takes
// every value and no column is shown.
class AdditionObserver {
public:
    virtual ~AdditionObserver() = default;
    // Both report whether the progress bar took the value.
    virtual bool setProgressMaximum(double /*maximum*/) { return true; }
    virtual bool setProgressValue(double /*value*/) { return true; }
    virtual void additionStarting() {}
    // Asked at every column: whether the columns are to be shown.
    virtual bool columnsShown() { return false; }
    // Every thousandth column while columnsShown says so: its two digits, its sum digit
    // and the carry it passes to the next column.
    virtual void thousandthColumnAdded(int /*a*/, int /*b*/, int /*c*/, int /*carry*/) {}
    // After every column.
    virtual void columnAdded() {}
};

// Adds two digit strings of the same length, read as decimal fractions, column by
// column from the right with carries, as in written addition. Returns the digits of
// the sum, as many as each addend has; a carry out of the leftmost column is dropped.
// Every thousandth column is reported while the columns are shown, the progress moves
// every ten columns, and every column is reported as added.
std::string addDigitStrings(std::string_view top, std::string_view bottom, AdditionObserver& observer);

}  // namespace tandrel
