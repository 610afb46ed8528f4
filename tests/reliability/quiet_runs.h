// SPDX-License-Identifier: MIT
#pragma once

// Runs of the engines without a window, and the files they write where nothing stands in
// their way: what a run that met a fault is measured against.
#include <string>

#include "engine/archimedes.h"
#include "engine/leibniz/run.h"
#include "runtime/output_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_threads.h"

namespace tandrel::testing {

// The two lines a Leibniz run for `count` writes.
inline std::string workingResult(const std::string& count)
{
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    LeibnizObserver quiet;
    runLeibniz(readLeibnizCount(count), quiet, files);
    return fileBytes(files.drives().hostPath(kLeibnizResultPath));
}

struct ArchimedesFiles {
    std::string digits;
    std::string sum;
};

inline ArchimedesFiles workingArchimedesFiles()
{
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    ArchimedesObserver quiet;
    ArchimedesValues values;
    runArchimedes(values, quiet, files);
    return {fileBytes(files.drives().hostPath(kArchimedesDigitPath)),
            fileBytes(files.drives().hostPath(kArchimedesSumPath))};
}

}  // namespace tandrel::testing
