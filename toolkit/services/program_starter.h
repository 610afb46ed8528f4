// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tandrel {

// Starts another program, in a normal window of its own.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // `executable` is an absolute path: no search of PATH ever decides what runs.
    virtual bool start(const QString& executable) = 0;
};

class QtProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& executable) override;
};

// The executable `name` in the running program's own folder.
QString executableBesideThisProgram(const QString& name);

}  // namespace tandrel
