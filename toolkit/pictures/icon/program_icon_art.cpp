// SPDX-License-Identifier: MIT
#include "program_icon_art.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace tandrel {
namespace {

// All shapes are laid out on a sheet of 256 x 256 units.
constexpr int kSheet = 256;

// Draws the icon from one ordered list of filled paths, painted back to front: paper, frame,
// letter. One function fills them on a transparent square image, scaled from the sheet to the size
// asked for; the other writes the same paths as SVG, carrying over each path's fill rule so that
// both fill the same areas. The list is built afresh on each call, and its order decides what
// covers what.
struct Shape {
    QPainterPath path;
    QColor colour;
};

const QColor kPaper(0xFF, 0xF1, 0xDC);
const QColor kInk(0x1E, 0x3A, 0x6E);

std::vector<Shape> shapes()
{
    QPainterPath paper;
    paper.addRect(0, 0, kSheet, kSheet);

    // A ring: the even-odd rule leaves the inner square open.
    QPainterPath frame;
    frame.addRect(0, 0, kSheet, kSheet);
    // The inner square runs from 16 to 240, which leaves a border 16 units wide on each side, with
    // the paper showing inside it.
    frame.addRect(16, 16, kSheet - 32, kSheet - 32);

    QPainterPath pi;
    // The strokes overlap where the legs meet the bar.
    pi.setFillRule(Qt::WindingFill);
    // The bar, its left end bent down like a pen's first stroke.
    pi.moveTo(38, 104);
    pi.cubicTo(46, 76, 60, 62, 88, 62);
    pi.lineTo(218, 62);
    pi.lineTo(218, 94);
    pi.lineTo(90, 94);
    pi.cubicTo(72, 94, 60, 100, 50, 112);
    pi.closeSubpath();
    // The left leg, sweeping left at its foot.
    pi.moveTo(98, 92);
    pi.lineTo(128, 92);
    pi.lineTo(124, 148);
    pi.cubicTo(120, 184, 108, 206, 84, 208);
    pi.cubicTo(70, 209, 62, 198, 70, 190);
    pi.cubicTo(88, 174, 96, 158, 98, 128);
    pi.closeSubpath();
    // The right leg, straight with a turned-up foot.
    pi.moveTo(160, 92);
    pi.lineTo(190, 92);
    pi.lineTo(190, 174);
    pi.cubicTo(190, 186, 195, 191, 202, 190);
    pi.cubicTo(208, 189, 211, 183, 213, 176);
    pi.lineTo(221, 180);
    pi.cubicTo(216, 200, 204, 210, 186, 210);
    pi.cubicTo(168, 210, 160, 198, 160, 178);
    pi.closeSubpath();

    return {{paper, kPaper}, {frame, kInk}, {pi, kInk}};
}

QString svgNumber(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString svgPathData(const QPainterPath& path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            data += QStringLiteral(" M");
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral(" L");
            break;
        case QPainterPath::CurveToElement:
            data += QStringLiteral(" C");
            break;
        // A cubic is stored as one curve element with the first control point, then two data
        // elements with the second control point and the end. Only the first writes a letter, so
        // cubicTo(46, 76, 60, 62, 88, 62) becomes "C 46 76 60 62 88 62".
        case QPainterPath::CurveToDataElement:
            break;
        }
        data += u' ' + svgNumber(e.x) + u' ' + svgNumber(e.y);
    }
    // Trims the blank before the first letter. No closing command is written, as an SVG fill
    // closes open subpaths itself.
    return data.trimmed();
}

}  // namespace

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 64 the factor is 0.25, so the frame comes out 4 pixels wide.
    painter.scale(static_cast<qreal>(size) / kSheet, static_cast<qreal>(size) / kSheet);
    painter.setPen(Qt::NoPen);
    for (const Shape& shape : shapes()) {
        painter.setBrush(shape.colour);
        painter.drawPath(shape.path);
    }
    return image;
}

QByteArray programIconSvg()
{
    // One arg call replaces every %1, so width, height and viewBox all get 256.
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kSheet);
    for (const Shape& shape : shapes()) {
        const QString rule =
            shape.path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero");
        svg += QStringLiteral("  <path fill=\"%1\" fill-rule=\"%2\" d=\"%3\"/>\n")
                   .arg(shape.colour.name(), rule, svgPathData(shape.path));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace tandrel
