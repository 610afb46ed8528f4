// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tandrel {

struct Convergence;

enum class PictureFormat { Png, Svg };

// The format a file's name asks for by its ending, ".png" or ".svg" in any case; none
// for any other.
std::optional<PictureFormat> pictureFormatFor(const QString& fileName);

// The convergence chart as the whole of a file in `format`: drawn without a display,
// at the chart's own size.
QByteArray convergencePicture(const Convergence& convergence, PictureFormat format);

// Writes the picture into the file at `path`, in the format its ending asks for, as a
// whole file (writeWholeFile). False for an ending that asks for none, or a file that
// could not be written; nothing new is then left there.
bool saveConvergencePicture(const Convergence& convergence, const QString& path);

}  // namespace tandrel
