// SPDX-License-Identifier: MIT
#include "convergence_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "charts/convergence_chart.h"
#include "engine/convergence.h"
#include "runtime/output_files.h"

namespace tandrel {

// Turns a convergence into the bytes of a PNG or an SVG and saves them. The picture is built
// wholly in memory before the target path is touched, so a stop requested during the drawing
// leaves nothing to undo. The format comes from the caller, who can get it from the file's name.
std::optional<PictureFormat> pictureFormatFor(std::string_view fileName)
{
    const auto endsIn = [fileName](std::string_view ending) {
        // Without the size check a name such as "a" would wrap the subtraction round, and substr()
        // would throw.
        return fileName.size() >= ending.size()
               && QByteArrayView(fileName.substr(fileName.size() - ending.size()))
                          .compare(QByteArrayView(ending), Qt::CaseInsensitive)
                      == 0;
    };
    if (endsIn(".png"))
        return PictureFormat::Png;
    if (endsIn(".svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

QByteArray convergencePicture(const Convergence& convergence, PictureFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(kConvergenceChartSize);
        // Its pixels as a screen's, so that a browser shows it at the size of the PNG.
        svg.setResolution(96);
        svg.setViewBox(QRect(QPoint(0, 0), kConvergenceChartSize));
        svg.setTitle(convergenceChartTitle());
        svg.setDescription(QStringLiteral("Tandrel"));
        // Declared after the generator, so destroyed before it: ending the painter completes the
        // SVG while the buffer still exists.
        QPainter painter(&svg);
        drawConvergenceChart(painter, convergence);
    } else {
        QImage image(kConvergenceChartSize, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is encoded.
            QPainter painter(&image);
            drawConvergenceChart(painter, convergence);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

WholeFileWrite saveConvergencePicture(const Convergence& convergence, const std::filesystem::path& path,
                                      PictureFormat format, const std::function<bool()>& stopRequested)
{
    const QByteArray bytes = convergencePicture(convergence, format);
    // An empty function must not be called: it would throw.
    if (stopRequested && stopRequested())
        return {.stopped = true};
    return writeWholeFile(path, {bytes.constData(), static_cast<std::size_t>(bytes.size())}, stopRequested);
}

}  // namespace tandrel
