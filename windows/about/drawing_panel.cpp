// SPDX-License-Identifier: MIT
#include "drawing_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/widgets/twips.h"

namespace tandrel {

double WidgetSurface::innerHeight() const
{
    return pixelsToTwips(widget_.height());
}

double WidgetSurface::innerWidth() const
{
    return pixelsToTwips(widget_.width());
}

void WidgetSurface::fillBox(int x1, int y1, int x2, int y2, const QColor& colour)
{
    QPixmap& layer = persistent_ ? kept_ : passing_;
    if (layer.isNull()) {
        layer = QPixmap(widget_.size() * widget_.devicePixelRatioF());
        layer.setDevicePixelRatio(widget_.devicePixelRatioF());
        layer.fill(Qt::transparent);
    }
    // Whole device pixels, so that the boxes meet exactly on high-density screens too.
    const qreal ratio = layer.devicePixelRatio();
    const auto pixel = [ratio](int twips) {
        return static_cast<int>(std::floor(twips * ratio / kTwipsPerPixel));
    };
    const QRect box(QPoint(pixel(std::min(x1, x2)), pixel(std::min(y1, y2))),
                    QPoint(pixel(std::max(x1, x2)), pixel(std::max(y1, y2))));
    QPainter painter(&layer);
    painter.fillRect(QRectF(QPointF(box.topLeft()) / ratio, QSizeF(box.size()) / ratio), colour);
    widget_.update();
}

void WidgetSurface::paint(QPainter& painter)
{
    for (const QPixmap* layer : {&kept_, &passing_})
        if (!layer->isNull())
            painter.drawPixmap(0, 0, *layer);
    passing_ = QPixmap();
}

DrawingPanel::DrawingPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void DrawingPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    surface_.paint(painter);
}

void DrawingPanel::mousePressEvent(QMouseEvent* event)
{
    // A press on a label or picture reaches here too, as the child lets it through.
    pressed_ = event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
    event->setAccepted(pressed_);
}

void DrawingPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

}  // namespace tandrel
