// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/print_qstring.h"
#include "toolkit/services/message_boxes.h"

namespace tandrel {
namespace {

struct SeenBox {
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
};

// Shows the real message box and, once it is up, notes what it shows and answers it.
SeenBox showAndLook(const QString& prompt)
{
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.format = box->textFormat();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.shown = label->text();
        box->defaultButton()->click();
    });
    QtMessageBoxes().show(prompt, {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
    return seen;
}

TEST(QtMessageBoxesTest, ShowsMarkupInAPromptAsTheTextItIs)
{
    const QString prompt =
        QStringLiteral("No se encuentra «<h1 style='color:red'>t</h1>&amp;».\nSe ha buscado en: /a<b>");
    const SeenBox seen = showAndLook(prompt);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.shown, prompt);
}

}  // namespace
}  // namespace tandrel
