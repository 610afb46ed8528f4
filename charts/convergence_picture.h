// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/output_files.h"

namespace tandrel {

struct Convergence;

enum class PictureFormat { Png, Svg };

// The format a file's name (its bytes) asks for by its ending, ".png" or ".svg" in any
// case; none for any other.
std::optional<PictureFormat> pictureFormatFor(std::string_view fileName);

// The convergence chart as the whole of a file in `format`: drawn without a display,
// at the chart's own size.
QByteArray convergencePicture(const Convergence& convergence, PictureFormat format);

// Draws the picture and writes it into the file at `path`, in the format its ending asks
// for, as a whole file (writeWholeFile), unless `stopRequested` says to stop once it is
// drawn, or at the last moment before it is put in place. Not saved for an ending that
// asks for no format either; nothing new is then left there.
WholeFileWrite saveConvergencePicture(const Convergence& convergence, const std::filesystem::path& path,
                                      const std::function<bool()>& stopRequested = {});

}  // namespace tandrel
