// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// An interface for sounding a beep, with an implementation that uses the toolkit's.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class QtBeeper final : public Beeper {
public:
    void beep() override;
};

}  // namespace tandrel
