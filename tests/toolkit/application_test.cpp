// SPDX-License-Identifier: MIT
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include "tests/support/print_qstring.h"

namespace tandrel {
namespace {

// The test program is prepared as Tandrel is (see qt_test_main.cpp).
TEST(ApplicationTest, TheToolkitsFontDialogSpeaksSpanish)
{
    QFontDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleccionar un tipo de letra"));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

}  // namespace
}  // namespace tandrel
