// SPDX-License-Identifier: MIT
#include "convergence_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "charts/convergence_chart.h"
#include "engine/convergence.h"
#include "runtime/output_files.h"

namespace tandrel {

std::optional<PictureFormat> pictureFormatFor(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return PictureFormat::Png;
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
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
        QPainter painter(&svg);
        drawConvergenceChart(painter, convergence);
    } else {
        QImage image(kConvergenceChartSize, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            drawConvergenceChart(painter, convergence);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

bool saveConvergencePicture(const Convergence& convergence, const QString& path)
{
    const std::optional<PictureFormat> format = pictureFormatFor(path);
    if (!format)
        return false;
    const QByteArray bytes = convergencePicture(convergence, *format);
    return writeWholeFile(QFile::encodeName(path).toStdString(),
                          {bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace tandrel
