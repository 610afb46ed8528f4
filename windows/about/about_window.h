// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "windows/about/drawing_panel.h"

namespace tandrel {

namespace Ui {
class AboutWindow;
}

class Edition;

// The warm gradient of the About window, from RGB(255, 205, 142) at the top to white at
// the bottom of the surface, painted once onto each of its three surfaces.
void paintAboutGradient(DrawingSurface& surface);

// The About window: the program's credits scroll up over the gradient like a film's,
// until a click on them stops them.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(const Edition& edition);
    ~AboutWindow() override;

    Ui::AboutWindow& ui() { return *ui_; }

    // Public so that tests tick the scrolling instead of waiting for it.
    void onScrollTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onLoad();
    void onCreditsClicked();
    void onCloseClicked();
    int outerHeight() const;

    std::unique_ptr<Ui::AboutWindow> ui_;
    WidgetSurface surface_{*this};
    QTimer scrollTimer_{this};
};

}  // namespace tandrel
