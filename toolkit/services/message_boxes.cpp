// SPDX-License-Identifier: MIT
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tandrel {
namespace {

QMessageBox::Icon iconOf(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Critical:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxAnswer QtMessageBoxes::show(const QString& prompt, MessageBoxStyle style, const QString& title)
{
    QMessageBox box(iconOf(style.icon), title.isEmpty() ? kProgramTitle : title, prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // A prompt may carry a path or a count as the user or the system wrote it: shown as
    // it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (style.buttons == MessageBoxButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
    box.exec();
    return MessageBoxAnswer::Ok;
}

}  // namespace tandrel
