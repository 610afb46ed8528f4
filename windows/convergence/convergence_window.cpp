// SPDX-License-Identifier: MIT
#include "convergence_window.h"

#include <QFile>

#include "charts/convergence_picture.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/services/save_file_dialog.h"
#include "windows/convergence/ui_convergence_window.h"
#include "windows/edition.h"

namespace tandrel {

ConvergenceWindow::ConvergenceWindow(const Edition& edition, std::int64_t count, unsigned threads,
                                     SaveFileDialog& saveDialog, MessageBoxes& messages)
    : saveDialog_(saveDialog), messages_(messages), ui_(std::make_unique<Ui::ConvergenceWindow>()),
      convergence_(*leibnizConvergence(count, threads))
{
    ui_->setupUi(this);
    setEditionIcon(*this, edition);
    ui_->chartView->setConvergence(convergence_);
    connect(ui_->saveButton, &QPushButton::clicked, this, &ConvergenceWindow::onSaveClicked);
    connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

ConvergenceWindow::~ConvergenceWindow() = default;

void ConvergenceWindow::onSaveClicked()
{
    const std::optional<QString> path = saveDialog_.choose(
        QStringLiteral("Guardar la imagen"), QStringLiteral("convergencia-%1.png").arg(convergence_.count),
        {{QStringLiteral("Imagen PNG"), QStringLiteral("png")},
         {QStringLiteral("Imagen SVG"), QStringLiteral("svg")}});
    if (!path)
        return;
    const MessageBoxStyle failure{MessageBoxButtons::Ok, MessageBoxIcon::Critical};
    // The name as the file system takes it.
    const QByteArray name = QFile::encodeName(*path);
    if (!pictureFormatFor(name.toStdString())) {
        messages_.show(
            QStringLiteral("La imagen se guarda en PNG o en SVG: el nombre del archivo ha de terminar "
                           "en .png o en .svg.\n\n%1")
                .arg(*path),
            failure, QStringLiteral("Error"));
        return;
    }
    if (!saveConvergencePicture(convergence_, name.toStdString()).saved)
        messages_.show(QStringLiteral("No se ha podido guardar la imagen en %1.").arg(*path), failure,
                       QStringLiteral("Error"));
}

}  // namespace tandrel
