// SPDX-License-Identifier: MIT
// What assistive technology reads of a plain text box: the text as shown, a NUL as the
// replacement character, and the lines, caret and changes where the box has them.
#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/print_qstring.h"
#include "toolkit/widgets/plain_text_box.h"

namespace tandrel {
namespace {

const QChar kNul(u'\0');
const QString kFirstLine = QStringLiteral("antes") + kNul + QStringLiteral("después");
// Long enough to wrap in the box: three lines on screen, one paragraph.
const QString kWrapped = QStringLiteral("una línea que se parte en tres al mostrarse en la caja");

class PlainTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.resize(200, 200);
        box.setPlainText(kFirstLine + u'\n' + kWrapped);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ASSERT_NE(text, nullptr);
    }

    PlainTextBox box;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface* text = accessible->textInterface();
};

TEST_F(PlainTextBoxTest, ReadsEachCharacterAsShownWithANulAsTheReplacementCharacter)
{
    const QString read = QStringLiteral("antes\uFFFDdespués\n") + kWrapped;
    EXPECT_EQ(text->characterCount(), read.size());
    EXPECT_EQ(text->text(0, text->characterCount()), read);
    EXPECT_EQ(accessible->text(QAccessible::Value), read);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::CharBoundary, &start, &end), QStringLiteral("\uFFFD"));
    EXPECT_EQ(box.toPlainText(), kFirstLine + u'\n' + kWrapped) << "the box keeps the NUL";
}

TEST_F(PlainTextBoxTest, ReadsALineAsTheBoxShowsIt)
{
    // The second of the paragraph's lines on screen, not the whole paragraph.
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(static_cast<int>(kFirstLine.size()) + 1);
    cursor.movePosition(QTextCursor::Down);
    const int inSecondLine = cursor.position() + 1;
    cursor.movePosition(QTextCursor::StartOfLine);
    const int lineStart = cursor.position();
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    const QString shownLine = cursor.selectedText();
    ASSERT_FALSE(shownLine.isEmpty());
    ASSERT_LT(shownLine.size(), kWrapped.size()) << "the paragraph wraps in the box";

    int start = 0;
    int end = 0;
    const QString line = text->textAtOffset(inSecondLine, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, lineStart);
    EXPECT_TRUE(line.startsWith(shownLine)) << line.toStdString();
    EXPECT_LT(line.size(), kWrapped.size());
}

TEST_F(PlainTextBoxTest, TheCaretSelectionAndChangesAreTheBoxs)
{
    text->setSelection(0, 0, 5);
    EXPECT_EQ(box.textCursor().selectedText(), "antes");
    EXPECT_EQ(text->selectionCount(), 1);
    text->setCursorPosition(6);
    EXPECT_EQ(box.textCursor().position(), 6);
    EXPECT_EQ(text->cursorPosition(), 6);

    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, 5, QStringLiteral("ahora"));
    editable->deleteText(5, 6);
    EXPECT_EQ(box.toPlainText().section(u'\n', 0, 0), "ahoradespués");
    box.setReadOnly(true);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
}

TEST_F(PlainTextBoxTest, EachCharacterIsWhereTheBoxDrawsIt)
{
    const QRect nul = text->characterRect(5);
    const QRect after = text->characterRect(6);
    EXPECT_TRUE(QRect(box.mapToGlobal(QPoint(0, 0)), box.size()).contains(nul));
    EXPECT_EQ(nul.right() + 1, after.left());
    EXPECT_EQ(text->offsetAtPoint(after.center()), 6);
}

}  // namespace
}  // namespace tandrel
