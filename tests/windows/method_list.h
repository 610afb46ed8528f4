// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace tandrel::testing {

// Chooses an item as a person does: a click opens the list's popup, Return takes the
// item under the cursor in it.
inline void chooseInPopup(QComboBox& list, int item)
{
    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView* items = list.view();
    ASSERT_TRUE(QTest::qWaitFor([items] { return items->isVisible(); })) << "the popup opens";
    items->setCurrentIndex(items->model()->index(item, 0));
    QTest::keyClick(items, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([items] { return !items->isVisible(); })) << "the popup closes";
}

}  // namespace tandrel::testing
