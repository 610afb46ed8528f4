// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tandrel {

// Decides when a running calculation pushes its latest values to the screen. A screen
// shows a new picture at most every 16 ms; repainting more often only slows the run.
class DisplayPacer {
public:
    virtual ~DisplayPacer() = default;
    // True at most once per display frame.
    virtual bool frameDue() = 0;
};

class FramePacer final : public DisplayPacer {
public:
    bool frameDue() override;

private:
    std::int64_t lastFrameMs_ = -1'000'000;
};

}  // namespace tandrel
