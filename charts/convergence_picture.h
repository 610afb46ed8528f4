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

// Draws the picture in `format` (the one its name asks for, pictureFormatFor) and writes
// it into the file at `path` as a whole file (writeWholeFile), unless `stopRequested`
// says to stop once it is drawn, or at the last moment before it is put in place.
WholeFileWrite saveConvergencePicture(const Convergence& convergence, const std::filesystem::path& path,
                                      PictureFormat format, const std::function<bool()>& stopRequested = {});

}  // namespace tandrel
