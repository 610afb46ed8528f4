// SPDX-License-Identifier: MIT
#include "about_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "runtime/integers.h"
#include "toolkit/pictures/program_icon.h"
#include "toolkit/widgets/classic_font.h"
#include "toolkit/widgets/task_bar.h"
#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/window_frame.h"
#include "windows/about/ui_about_window.h"
#include "windows/credits.h"
#include "windows/edition.h"

namespace tandrel {

namespace {

constexpr int kScrollStep = 15;
// The frame the window was designed with: a title bar of 330 twips above the inner area
// and a border of 45 below it.
constexpr int kDesignFrameHeight = 330 + 45;

}  // namespace

void paintAboutGradient(DrawingSurface& surface)
{
    // Red starts above 255 and so stays at 255; green and blue rise until they reach it.
    if (const auto stopLine = toInteger16(surface.innerHeight()))
        drawGradient(surface, {.red = 501,
                               .green = 205,
                               .blue = 142,
                               .stop = 294,
                               .bandSize = 125,
                               .firstBand = 0,
                               .lastBand = *stopLine});
}

AboutWindow::AboutWindow(const Edition& edition) : ui_(std::make_unique<Ui::AboutWindow>())
{
    ui_->setupUi(this);
    ui_->authorLabel->setText(credits::kAuthorLine);
    ui_->websiteLabel->setText(QStringLiteral("Website: ") + credits::kWebsite);
    ui_->emailLabel->setText(QStringLiteral("E-mail: ") + credits::kEmail);
    ui_->titleLabel->setFont(classicFont(18, true));
    for (QLabel* label : {ui_->authorLabel, ui_->websiteLabel, ui_->emailLabel})
        label->setFont(classicFont(13.5, true));
    for (QLabel* image : {ui_->leftIcon, ui_->rightIcon, ui_->bottomIcon})
        image->setPixmap(programIcon().pixmap(image->size(), devicePixelRatioF()));
    QPalette buttonColours = ui_->closeButton->palette();
    buttonColours.setColor(QPalette::Button, QColor(255, 224, 192));
    ui_->closeButton->setPalette(buttonColours);
    setFixedDialogFrame(*this);
    keepOutOfTaskBar(*this);
    setEditionIcon(*this, edition);
    scrollTimer_.setObjectName(QStringLiteral("scrollTimer"));
    scrollTimer_.setInterval(10);

    connect(&scrollTimer_, &QTimer::timeout, this, &AboutWindow::onScrollTick);
    connect(ui_->creditsPanel, &DrawingPanel::clicked, this, &AboutWindow::onCreditsClicked);
    connect(ui_->closeButton, &QPushButton::clicked, this, &AboutWindow::onCloseClicked);

    onLoad();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::onLoad()
{
    // Painted once: the surfaces keep the gradients, and the scrolling only moves them.
    paintAboutGradient(ui_->creditsPanel->surface());
    paintAboutGradient(surface_);
    paintAboutGradient(ui_->buttonPanel->surface());
    scrollTimer_.start();
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    surface_.paint(painter);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The keys of any dialog: a button outside one takes Space alone, so Return and Enter
    // on "Cerrar" come here, and Escape closes the window wherever the focus is.
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ui_->closeButton->hasFocus()) {
        ui_->closeButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::onScrollTick()
{
    QWidget& panel = *ui_->creditsPanel;
    const int top = static_cast<int>(pixelsToTwips(panel.y())) - kScrollStep;
    panel.move(panel.x(), twipsToPixels(top));
    // Once wholly above the window, the panel goes round to below it.
    if (-pixelsToTwips(panel.height()) > top)
        panel.move(panel.x(), twipsToPixels(outerHeight()));
}

int AboutWindow::outerHeight() const
{
    // Until the window system frames the window, or where it draws no frame, the design
    // frame stands in for it.
    const int framed = frameGeometry().height();
    if (framed > height())
        return static_cast<int>(pixelsToTwips(framed));
    return static_cast<int>(pixelsToTwips(height())) + kDesignFrameHeight;
}

void AboutWindow::onCreditsClicked()
{
    if (scrollTimer_.isActive())
        scrollTimer_.stop();
    else
        scrollTimer_.start();
}

void AboutWindow::onCloseClicked()
{
    close();
}

}  // namespace tandrel
