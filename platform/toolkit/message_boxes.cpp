// SPDX-License-Identifier: MIT
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tandrel {
namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MbCritical:
        return QMessageBox::Critical;
    case MbQuestion:
        return QMessageBox::Question;
    case MbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtMessageBoxes::show(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(iconOf(style), title.isEmpty() ? kProgramTitle : title, prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A prompt may carry a path or a count as the user or the system wrote it: shown as
    // it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    if ((style & 0x0F) == MbYesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MbAnswerYes : MbAnswerNo;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
    box.exec();
    return MbAnswerOk;
}

}  // namespace tandrel
