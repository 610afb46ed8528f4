// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

#include "windows/about/draw_gradient.h"

class QPainter;

namespace tandrel {

// Drawing on a widget in twips. With persistent drawing on, the boxes go onto a pixmap
// that the widget paints from every time it is shown, so they survive the widget being
// covered and uncovered without anyone drawing them again.
class WidgetSurface final : public DrawingSurface {
public:
    explicit WidgetSurface(QWidget& widget) : widget_(widget) {}

    void setPersistentDrawing(bool on) override { persistent_ = on; }
    double innerHeight() const override;
    double innerWidth() const override;
    void fillBox(int x1, int y1, int x2, int y2, const QColor& colour) override;

    // Called by the widget's paintEvent, over its background.
    void paint(QPainter& painter);

private:
    QWidget& widget_;
    bool persistent_ = false;
    QPixmap kept_;
    // What was drawn with persistent drawing off, shown once.
    QPixmap passing_;
};

// A panel to draw on; children stand over the drawing. A click on the panel's own area
// (not on a child) is its Click.
class DrawingPanel : public QWidget {
    Q_OBJECT

public:
    explicit DrawingPanel(QWidget* parent = nullptr);

    WidgetSurface& surface() { return surface_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WidgetSurface surface_{*this};
    bool pressed_ = false;
};

}  // namespace tandrel
