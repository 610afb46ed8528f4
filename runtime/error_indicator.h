// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// The error indicator of a stretch of steps run with errors suppressed: a step that
// fails is skipped and the next one runs, and the indicator remembers that one failed.
// Entering the stretch clears it; nothing inside the stretch does.
class ErrorIndicator {
public:
    void enterStretch() { set_ = false; }
    // Notes the outcome of one step and hands it back, so that the caller can skip
    // what depends on it.
    bool note(bool succeeded)
    {
        set_ = set_ || !succeeded;
        return succeeded;
    }
    bool isSet() const { return set_; }

private:
    bool set_ = false;
};

}  // namespace tandrel
