// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace tandrel {
namespace {

const QColor kSpanishRed(0xAA, 0x15, 0x1B);
const QColor kSpanishYellow(0xF1, 0xBF, 0x00);
const QColor kBritishBlue(0x01, 0x21, 0x69);
const QColor kBritishRed(0xC8, 0x10, 0x2E);

// Paints `draw` on a transparent pixmap whose logical size is `size`, in a coordinate
// system of `width` x `height` units.
QPixmap drawn(QSize size, qreal ratio, qreal width, qreal height, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / width, size.height() / height);
    draw(painter);
    return pixmap;
}

// Red, yellow twice as high, red: the bands of the Spanish flag over a `width` x 4 field.
void spanishBands(QPainter& painter, qreal width)
{
    painter.fillRect(QRectF(0, 0, width, 1), kSpanishRed);
    painter.fillRect(QRectF(0, 1, width, 2), kSpanishYellow);
    painter.fillRect(QRectF(0, 3, width, 1), kSpanishRed);
}

}  // namespace

QPixmap spanishFlag(QSize size, qreal ratio)
{
    // 3:2, drawn centred in the picture with a thin grey edge.
    return drawn(size, ratio, 6, 6, [](QPainter& painter) {
        painter.translate(0, 1);
        spanishBands(painter, 6);
        painter.setPen(QPen(Qt::gray, 0));
        painter.drawRect(QRectF(0, 0, 6, 4));
    });
}

QPixmap britishFlag(QSize size, qreal ratio)
{
    // 2:1 in units of the flag's 60 x 30 construction sheet, centred in a square.
    return drawn(size, ratio, 60, 60, [](QPainter& painter) {
        painter.translate(0, 15);
        const QRectF field(0, 0, 60, 30);
        painter.fillRect(field, kBritishBlue);
        painter.setClipRect(field);
        painter.setPen(QPen(Qt::white, 6));
        painter.drawLine(QPointF(0, 0), QPointF(60, 30));
        painter.drawLine(QPointF(60, 0), QPointF(0, 30));
        // The red diagonals stand off the centre line, counter-changed.
        painter.setPen(QPen(kBritishRed, 2));
        painter.drawLine(QPointF(0, -1), QPointF(30, 14));
        painter.drawLine(QPointF(60, 31), QPointF(30, 16));
        painter.drawLine(QPointF(61, 0), QPointF(31, 15));
        painter.drawLine(QPointF(-1, 30), QPointF(29, 15));
        painter.fillRect(QRectF(25, 0, 10, 30), Qt::white);
        painter.fillRect(QRectF(0, 10, 60, 10), Qt::white);
        painter.fillRect(QRectF(27, 0, 6, 30), kBritishRed);
        painter.fillRect(QRectF(0, 12, 60, 6), kBritishRed);
    });
}

QPixmap spainMap(QSize size, qreal ratio)
{
    // A simplified coastline and border of the mainland, clockwise from Galicia, in a
    // 100 x 100 sheet: longitude and latitude with the longitude shrunk as at 40 degrees.
    static const QPolygonF outline({{2, 17},  {12, 12}, {29, 13}, {44, 15}, {60, 15}, {74, 22}, {86, 24},
                                    {99, 25}, {99, 30}, {89, 36}, {81, 39}, {75, 49}, {72, 54}, {75, 62},
                                    {70, 67}, {68, 74}, {61, 78}, {58, 83}, {47, 83}, {39, 84}, {33, 89},
                                    {30, 90}, {25, 85}, {20, 78}, {16, 78}, {16, 70}, {19, 61}, {16, 52},
                                    {20, 46}, {21, 39}, {26, 33}, {19, 30}, {10, 30}, {5, 28},  {2, 20}});
    return drawn(size, ratio, 100, 100, [](QPainter& painter) {
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        painter.save();
        painter.setClipPath(path);
        painter.translate(0, 9);
        painter.scale(1, 81.0 / 4);
        spanishBands(painter, 100);
        painter.restore();
        painter.setPen(QPen(QColor(0x60, 0x20, 0x10), 1.5));
        painter.drawPath(path);
    });
}

}  // namespace tandrel
