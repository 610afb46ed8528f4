// SPDX-License-Identifier: MIT
#include "convergence_window.h"

#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <algorithm>

#include "charts/convergence_chart.h"
#include "charts/convergence_picture.h"
#include "runtime/number_text.h"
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
    fillValuesTable();
    connect(ui_->valuesButton, &QPushButton::clicked, this, &ConvergenceWindow::onValuesClicked);
    connect(ui_->saveButton, &QPushButton::clicked, this, &ConvergenceWindow::onSaveClicked);
    connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

ConvergenceWindow::~ConvergenceWindow() = default;

namespace {

QString shown(const std::string& text)
{
    return QString::fromStdString(text);
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

void ConvergenceWindow::fillValuesTable()
{
    // What the chart draws, as the engine worked it out: a row for each power of ten and
    // the count, then the two bounds the chart draws as lines.
    QTableWidget& table = *ui_->valuesTable;
    table.setColumnCount(4);
    table.setHorizontalHeaderLabels({QStringLiteral("k"), QStringLiteral("4 × S_k"),
                                     QStringLiteral("Error (4 × S_k − π)"),
                                     QStringLiteral("Decimales exactos")});
    table.verticalHeader()->hide();
    const auto addRow = [&table](const QString& terms, const PiApproximation& pi) {
        const int row = table.rowCount();
        table.insertRow(row);
        // Read as the row's header as a reader goes down a column; on screen it is the
        // first column.
        table.setVerticalHeaderItem(row, new QTableWidgetItem(terms));
        table.setItem(row, 0, cell(terms));
        table.setItem(row, 1, cell(shown(numberText(pi.value))));
        table.setItem(row, 2, cell(shown(numberText(pi.error))));
        table.setItem(row, 3, cell(QString::number(pi.correctDecimals)));
    };
    for (const LeibnizApproximation& line : convergence_.table)
        addRow(shown(numberText(line.terms)), line.pi);
    for (const ArchimedesBound& bound : archimedesBounds())
        addRow(QString::fromUtf8(bound.name.data(), static_cast<qsizetype>(bound.name.size())), bound.pi);
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    // Every column in view, and room for a scroll bar when the rows outgrow the window:
    // the chart beside it gives way.
    table.setFixedWidth(table.sizeHint().width() + table.verticalScrollBar()->sizeHint().width());
}

void ConvergenceWindow::onValuesClicked()
{
    // Beside the chart: the window grows by the table as far as the screen lets it, the
    // chart taking less room for the rest, and goes back to its width without it.
    const bool show = ui_->valuesButton->isChecked();
    if (show == ui_->valuesTable->isVisible())
        return;
    ui_->valuesTable->setVisible(show);
    if (!show) {
        resize(widthWithoutValues_, height());
        return;
    }
    widthWithoutValues_ = width();
    const int room = ui_->valuesTable->width() + ui_->chartRow->spacing();
    const QRect screenRoom = screen()->availableGeometry();
    const int frame = frameGeometry().width() - width();
    resize(std::max(width(), std::min(width() + room, screenRoom.width() - frame)), height());
    if (const int over = frameGeometry().right() - screenRoom.right(); over > 0)
        move(x() - over, y());
}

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
    const std::optional<PictureFormat> format = pictureFormatFor(name.toStdString());
    if (!format) {
        messages_.show(
            QStringLiteral("La imagen se guarda en PNG o en SVG: el nombre del archivo ha de terminar "
                           "en .png o en .svg.\n\n%1")
                .arg(*path),
            failure, QStringLiteral("Error"));
        return;
    }
    if (!saveConvergencePicture(convergence_, name.toStdString(), *format).saved)
        messages_.show(QStringLiteral("No se ha podido guardar la imagen en %1.").arg(*path), failure,
                       QStringLiteral("Error"));
}

}  // namespace tandrel
